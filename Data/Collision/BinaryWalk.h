// The walk through the binary tree that the binned shape was gathered from, two children at a time: into the nearer
// child first, and the left one of two entered at the same fraction, finishing it before the other. It is the order
// that decides which of two triangles met at one place a query reports, and is taken only for such a query: the
// eight-wide walk gives the same answer to every other one, faster.
#pragma once

#include <cstdint>

#include "Data/Collision/CollisionTree.h"
#include "Data/Collision/CollisionWorld.h"
#include "Data/Collision/TreeWalk.h"
#include "Engine/Math/Box.h"

namespace eng {

// Calls `visit(pack)` for the packs of each leaf that the segment reaches before `limit`, which the visitor may lower;
// each box grown by `expansion`. A segment that is not finite reaches nothing, as in the eight-wide walk.
template <class Visit>
void traverse_binary(const CollisionTree& tree, const Vec3& from, const Vec3& motion, const Vec3& expansion,
                     const float& limit, Visit visit) {
    if (tree.steps.empty() || !is_finite(from + motion)) return;
    struct Pending {
        uint32_t step;
        float entry;
    };
    const Vec3 inverse = inverse_direction(motion);
    const auto entry_of = [&](uint32_t step) {
        return ray_box_entry(from, inverse, tree.steps[step].box.grown(expansion), limit + walk_limit_slack);
    };

    // A node's children lie deeper than it, and the tree is no deeper than `max_tree_depth`: each level leaves at
    // most one child waiting.
    Pending stack[max_tree_depth + 2];
    Pending* top = stack;
    const float root_entry = entry_of(0);
    if (root_entry < 0) return;
    *top++ = {0, root_entry};
    while (top != stack) {
        const Pending pending = *--top;
        if (limit < 0) return;
        if (pending.entry > limit + walk_limit_slack) continue;
        const BinaryStep& step = tree.steps[pending.step];
        if (step.count != 0) {
            for (uint32_t pack = 0; pack < step.count; ++pack) {
                visit(tree.packs[step.index + pack]);
            }
            continue;
        }
        const uint32_t left = pending.step + 1;
        const uint32_t right = step.index;
        const float left_entry = entry_of(left);
        const float right_entry = entry_of(right);
        const bool left_met = left_entry >= 0;
        const bool right_met = right_entry >= 0;
        if (left_met && right_met) {
            const bool left_nearer = left_entry <= right_entry;
            *top++ = left_nearer ? Pending{right, right_entry} : Pending{left, left_entry};
            *top++ = left_nearer ? Pending{left, left_entry} : Pending{right, right_entry};
        } else if (left_met) {
            *top++ = {left, left_entry};
        } else if (right_met) {
            *top++ = {right, right_entry};
        }
    }
}

// The same walk, calling `visit(triangle_index)` for one triangle at a time.
template <class Visit>
void traverse_binary_triangles(const CollisionTree& tree, const Vec3& from, const Vec3& motion, const Vec3& expansion,
                               const float& limit, Visit visit) {
    traverse_binary(tree, from, motion, expansion, limit, [&](const TrianglePack& pack) {
        for (int lane = 0; lane < simd_width && pack.triangles[lane] != no_triangle && limit >= 0; ++lane) {
            visit(pack.triangles[lane]);
        }
    });
}

// The closest-hit ray through the binary walk, with the very tests of a pack that the eight-wide casts take: of the
// triangles met at the nearest fraction, the one reached last.
CollisionHit cast_ray_binary(const CollisionTree& tree, const Vec3& from, const Vec3& to);

}  // namespace eng
