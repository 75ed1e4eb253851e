#include "Data/Collision/CollisionTree.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

#include "Engine/Math/Box.h"

namespace eng {
namespace {

constexpr int bin_count = 16;
constexpr size_t small_leaf = 4;          // never split
constexpr size_t large_leaf = 12;         // kept whole when a split would not pay
static_assert(large_leaf <= UINT16_MAX);  // a leaf has no more packs than triangles
// In the swept shape every split from here on is at the median: 32 halvings bring any 32-bit count down to one.
constexpr int median_depth = max_tree_depth - 32;
constexpr float triangle_cost = 1.5f;  // against 1 for a box
constexpr float least_bin_extent = 1e-4f;
constexpr float least_area = 1e-6f;

constexpr Vec3 box_padding{tree_box_padding, tree_box_padding, tree_box_padding};

using Range = std::span<uint32_t>;  // of triangle indices

float area(const Box& box) {
    if (!box.valid()) return 0;
    const Vec3 size = box.size();
    return 2 * (size.x * size.y + size.y * size.z + size.z * size.x);
}

int longest_axis(const Vec3& size) {
    if (size.x > size.y && size.x > size.z) return 0;
    return size.y > size.z ? 1 : 2;
}

struct Bin {
    Box box;
    uint32_t count = 0;

    void merge(const Bin& other) {
        box.merge(other.box);
        count += other.count;
    }
    float cost() const { return static_cast<float>(count) * area(box); }
};

// Sorts centroids into bins along one axis.
struct Binning {
    int axis = 0;
    float start = 0;
    float scale = 0;

    int bin_of(const Vec3& centroid) const {
        return static_cast<int>(std::min<float>(bin_count - 1, (centroid[axis] - start) * scale));
    }
};

struct Split {
    Binning binning;
    int first_right_bin = 0;
    float cost = 0;
};

struct BinaryNode {
    Box box;
    Range triangles;
    uint32_t left = 0;  // 0 for a leaf
    uint32_t right = 0;

    bool is_leaf() const { return left == 0; }
};

class BinaryTree {
public:
    explicit BinaryTree(std::span<const CollisionTriangle> triangles) : order_(triangles.size()) {
        for (const CollisionTriangle& triangle : triangles) {
            Box& box = boxes_.emplace_back(Box{triangle.a, triangle.a});
            box.add(triangle.b);
            box.add(triangle.c);
            centroids_.push_back((triangle.a + triangle.b + triangle.c) / 3);
        }
        std::iota(order_.begin(), order_.end(), 0U);
        add_node(order_, 0);
    }

    const std::vector<BinaryNode>& nodes() const { return nodes_; }

private:
    uint32_t add_node(Range range, int depth) {
        Box box;
        Box centroid_bounds;
        for (const uint32_t triangle : range) {
            box.merge(boxes_[triangle]);
            centroid_bounds.add(centroids_[triangle]);
        }
        const auto index = static_cast<uint32_t>(nodes_.size());
        nodes_.push_back({box, range});
        if (range.size() <= small_leaf || depth >= max_tree_depth) return index;

        // A node holds at most small_leaf << (max_tree_depth - depth) triangles: one with more than half of that
        // is split at the median, so that halving it at every level below leaves no more than small_leaf at the
        // depth limit, whatever the surface-area heuristic made of the levels above. No real map comes near it.
        const bool halve = range.size() > (uint64_t{small_leaf} << (max_tree_depth - depth - 1));
        const std::optional<Split> split = halve ? std::optional<Split>() : best_split(range, centroid_bounds);
        if (split && !split_pays(range.size(), *split, box)) return index;

        const size_t middle = split ? partition(range, *split) : split_at_median(range, centroid_bounds);
        const uint32_t left = add_node(range.first(middle), depth + 1);
        const uint32_t right = add_node(range.subspan(middle), depth + 1);
        nodes_[index].left = left;
        nodes_[index].right = right;
        return index;
    }

    static bool split_pays(size_t count, const Split& split, const Box& box) {
        const float cost_whole = static_cast<float>(count) * triangle_cost;
        const float cost_split = 1 + triangle_cost * split.cost / std::max(least_area, area(box));
        return count > large_leaf || cost_whole > cost_split;
    }

