#include "Data/Collision/CollisionTree.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "Data/Collision/BinaryTrees.h"
#include "Engine/Math/Box.h"

namespace eng {
namespace {

constexpr Vec3 box_padding{tree_box_padding, tree_box_padding, tree_box_padding};

using Range = TriangleRange;

bool same_bits(const Vec3& a, const Vec3& b) {
    for (int axis = 0; axis < 3; ++axis) {
        if (std::bit_cast<uint32_t>(a[axis]) != std::bit_cast<uint32_t>(b[axis])) return false;
    }
    return true;
}

bool same_point(const TrianglePack& pack, int number, const Vec3& point) {
    return same_bits(pack.point(static_cast<unsigned>(number)), point);
}

int new_points(const TrianglePack& pack, int points, const Vec3 (&corners)[3]) {
    int added = 0;
    for (int corner = 0; corner < 3; ++corner) {
        bool known = false;
        for (int number = 0; number < points && !known; ++number) {
            known = same_point(pack, number, corners[corner]);
        }
        for (int earlier = 0; earlier < corner && !known; ++earlier) {
            known = same_bits(corners[earlier], corners[corner]);
        }
        added += !known;
    }
    return added;
}

// The number of the point, added if it is new.
int point_of(TrianglePack& pack, int& points, const Vec3& point) {
    for (int number = 0; number < points; ++number) {
        if (same_point(pack, number, point)) return number;
    }
    for (int axis = 0; axis < 3; ++axis) {
        pack.points[axis][points] = point[axis];
    }
    return points++;
}

// A leaf's packs, appended: the triangles in their order, each in the pack before it where there is a lane and room
// for its new points.
void write_packs(std::span<const CollisionTriangle> triangles, Range range, std::vector<TrianglePack>& packs) {
    size_t lane = simd_width;
    int points = 0;
    for (auto at = range.begin(); at != range.end(); ++at) {
        const uint32_t index = *at;
        // Two pieces of one triangle in a leaf are one triangle to test.
        if (std::find(range.begin(), at, index) != at) continue;
        const CollisionTriangle& triangle = triangles[index];
        const Vec3 corners[3] = {triangle.a, triangle.b, triangle.c};
        if (lane == simd_width || points + new_points(packs.back(), points, corners) > pack_points) {
            packs.emplace_back();
            lane = 0;
            points = 0;
        }
        TrianglePack& pack = packs.back();
        for (int corner = 0; corner < 3; ++corner) {
            pack.corners[corner][lane] = static_cast<uint8_t>(point_of(pack, points, corners[corner]));
        }
        pack.triangles[lane] = index;
        pack.surfaces[lane] = triangle.surface;
        ++lane;
    }
}

// Which binary nodes of the swept tree become the eight-wide tree's nodes and leaves. A ray that reaches a box is
// taken to pay for the walk's test of a node's boxes, or for each pack of a leaf, in proportion to the box's area; the
// choice that costs least in all is found from the leaves up. A pack costs about twice a node's test: their steps are
// about as many, and a pack is the longer wait for memory. A leaf is counted by the packs that it would be written
// in, which may be more than its triangles fill where their corners do not fit one pack's points.
class WideCosts {
public:
    WideCosts(const std::vector<BinaryNode>& nodes, std::span<const CollisionTriangle> triangles)
        : nodes_(nodes), triangles_(triangles), choices_(nodes.size()) {
        cost_of(0);
    }

    bool is_leaf(uint32_t node) const { return choices_[node].leaf; }

    // The binary nodes that become a wide node's children.
    void children_of(uint32_t node, std::vector<uint32_t>& children) const {
        const BinaryNode& source = nodes_[node];
        if (source.is_leaf()) {
            children.push_back(node);
            return;
        }
        const uint8_t to_left = choices_[node].node_split;
        gather(source.left, to_left, children);
        gather(source.right, tree_width - to_left, children);
    }

private:
    static constexpr float node_cost = 1;
    static constexpr float pack_cost = 2;
    static constexpr size_t largest_leaf = 8;

    struct Choice {
        // The least cost of the subtree as at most k children of a wide node, for k from 1 to 8; [0] is unused.
        std::array<float, tree_width + 1> cost{};
        // How many of those k go to the left child; 0 where the node itself is the one child.
        std::array<uint8_t, tree_width + 1> split{};
        // How the eight children of a wide node made of this one are shared between its two.
        uint8_t node_split = 0;
        bool leaf = false;
    };

    void cost_of(uint32_t node) {
        const BinaryNode& source = nodes_[node];
        const float box_area = surface_area(source.box);
        const size_t count = source.triangles.size();
        Choice& choice = choices_[node];
        const float as_leaf = count <= largest_leaf || source.is_leaf() ? box_area * pack_cost * packs_of(source)
                                                                        : std::numeric_limits<float>::infinity();
        if (source.is_leaf()) {
            choice.leaf = true;
            choice.cost.fill(as_leaf);
            return;
        }
        cost_of(source.left);
        cost_of(source.right);
        const auto [children_cost, node_split] = shared(source, tree_width);
        const float as_node = box_area * node_cost + children_cost;
        choice.node_split = node_split;
        // A leaf never holds more than the largest, even where both costs are infinite.
        choice.leaf = count <= largest_leaf && as_leaf <= as_node;
        const float whole = std::min(as_leaf, as_node);
        choice.cost[1] = whole;
        for (int k = 2; k <= tree_width; ++k) {
            const auto [cost, to_left] = shared(source, k);
            const bool apart = cost < whole;
            choice.cost[k] = apart ? cost : whole;
            choice.split[k] = apart ? to_left : 0;
        }
    }

