// The binary trees that the collision tree is gathered from, eight children wide: the binned shape, split among bins
// by the surface-area heuristic, and the swept shape of the closest-hit rays, split at every place along each axis.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "Data/Collision/CollisionTree.h"
#include "Data/Collision/CollisionTriangle.h"
#include "Engine/Math/Box.h"

namespace eng {

using TriangleRange = std::span<uint32_t>;  // of triangle indices

struct BinaryNode {
    Box box;
    TriangleRange triangles;
    uint32_t left = 0;  // 0 for a leaf
    uint32_t right = 0;

    bool is_leaf() const { return left == 0; }
};

// The nodes of one binary tree, the root first; their ranges lie in storage that the tree keeps.
class BinaryTree {
public:
    virtual ~BinaryTree() = default;
    virtual const std::vector<BinaryNode>& nodes() const = 0;
};

std::unique_ptr<BinaryTree> build_binary_tree(std::span<const CollisionTriangle> triangles, TreeShape shape);

// Twice the sum of a box's sides' products; 0 for an invalid box.
float surface_area(const Box& box);

}  // namespace eng
