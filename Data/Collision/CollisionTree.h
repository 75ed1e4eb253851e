// The bounding-volume hierarchy of a collision world. It is split two ways at a time by the surface-area heuristic
// and then stored four wide, so that a walk tests four boxes, and a ray four triangles, with each instruction.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "Data/Collision/CollisionTriangle.h"

namespace eng {

constexpr int tree_width = 4;

// No node lies deeper than this below the root, whatever the triangles.
constexpr int max_tree_depth = 61;

// One number for each of a node's children or a pack's triangles.
struct alignas(16) Lanes {
    float lane[tree_width] = {};
};

struct CollisionChild {
    uint32_t index;  // of a node, or of a leaf's first pack
    uint32_t count;  // the triangles of a leaf; 0 for a node
};

struct CollisionNode {
    Lanes planes[2][3];  // the children's boxes, as [min or max][axis]
    CollisionChild children[tree_width] = {};
    uint32_t used_lanes = 0;  // a bit for each child
};

// Up to four triangles of one leaf, as a corner and two edges. Spare lanes are zero, which no ray hits.
struct TrianglePack {
    Lanes corner[3];
    Lanes first_edge[3];
    Lanes second_edge[3];
    uint32_t triangles[tree_width] = {};
};

struct CollisionTree {
    std::vector<CollisionNode> nodes;  // the root comes first
    std::vector<TrianglePack> packs;   // those of one leaf lie together
};

CollisionTree build_collision_tree(std::span<const CollisionTriangle> triangles);

}  // namespace eng
