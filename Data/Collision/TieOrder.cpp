#include "Data/Collision/TieOrder.h"

#include <bit>

#include "Data/Collision/RayCast.h"
#include "Data/Collision/TreeWalk.h"

namespace eng {

bool reached_before(const CollisionTree& binned, const Vec3& from, const Vec3& inverse, const Vec3& expansion,
                    float limit, PackLane first, PackLane second) {
    uint32_t a = binned.pack_steps[first.pack];
    uint32_t b = binned.pack_steps[second.pack];
    if (a == b) return first.pack != second.pack ? first.pack < second.pack : first.lane < second.lane;
    const std::vector<BinaryStep>& steps = binned.steps;
    while (steps[a].depth > steps[b].depth)
        a = steps[a].parent;
    while (steps[b].depth > steps[a].depth)
        b = steps[b].parent;
    // One leaf may not lie below the other, so the two climb to the children of one node together.
    while (steps[a].parent != steps[b].parent) {
        a = steps[a].parent;
        b = steps[b].parent;
    }
    const float reach = limit + walk_limit_slack;
    const float a_entry = ray_box_entry(from, inverse, steps[a].box.grown(expansion), reach);
    const float b_entry = ray_box_entry(from, inverse, steps[b].box.grown(expansion), reach);
    // The left child is the one that comes first among the steps.
    return a_entry != b_entry ? a_entry < b_entry : a < b;
}

CollisionHit cast_tied_ray(const CollisionTree& binned, const Vec3& from, const Vec3& to, float fraction, bool wide) {
    const Vec3 motion = to - from;
    const Vec3 inverse = inverse_direction(motion);
    const Vec3x4 from_lanes(from);
    const Vec3x4 motion_lanes(motion);
    bool found = false;
    PackLane last;
    Vec3 normal;
    // No triangle lies nearer, so the walk goes no farther than `fraction` from the start.
    traverse(binned, from, motion, {}, wide, fraction, [&](const TrianglePack& pack) {
        Lanes times;
        PackNormals normals;
        for (unsigned lanes = ray_hits_pack(from_lanes, motion_lanes, pack_corners(pack), fraction, times, normals);
             lanes != 0; lanes &= lanes - 1) {
            const int lane = std::countr_zero(lanes);
            if (times.lane[lane] != fraction) continue;
            const PackLane met{static_cast<uint32_t>(&pack - binned.packs.data()), static_cast<uint32_t>(lane)};
            if (found && !reached_before(binned, from, inverse, {}, fraction, last, met)) continue;
            found = true;
            last = met;
            normal = normals.lane(lane);
        }
    });

    CollisionHit hit;
    hit.fraction = fraction;
    hit.point = from + motion * fraction;
    if (found) {
        const TrianglePack& pack = binned.packs[last.pack];
        hit.triangle = static_cast<int32_t>(pack.triangles[last.lane]);
        hit.back_face = dot(motion, normal) > 0;
        hit.normal = hit.back_face ? -normal : normal;
        hit.surface = pack.surfaces[last.lane];
    }
    return hit;
}

}  // namespace eng
