#include "Data/Collision/CollisionTree.h"

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>
#include <optional>

#include "Engine/Math/Box.h"

namespace eng {
namespace {

constexpr int bin_count = 32;
constexpr size_t small_leaf = 4;          // never split
constexpr size_t large_leaf = 12;         // kept whole when a split would not pay
static_assert(large_leaf <= UINT16_MAX);  // a leaf has no more packs than triangles
// From here on every split is at the median: 32 halvings bring any 32-bit count down to one.
constexpr int median_depth = max_tree_depth - 32;
constexpr float triangle_cost = 1.5f;  // against 1 for a box
constexpr float least_bin_extent = 1e-4f;
constexpr float least_area = 1e-6f;

// Boxes are stored a hair too large, so that rounding in the walk never hides a triangle at their very edge.
constexpr Vec3 box_padding{0.02f, 0.02f, 0.02f};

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

    const BinaryNode& operator[](uint32_t index) const { return nodes_[index]; }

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

        // Deep down the halves are even, so that no leaf is left with more than a few triangles at the depth limit,
        // whatever the surface-area heuristic made of the levels above.
        const std::optional<Split> split =
            depth < median_depth ? best_split(range, centroid_bounds) : std::optional<Split>();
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

void store(Lanes (&axes)[3][node_halves], size_t lane, const Vec3& value) {
    for (int axis = 0; axis < 3; ++axis) {
        axes[axis][lane / simd_width].lane[lane % simd_width] = value[axis];
    }
}

// Copies the binary tree into its eight-wide form.
class Widener {
public:
    Widener(const BinaryTree& binary, std::span<const CollisionTriangle> triangles, CollisionTree& tree)
        : binary_(binary), triangles_(triangles), tree_(tree) {}

    uint32_t add_node(const BinaryNode& source) {
        const auto index = static_cast<uint32_t>(tree_.nodes.size());
        tree_.nodes.emplace_back();

        CollisionNode node;
        size_t lane = 0;
        for (const BinaryNode* child : gather_children(source)) {
            const Box box = child->box.grown(box_padding);
            store(node.planes[0], lane, box.min);
            store(node.planes[1], lane, box.max);
            const CollisionChild added =
                child->is_leaf() ? add_leaf(child->triangles) : CollisionChild{add_node(*child), 0};
            node.child_index[lane] = added.index;
            node.child_count[lane] = static_cast<uint16_t>(added.count);
            node.used_lanes |= 1U << lane;
            if (child->is_leaf()) node.leaf_lanes |= 1U << lane;
            ++lane;
        }
        tree_.nodes[index] = node;
        return index;
    }

private:
    // Opens the largest node, the one most often entered, until the lanes are full.
    std::vector<const BinaryNode*> gather_children(const BinaryNode& source) const {
        const auto gain = [](const BinaryNode* node) { return node->is_leaf() ? -1 : area(node->box); };
        std::vector<const BinaryNode*> children{&source};
        while (children.size() < tree_width) {
            const auto largest = std::ranges::max_element(children, {}, gain);
            const BinaryNode& opened = **largest;
            if (opened.is_leaf()) break;
            *largest = &binary_[opened.left];
            children.insert(largest + 1, &binary_[opened.right]);
        }
        return children;
    }

    // The triangles in their order, each in the pack before it where there is a lane and room for its new points.
    CollisionChild add_leaf(Range range) {
        const auto first = static_cast<uint32_t>(tree_.packs.size());
        size_t lane = simd_width;
        int points = 0;
        for (const uint32_t index : range) {
            const CollisionTriangle& triangle = triangles_[index];
            const Vec3 corners[3] = {triangle.a, triangle.b, triangle.c};
            if (lane == simd_width || points + new_points(tree_.packs.back(), points, corners) > pack_points) {
                tree_.packs.emplace_back();
                lane = 0;
                points = 0;
            }
            TrianglePack& pack = tree_.packs.back();
            for (int corner = 0; corner < 3; ++corner) {
                pack.corners[corner][lane] = static_cast<uint8_t>(point_of(pack, points, corners[corner]));
            }
            pack.triangles[lane] = index;
            pack.surfaces[lane] = triangle.surface;
            ++lane;
        }
        return {first, static_cast<uint32_t>(tree_.packs.size()) - first};
    }

    // Points are the same when their bits are, so that a corner is stored as it was given.
    static bool same_bits(const Vec3& a, const Vec3& b) {
        for (int axis = 0; axis < 3; ++axis) {
            if (std::bit_cast<uint32_t>(a[axis]) != std::bit_cast<uint32_t>(b[axis])) return false;
        }
        return true;
    }
    static bool same_point(const TrianglePack& pack, int number, const Vec3& point) {
        return same_bits(pack.point(static_cast<unsigned>(number)), point);
    }

    static int new_points(const TrianglePack& pack, int points, const Vec3 (&corners)[3]) {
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
    static int point_of(TrianglePack& pack, int& points, const Vec3& point) {
        for (int number = 0; number < points; ++number) {
            if (same_point(pack, number, point)) return number;
        }
        for (int axis = 0; axis < 3; ++axis) {
            pack.points[axis][points] = point[axis];
        }
        return points++;
    }

    const BinaryTree& binary_;
    std::span<const CollisionTriangle> triangles_;
    CollisionTree& tree_;
};

}  // namespace

CollisionTree build_collision_tree(std::span<const CollisionTriangle> triangles) {
    CollisionTree tree;
    if (triangles.empty()) return tree;
    const BinaryTree binary(triangles);
    Widener(binary, triangles, tree).add_node(binary[0]);
    return tree;
}

}  // namespace eng
