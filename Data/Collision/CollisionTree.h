// The bounding-volume hierarchy of a collision world. It is split two ways at a time by the surface-area heuristic
// and then stored eight wide, so that a walk tests four boxes, and a ray four triangles, with each instruction.
// Two shapes are built from the same triangles; every query walks either the same way.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "Data/Collision/CollisionTriangle.h"
#include "Engine/Math/Box.h"

namespace eng {

// Children of a node. Eight halve the depth of the tree against two, and so the nodes that a walk waits for one after
// the other; their boxes are tested four at a time.
constexpr int tree_width = 8;
constexpr int simd_width = 4;
constexpr int node_halves = tree_width / simd_width;

// No node lies deeper than this below the root, whatever the triangles.
constexpr int max_tree_depth = 61;

// Boxes are stored this much too large on every side, so that rounding in the walk never hides a triangle at their
// very edge, whichever of the box tests rounds it.
constexpr float tree_box_padding = 0.02f;

// One number for each of four children or a pack's triangles.
struct alignas(16) Lanes {
    float lane[simd_width] = {};
};

struct CollisionChild {
    uint32_t index;  // of a node, or of a leaf's first pack
    uint32_t count;  // the packs of a leaf; 0 for a node
};

// Four cache lines exactly, which the walk asks for side by side.
struct alignas(64) CollisionNode {
    Lanes planes[2][3][node_halves];  // the children's boxes, as [min or max][axis][half]
    uint32_t child_index[tree_width] = {};
    uint16_t child_count[tree_width] = {};  // no leaf holds more packs than this can count
    uint32_t used_lanes = 0;                // a bit for each child
    uint16_t leaf_lanes = 0;                // a bit for each child that is a leaf

    CollisionChild child(unsigned lane) const { return {child_index[lane], child_count[lane]}; }
};
static_assert(sizeof(CollisionNode) == 256);

// Up to four triangles of one leaf, by their corners among at most eight points that they share: a ground's
// neighbouring triangles share most of theirs, so that a pack is two cache lines where a corner and two edges a lane
// took three. A lane's edges are worked out as its corners' differences in float, which is what the triangle's record
// was given, so every answer keeps its bits. Spare lanes have all three corners at the first point, so that no ray
// hits them, and no triangle. A ray takes what it answers from the pack that it hit, the surface and the normal (the
// edges' cross product, made unit as the triangle's own is), so that it never waits for the triangle's record.
constexpr int pack_points = 8;
constexpr uint32_t no_triangle = UINT32_MAX;

struct alignas(64) TrianglePack {
    float points[3][pack_points] = {};    // as [axis][point]
    uint8_t corners[3][simd_width] = {};  // a lane's three corners, as numbers of points
    uint32_t triangles[simd_width] = {no_triangle, no_triangle, no_triangle, no_triangle};
    uint8_t surfaces[simd_width] = {};

    Vec3 point(unsigned number) const { return {points[0][number], points[1][number], points[2][number]}; }
};
static_assert(sizeof(TrianglePack) == 128);

// A node of the binary tree that the binned shape is gathered from, as it was split, so that the order in which a
// walk of that tree, two children at a time, would reach two leaves can be told (see `TieOrder.h`). Its left child
// is the node after it.
constexpr uint32_t no_step = UINT32_MAX;

struct BinaryStep {
    Box box;                    // its own, not padded
    uint32_t parent = no_step;  // none for the root
    uint32_t depth = 0;         // 0 for the root
};

struct CollisionTree {
    std::vector<CollisionNode> nodes;  // the root comes first
    std::vector<TrianglePack> packs;   // those of one leaf lie together
    // The binned shape's alone: its binary tree, the root first, and for each pack the leaf it was written from.
    std::vector<BinaryStep> steps;
    std::vector<uint32_t> pack_steps;
};

enum class TreeShape {
    // Splits among 16 bins down to leaves of four to twelve triangles, gathered eight wide by opening the largest
    // child. Where two triangles are met at the very same fraction, the one reported follows the order of its binary
    // tree, which it keeps, so the answers of every query are this shape's.
    binned,
    // Splits swept over every triangle down to one, then gathered into nodes and leaves where the walk's costs of a
    // node's test and of a pack say so: fewer nodes and packs a ray. Where long triangles make a split's halves
    // overlap, a plane may cut them instead, so that one triangle lies in the leaves on both sides of it, and a ray
    // near that plane may meet it in both, which gives the same answer twice. A ray through it that meets two
    // triangles at its nearest fraction is settled through the binned shape, so that its answer is the same.
    swept,
};

CollisionTree build_collision_tree(std::span<const CollisionTriangle> triangles, TreeShape shape = TreeShape::binned);

}  // namespace eng
