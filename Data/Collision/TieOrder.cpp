#include "Data/Collision/TieOrder.h"

#include <bit>

#include "Data/Collision/RayCast.h"
#include "Data/Collision/TreeWalk.h"

namespace eng {

namespace {

constexpr Vec3 padding{tree_box_padding, tree_box_padding, tree_box_padding};

// Whether the walk of the nodes' own boxes, or of the padded ones where `padded`, reaches the leaf `a` before the
// leaf `b`; two leaves of one tree, both entered.
bool reached_first(const CollisionTree& binned, const Vec3& from, const Vec3& inverse, const Vec3& expansion,
                   float reach, bool padded, uint32_t a, uint32_t b) {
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
    // Grown in the two steps that the eight-wide boxes are, so that padded entries are theirs bit for bit.
    const auto entry = [&](uint32_t step) {
        const Box& box = steps[step].box;
        return ray_box_entry(from, inverse, (padded ? box.grown(padding) : box).grown(expansion), reach);
    };
    const float a_entry = entry(a);
    const float b_entry = entry(b);
    // The left child is the one that comes first among the steps.
    return a_entry != b_entry ? a_entry < b_entry : a < b;
}

}  // namespace

bool keeps_met(const CollisionTree& binned, const Vec3& from, const Vec3& inverse, const Vec3& expansion, float limit,
               TieRule rule, PackLane held, PackLane met) {
    const uint32_t a = binned.pack_steps[held.pack];
    const uint32_t b = binned.pack_steps[met.pack];
    bool held_first = false;
    if (a == b) {
        held_first = held.pack != met.pack ? held.pack < met.pack : held.lane < met.lane;
    } else {
        const float reach = limit + walk_limit_slack;
        // A node's box holds its children's, and the slab test's roundings keep that order, so a walk of the own
        // boxes that enters a leaf has entered every node above it: the leaf's box alone says whether it is reached.
        const bool held_reached = ray_box_entry(from, inverse, binned.steps[a].box.grown(expansion), reach) >= 0;
        const bool met_reached = ray_box_entry(from, inverse, binned.steps[b].box.grown(expansion), reach) >= 0;
        if (held_reached != met_reached) return met_reached;
        held_first = reached_first(binned, from, inverse, expansion, reach, !held_reached, a, b);
    }
    return rule == TieRule::last_reached ? held_first : !held_first;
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
            if (found && !keeps_met(binned, from, inverse, {}, fraction, TieRule::last_reached, last, met)) continue;
            found = true;
            last = met;
            normal = normals.lane(lane);
        }
    });

    return ray_answer(from, motion, fraction, found ? &binned.packs[last.pack] : nullptr, static_cast<int>(last.lane),
                      normal);
}

}  // namespace eng