    float packs_of(const BinaryNode& source) {
        spare_.clear();
        write_packs(triangles_, source.triangles, spare_);
        return static_cast<float>(spare_.size());
    }

    // The least cost of the two children sharing k places, and how many of them go to the left.
    std::pair<float, uint8_t> shared(const BinaryNode& source, int k) const {
        std::pair<float, uint8_t> best{std::numeric_limits<float>::infinity(), 1};
        for (int to_left = 1; to_left < k; ++to_left) {
            const float cost = choices_[source.left].cost[to_left] + choices_[source.right].cost[k - to_left];
            if (cost < best.first) best = {cost, static_cast<uint8_t>(to_left)};
        }
        return best;
    }

    void gather(uint32_t node, int places, std::vector<uint32_t>& children) const {
        const uint8_t to_left = choices_[node].split[places];
        if (to_left == 0) {
            children.push_back(node);
            return;
        }
        gather(nodes_[node].left, to_left, children);
        gather(nodes_[node].right, places - to_left, children);
    }

    const std::vector<BinaryNode>& nodes_;
    std::span<const CollisionTriangle> triangles_;
    std::vector<Choice> choices_;
    std::vector<TrianglePack> spare_;  // the packs of the leaf being counted
};

void store(Lanes (&axes)[3][node_halves], size_t lane, const Vec3& value) {
    for (int axis = 0; axis < 3; ++axis) {
        axes[axis][lane / simd_width].lane[lane % simd_width] = value[axis];
    }
}

// Copies a binary tree into its eight-wide form: the binned shape's by opening the largest child until the lanes are
// full, the swept shape's as its costs chose.
class Widener {
public:
    Widener(std::span<const BinaryNode> binary, const WideCosts* costs, std::span<const CollisionTriangle> triangles,
            CollisionTree& tree)
        : binary_(binary), costs_(costs), triangles_(triangles), tree_(tree), leaf_packs_(costs ? 0 : binary.size()) {}

    uint32_t add_node(uint32_t source) {
        const auto index = static_cast<uint32_t>(tree_.nodes.size());
        tree_.nodes.emplace_back();

        CollisionNode node;
        size_t lane = 0;
        for (const uint32_t child : gather_children(source)) {
            const BinaryNode& binary = binary_[child];
            const Box box = binary.box.grown(box_padding);
            store(node.planes[0], lane, box.min);
            store(node.planes[1], lane, box.max);
            const bool leaf = costs_ ? costs_->is_leaf(child) : binary.is_leaf();
            const CollisionChild added = leaf ? add_leaf(binary.triangles) : CollisionChild{add_node(child), 0};
            if (leaf && !costs_) leaf_packs_[child] = added;
            node.child_index[lane] = added.index;
            node.child_count[lane] = static_cast<uint16_t>(added.count);
            node.used_lanes |= 1U << lane;
            if (leaf) node.leaf_lanes |= 1U << lane;
            ++lane;
        }
        tree_.nodes[index] = node;
        return index;
    }

    // The binned shape's binary tree, and the leaf of each pack; after `add_node(0)`.
    void add_step(uint32_t source, uint32_t parent = no_step, uint32_t depth = 0) {
        const auto index = static_cast<uint32_t>(tree_.steps.size());
        const BinaryNode& binary = binary_[source];
        tree_.steps.push_back({binary.box, parent, depth});
        if (binary.is_leaf()) {
            const CollisionChild packs = leaf_packs_[source];
            std::fill_n(tree_.pack_steps.begin() + packs.index, packs.count, index);
            return;
        }
        add_step(binary.left, index, depth + 1);
        add_step(binary.right, index, depth + 1);
    }

private:
    std::vector<uint32_t> gather_children(uint32_t source) const {
        std::vector<uint32_t> children;
        if (costs_) {
            costs_->children_of(source, children);
            return children;
        }
        // The largest node is the one most often entered.
        const auto gain = [&](uint32_t node) { return binary_[node].is_leaf() ? -1 : surface_area(binary_[node].box); };
        children.push_back(source);
        while (children.size() < tree_width) {
            const auto largest = std::ranges::max_element(children, {}, gain);
            const BinaryNode& opened = binary_[*largest];
            if (opened.is_leaf()) break;
            *largest = opened.left;
            children.insert(largest + 1, opened.right);
        }
        return children;
    }

    CollisionChild add_leaf(Range range) {
        const auto first = static_cast<uint32_t>(tree_.packs.size());
        write_packs(triangles_, range, tree_.packs);
        return {first, static_cast<uint32_t>(tree_.packs.size()) - first};
    }

    std::span<const BinaryNode> binary_;
    const WideCosts* costs_;
    std::span<const CollisionTriangle> triangles_;
    CollisionTree& tree_;
    std::vector<CollisionChild> leaf_packs_;  // of each binary leaf, for the binned shape
};

}  // namespace

CollisionTree build_collision_tree(std::span<const CollisionTriangle> triangles, TreeShape shape) {
    CollisionTree tree;
    if (triangles.empty()) return tree;
    const std::unique_ptr<BinaryTree> binary = build_binary_tree(triangles, shape);
    if (shape == TreeShape::binned) {
        Widener widener(binary->nodes(), nullptr, triangles, tree);
        widener.add_node(0);
        tree.pack_steps.resize(tree.packs.size());
        widener.add_step(0);
    } else {
        const WideCosts costs(binary->nodes(), triangles);
        Widener(binary->nodes(), &costs, triangles, tree).add_node(0);
    }
    return tree;
}

}  // namespace eng