    // Every split that comes back has triangles on both sides.
    std::optional<Split> best_split(Range range, const Box& centroid_bounds) const {
        std::optional<Split> best;
        for (int axis = 0; axis < 3; ++axis) {
            const float extent = centroid_bounds.size()[axis];
            if (!std::isfinite(extent) || extent <= least_bin_extent) continue;
            try_splits(range, {axis, centroid_bounds.min[axis], bin_count / extent}, best);
        }
        return best;
    }

    void try_splits(Range range, const Binning& binning, std::optional<Split>& best) const {
        std::array<Bin, bin_count> bins;
        for (const uint32_t triangle : range) {
            bins[binning.bin_of(centroids_[triangle])].merge({boxes_[triangle], 1});
        }
        std::array<Bin, bin_count> from_bin_on = bins;
        for (int bin = bin_count - 2; bin > 0; --bin) {
            from_bin_on[bin].merge(from_bin_on[bin + 1]);
        }
        Bin left;
        for (int bin = 1; bin < bin_count; ++bin) {
            left.merge(bins[bin - 1]);
            const Bin& right = from_bin_on[bin];
            if (left.count == 0 || right.count == 0) continue;
            const float cost = left.cost() + right.cost();
            if (!best || cost < best->cost) best = Split{binning, bin, cost};
        }
    }

    size_t partition(Range range, const Split& split) const {
        const auto goes_left = [&](uint32_t triangle) {
            return split.binning.bin_of(centroids_[triangle]) < split.first_right_bin;
        };
        return static_cast<size_t>(std::partition(range.begin(), range.end(), goes_left) - range.begin());
    }

    size_t split_at_median(Range range, const Box& centroid_bounds) const {
        const int axis = longest_axis(centroid_bounds.size());
        const size_t middle = range.size() / 2;
        std::nth_element(range.begin(), range.begin() + static_cast<std::ptrdiff_t>(middle), range.end(),
                         [&](uint32_t a, uint32_t b) { return centroids_[a][axis] < centroids_[b][axis]; });
        return middle;
    }

    std::vector<Box> boxes_;
    std::vector<Vec3> centroids_;
    std::vector<uint32_t> order_;
    std::vector<BinaryNode> nodes_;
};

// The swept shape's binary tree: at each node the split is chosen among every place along each axis's order of the
// centres of the triangles' boxes, and nodes are split down to single triangles, leaving the leaves to the gathering
// below. Each axis's order is sorted once and split stably, so that the build takes n log n steps.
class SweptTree {
public:
    explicit SweptTree(std::span<const CollisionTriangle> triangles) {
        const auto count = triangles.size();
        for (const CollisionTriangle& triangle : triangles) {
            Box& box = boxes_.emplace_back(Box{triangle.a, triangle.a});
            box.add(triangle.b);
            box.add(triangle.c);
            // The box's centre rather than the centroid: the costs are the boxes', and a long triangle's centroid lies
            // far from the middle of its box.
            centres_.push_back(box.centre());
        }
        for (int axis = 0; axis < 3; ++axis) {
            std::vector<uint32_t>& order = orders_[axis];
            order.resize(count);
            std::iota(order.begin(), order.end(), 0U);
            // The triangle's number settles equal centres, so the build is the same on every machine.
            std::ranges::sort(order, [&](uint32_t a, uint32_t b) {
                const float ca = centres_[a][axis];
                const float cb = centres_[b][axis];
                return ca < cb || (ca == cb && a < b);
            });
        }
        goes_left_.resize(count);
        right_areas_.resize(count);
        spare_.resize(count);
        nodes_.reserve(2 * count);
        add_node(0, count, 0);
    }

