/*
 * Finds the closest triangle along a segment by testing the packs that the binary walk visits;
 * each accepted time lowers `nearest`, which the walk reads by reference to skip boxes entered
 * later.
 */
#include "Data/Collision/BinaryWalk.h"

#include <bit>

#include "Data/Collision/RayCast.h"

namespace eng {

CollisionHit cast_ray_binary(const CollisionTree& tree, const Vec3& from, const Vec3& to) {
    const Vec3 motion = to - from;
    const Vec3x4 from_lanes(from);
    const Vec3x4 motion_lanes(motion);
    float nearest = 1;
    const TrianglePack* hit_pack = nullptr;
    int hit_lane = 0;
    Vec3 normal;
    traverse_binary(tree, from, motion, {}, nearest, [&](const TrianglePack& pack) {
        Lanes times;
        PackNormals normals;
        // The mask was taken against `nearest` as it stood before this pack, so lanes need
        // comparing again; 0b0110 yields lane 1, then 2.
        for (unsigned lanes = ray_hits_pack(from_lanes, motion_lanes, pack_corners(pack), nearest, times, normals);
             lanes != 0; lanes &= lanes - 1) {
            const int lane = std::countr_zero(lanes);
            // One at the very fraction of the one held replaces it.
            if (times.lane[lane] > nearest) continue;
            nearest = times.lane[lane];
            hit_pack = &pack;
            hit_lane = lane;
            normal = normals.lane(lane);
        }
    });

    CollisionHit hit;
    // A miss leaves the fraction at 1.
    hit.fraction = nearest;
    hit.point = from + motion * nearest;
    if (hit_pack) {
        hit.triangle = static_cast<int32_t>(hit_pack->triangles[hit_lane]);
        // Motion (0, 0, -1) against normal (0, 0, -1) gives 1: a back face, whose normal is turned
        // to oppose the motion.
        hit.back_face = dot(motion, normal) > 0;
        hit.normal = hit.back_face ? -normal : normal;
        hit.surface = hit_pack->surfaces[hit_lane];
    }
    return hit;
}

}  // namespace eng