    const std::vector<BinaryNode>& nodes() const { return nodes_; }

private:
    uint32_t add_node(size_t begin, size_t end, int depth) {
        const size_t count = end - begin;
        Box box;
        for (size_t i = begin; i < end; ++i) {
            box.merge(boxes_[orders_[0][i]]);
        }
        const auto index = static_cast<uint32_t>(nodes_.size());
        nodes_.push_back({box, Range(orders_[0]).subspan(begin, count)});
        if (count == 1) return index;

        int axis = 0;
        size_t middle = 0;
        if (depth < median_depth) {
            float best = std::numeric_limits<float>::infinity();
            for (int candidate = 0; candidate < 3; ++candidate) {
                const std::vector<uint32_t>& order = orders_[candidate];
                Box right;
                for (size_t i = end - 1; i > begin; --i) {
                    right.merge(boxes_[order[i]]);
                    right_areas_[i] = area(right);
                }
                Box left;
                for (size_t i = begin + 1; i < end; ++i) {
                    left.merge(boxes_[order[i - 1]]);
                    const float cost =
                        static_cast<float>(i - begin) * area(left) + static_cast<float>(end - i) * right_areas_[i];
                    if (cost < best) {
                        best = cost;
                        axis = candidate;
                        middle = i - begin;
                    }
                }
            }
        }
        // Deep down, or where no cost is finite, the halves are even, as in the binned shape.
        if (middle == 0) {
            axis = longest_axis(box.size());
            middle = count / 2;
        }

        const std::vector<uint32_t>& chosen = orders_[axis];
        for (size_t i = begin; i < end; ++i) {
            goes_left_[chosen[i]] = i < begin + middle;
        }
        for (std::vector<uint32_t>& order : orders_) {
            if (&order == &chosen) continue;
            split_in_order(order, begin, end);
        }
        const uint32_t left = add_node(begin, begin + middle, depth + 1);
        const uint32_t right = add_node(begin + middle, end, depth + 1);
        nodes_[index].left = left;
        nodes_[index].right = right;
        return index;
    }

    // Those that go left to the front, each side in the order it had, through a buffer kept for the whole build.
    void split_in_order(std::vector<uint32_t>& order, size_t begin, size_t end) {
        size_t left = begin;
        size_t right = 0;
        for (size_t i = begin; i < end; ++i) {
            const uint32_t triangle = order[i];
            if (goes_left_[triangle]) {
                order[left++] = triangle;
            } else {
                spare_[right++] = triangle;
            }
        }
        std::copy_n(spare_.begin(), right, order.begin() + static_cast<std::ptrdiff_t>(left));
    }

    std::vector<Box> boxes_;
    std::vector<Vec3> centres_;
    std::array<std::vector<uint32_t>, 3> orders_;  // the first also holds the nodes' ranges
    std::vector<uint8_t> goes_left_;
    std::vector<float> right_areas_;
    std::vector<uint32_t> spare_;
    std::vector<BinaryNode> nodes_;
};

// Points are the same when their bits are, so that a corner is stored as it was given.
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
    for (const uint32_t index : range) {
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
        const float box_area = area(source.box);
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
        : binary_(binary), costs_(costs), triangles_(triangles), tree_(tree) {}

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
            node.child_index[lane] = added.index;
            node.child_count[lane] = static_cast<uint16_t>(added.count);
            node.used_lanes |= 1U << lane;
            if (leaf) node.leaf_lanes |= 1U << lane;
            ++lane;
        }
        tree_.nodes[index] = node;
        return index;
    }

private:
    std::vector<uint32_t> gather_children(uint32_t source) const {
        std::vector<uint32_t> children;
        if (costs_) {
            costs_->children_of(source, children);
            return children;
        }
        // The largest node is the one most often entered.
        const auto gain = [&](uint32_t node) { return binary_[node].is_leaf() ? -1 : area(binary_[node].box); };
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
};

}  // namespace

CollisionTree build_collision_tree(std::span<const CollisionTriangle> triangles, TreeShape shape) {
    CollisionTree tree;
    if (triangles.empty()) return tree;
    if (shape == TreeShape::binned) {
        const BinaryTree binary(triangles);
        Widener(binary.nodes(), nullptr, triangles, tree).add_node(0);
    } else {
        const SweptTree binary(triangles);
        const WideCosts costs(binary.nodes(), triangles);
        Widener(binary.nodes(), &costs, triangles, tree).add_node(0);
    }
    return tree;
}

}  // namespace eng
