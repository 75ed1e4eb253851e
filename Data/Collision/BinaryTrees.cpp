#include "Data/Collision/BinaryTrees.h"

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

using Range = TriangleRange;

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
    float cost() const { return static_cast<float>(count) * surface_area(box); }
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

class BinnedTree final : public BinaryTree {
public:
    explicit BinnedTree(std::span<const CollisionTriangle> triangles) : order_(triangles.size()) {
        for (const CollisionTriangle& triangle : triangles) {
            Box& box = boxes_.emplace_back(Box{triangle.a, triangle.a});
            box.add(triangle.b);
            box.add(triangle.c);
            centroids_.push_back((triangle.a + triangle.b + triangle.c) / 3);
        }
        std::iota(order_.begin(), order_.end(), 0U);
        add_node(order_, 0);
    }

    const std::vector<BinaryNode>& nodes() const override { return nodes_; }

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
        const float cost_split = 1 + triangle_cost * split.cost / std::max(least_area, surface_area(box));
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
// centres of the references' boxes, and nodes are split down to single references, leaving the leaves to the
// gathering below. Each axis's order is sorted once and split stably, so that the build takes n log n steps.
//
// A reference is a triangle, or the part of one that lies on one side of a plane. Where the best split's halves
// overlap (long triangles, such as a map's walls and floors, give halves whose boxes each reach across the other), a
// plane is tried too, each triangle across it going to both sides with its box clipped to that side; it is taken
// where its cost beats the best split of whole references. A ray may then meet one triangle from two leaves.
class SweptTree final : public BinaryTree {
    using Orders = std::array<std::span<uint32_t>, 3>;

    struct Reference {
        Box box;
        Vec3 centre;  // of the box rather than the centroid: the costs are the boxes', and a long triangle's
                      // centroid lies far from the middle of its box
        uint32_t triangle;
    };

    // A plane across one axis of a node, and the cost of the references on each side by their clipped boxes.
    struct PlaneSplit {
        int axis = 0;
        float plane = 0;
        float cost = std::numeric_limits<float>::infinity();
    };

    enum class Side : uint8_t { left, right, both };

public:
    explicit SweptTree(std::span<const CollisionTriangle> triangles) : triangles_(triangles) {
        const auto count = triangles.size();
        Box world;
        for (uint32_t triangle = 0; triangle < count; ++triangle) {
            const CollisionTriangle& corners = triangles[triangle];
            Box box{corners.a, corners.a};
            box.add(corners.b);
            box.add(corners.c);
            world.merge(box);
            add_reference(triangle, box);
        }
        world_area_ = surface_area(world);
        reference_limit_ = count + count / 2;
        std::array<std::vector<uint32_t>, 3> orders;
        for (int axis = 0; axis < 3; ++axis) {
            std::vector<uint32_t>& order = orders[axis];
            order.resize(count);
            std::iota(order.begin(), order.end(), 0U);
            std::ranges::sort(order, before_on(axis));
        }
        nodes_.reserve(2 * count);
        add_node({orders[0], orders[1], orders[2]}, 0);
        for (size_t node = 0; node < nodes_.size(); ++node) {
            nodes_[node].triangles = Range(members_).subspan(member_starts_[node], member_counts_[node]);
        }
    }

    const std::vector<BinaryNode>& nodes() const override { return nodes_; }

private:
    uint32_t add_reference(uint32_t triangle, const Box& box) {
        references_.push_back({box, box.centre(), triangle});
        return static_cast<uint32_t>(references_.size() - 1);
    }

    // The order of one axis: by centre, the reference's number settling equal centres, so that the build is the same
    // on every machine.
    struct ByCentre {
        const std::vector<Reference>* references;
        int axis;

        bool operator()(uint32_t a, uint32_t b) const {
            const float ca = (*references)[a].centre[axis];
            const float cb = (*references)[b].centre[axis];
            return ca < cb || (ca == cb && a < b);
        }
    };
    ByCentre before_on(int axis) const { return {&references_, axis}; }

    uint32_t add_node(Orders orders, int depth) {
        const std::span<uint32_t> first = orders[0];
        const size_t count = first.size();
        Box box;
        for (const uint32_t reference : first) {
            box.merge(references_[reference].box);
        }
        const auto index = static_cast<uint32_t>(nodes_.size());
        nodes_.push_back({box, {}});
        member_starts_.push_back(members_.size());
        member_counts_.push_back(count);
        for (const uint32_t reference : first) {
            members_.push_back(references_[reference].triangle);
        }
        if (count == 1) return index;

        int axis = 0;
        size_t middle = 0;
        float best = std::numeric_limits<float>::infinity();
        if (depth < median_depth) {
            if (right_areas_.size() < count) right_areas_.resize(count);
            for (int candidate = 0; candidate < 3; ++candidate) {
                const std::span<uint32_t> order = orders[candidate];
                Box right;
                for (size_t i = count - 1; i > 0; --i) {
                    right.merge(references_[order[i]].box);
                    right_areas_[i] = surface_area(right);
                }
                Box left;
                for (size_t i = 1; i < count; ++i) {
                    left.merge(references_[order[i - 1]].box);
                    const float cost =
                        static_cast<float>(i) * surface_area(left) + static_cast<float>(count - i) * right_areas_[i];
                    if (cost < best) {
                        best = cost;
                        axis = candidate;
                        middle = i;
                    }
                }
            }
        }
        // Deep down, or where no cost is finite, the halves are even, as in the binned shape.
        if (middle == 0) {
            axis = longest_axis(box.size());
            middle = count / 2;
        } else if (references_.size() < reference_limit_ && halves_overlap(orders[axis], middle)) {
            const PlaneSplit plane = best_plane(first, box);
            if (plane.cost < best && split_by_plane(index, orders, plane, depth)) return index;
        }

        const std::span<uint32_t> chosen = orders[axis];
        if (goes_left_.size() < references_.size()) goes_left_.resize(references_.size());
        for (size_t i = 0; i < count; ++i) {
            goes_left_[chosen[i]] = i < middle;
        }
        for (const std::span<uint32_t> order : orders) {
            if (order.data() == chosen.data()) continue;
            split_in_order(order);
        }
        Orders left;
        Orders right;
        for (int i = 0; i < 3; ++i) {
            left[i] = orders[i].first(middle);
            right[i] = orders[i].subspan(middle);
        }
        const uint32_t left_node = add_node(left, depth + 1);
        const uint32_t right_node = add_node(right, depth + 1);
        nodes_[index].left = left_node;
        nodes_[index].right = right_node;
        return index;
    }

    // Whether the boxes of the split's halves overlap by more than a small share of the world's area: only there can a
    // plane do better than whole references.
    bool halves_overlap(std::span<const uint32_t> order, size_t middle) const {
        Box left;
        Box right;
        for (size_t i = 0; i < order.size(); ++i) {
            (i < middle ? left : right).merge(references_[order[i]].box);
        }
        const Box overlap{max_each(left.min, right.min), min_each(left.max, right.max)};
        return surface_area(overlap) > least_overlap_share * world_area_;
    }

    static float plane_of(const Box& box, int axis, int bin) {
        return box.min[axis] + box.size()[axis] * static_cast<float>(bin) / static_cast<float>(bin_count);
    }

    static int plane_bin(const Box& box, int axis, float value) {
        const float extent = box.size()[axis];
        const int bin = static_cast<int>((value - box.min[axis]) / extent * static_cast<float>(bin_count));
        return std::clamp(bin, 0, bin_count - 1);
    }

    // The cheapest plane among 32 along each axis of the node's box, each reference counted on the sides that it
    // reaches and its box cut at the planes of the bins that it crosses.
    PlaneSplit best_plane(std::span<const uint32_t> references, const Box& box) const {
        PlaneSplit best;
        for (int axis = 0; axis < 3; ++axis) {
            if (!(box.size()[axis] > least_bin_extent)) continue;
            std::array<Box, bin_count> bins;
            std::array<uint32_t, bin_count> entries{};
            std::array<uint32_t, bin_count> exits{};
            for (const uint32_t number : references) {
                const Reference& reference = references_[number];
                const int low = plane_bin(box, axis, reference.box.min[axis]);
                const int high = plane_bin(box, axis, reference.box.max[axis]);
                ++entries[low];
                ++exits[high];
                if (low == high) {
                    bins[low].merge(reference.box);
                    continue;
                }
                // Clipped along the axis alone: the triangle is clipped only at the plane that is taken.
                for (int bin = low; bin <= high; ++bin) {
                    Box piece = reference.box;
                    if (bin > low) piece.min[axis] = plane_of(box, axis, bin);
                    if (bin < high) piece.max[axis] = plane_of(box, axis, bin + 1);
                    bins[bin].merge(piece);
                }
            }
            std::array<float, bin_count> right_areas{};
            std::array<uint32_t, bin_count> right_counts{};
            Box right;
            uint32_t right_count = 0;
            for (int bin = bin_count - 1; bin > 0; --bin) {
                right.merge(bins[bin]);
                right_count += exits[bin];
                right_areas[bin] = surface_area(right);
                right_counts[bin] = right_count;
            }
            Box left;
            uint32_t left_count = 0;
            for (int bin = 1; bin < bin_count; ++bin) {
                left.merge(bins[bin - 1]);
                left_count += entries[bin - 1];
                if (left_count == 0 || right_counts[bin] == 0) continue;
                if (left_count >= references.size() || right_counts[bin] >= references.size()) continue;
                const float cost = static_cast<float>(left_count) * surface_area(left) +
                                   static_cast<float>(right_counts[bin]) * right_areas[bin];
                if (cost < best.cost) best = {axis, plane_of(box, axis, bin), cost};
            }
        }
        return best;
    }

    // Splits the node by the plane, unless a side would be left with nothing, as rounding may leave it.
    bool split_by_plane(uint32_t index, const Orders& orders, const PlaneSplit& plane, int depth) {
        const Box box = nodes_[index].box;
        const int split_bin = plane_bin(box, plane.axis, plane.plane);
        struct Cut {
            uint32_t reference;
            Box left, right;
        };
        std::vector<Cut> cuts;
        if (sides_.size() < references_.size()) sides_.resize(references_.size());
        size_t on_left = 0;
        size_t on_right = 0;
        for (const uint32_t number : orders[0]) {
            const Reference& reference = references_[number];
            const bool reaches_left = plane_bin(box, plane.axis, reference.box.min[plane.axis]) < split_bin;
            const bool reaches_right = plane_bin(box, plane.axis, reference.box.max[plane.axis]) >= split_bin;
            Side side = reaches_left ? (reaches_right ? Side::both : Side::left) : Side::right;
            if (side == Side::both) {
                const Box left = clipped(reference, plane.axis, plane.plane, false);
                const Box right = clipped(reference, plane.axis, plane.plane, true);
                if (!left.valid()) {
                    side = Side::right;
                } else if (!right.valid()) {
                    side = Side::left;
                } else {
                    cuts.push_back({number, left, right});
                }
            }
            sides_[number] = side;
            on_left += side != Side::right;
            on_right += side != Side::left;
        }
        if (on_left == 0 || on_right == 0) return false;

        // The pieces of each reference cut, found again by its number in each axis's order.
        std::vector<std::array<uint32_t, 3>> pieces;
        for (const Cut& cut : cuts) {
            const uint32_t triangle = references_[cut.reference].triangle;
            pieces.push_back({cut.reference, add_reference(triangle, cut.left), add_reference(triangle, cut.right)});
        }
        std::ranges::sort(pieces);
        std::array<std::vector<uint32_t>, 3> left_orders;
        std::array<std::vector<uint32_t>, 3> right_orders;
        for (int axis = 0; axis < 3; ++axis) {
            std::vector<uint32_t> left_pieces;
            std::vector<uint32_t> right_pieces;
            for (const uint32_t number : orders[axis]) {
                if (sides_[number] == Side::left) {
                    left_orders[axis].push_back(number);
                } else if (sides_[number] == Side::right) {
                    right_orders[axis].push_back(number);
                } else {
                    const auto found = std::ranges::lower_bound(pieces, number, {}, [](const auto& p) { return p[0]; });
                    left_pieces.push_back((*found)[1]);
                    right_pieces.push_back((*found)[2]);
                }
            }
            merge_into(left_orders[axis], left_pieces, axis);
            merge_into(right_orders[axis], right_pieces, axis);
        }
        const uint32_t left_node = add_node({left_orders[0], left_orders[1], left_orders[2]}, depth + 1);
        const uint32_t right_node = add_node({right_orders[0], right_orders[1], right_orders[2]}, depth + 1);
        nodes_[index].left = left_node;
        nodes_[index].right = right_node;
        return true;
    }

    // New pieces sorted and merged into an order that is sorted already, into a vector of its own: the standard merge
    // in place would ask for a temporary buffer of its own at every call.
    void merge_into(std::vector<uint32_t>& order, std::vector<uint32_t>& added, int axis) const {
        std::ranges::sort(added, before_on(axis));
        std::vector<uint32_t> merged(order.size() + added.size());
        std::ranges::merge(order, added, merged.begin(), before_on(axis));
        order = std::move(merged);
    }

    static Box clipped_box(const Box& a, const Box& b) { return {max_each(a.min, b.min), min_each(a.max, b.max)}; }

    // The box of the part of a reference's triangle on one side of a plane, within the reference's box. Worked out
    // in double and rounded outward, so that it holds every point of the triangle there.
    Box clipped(const Reference& reference, int axis, float plane, bool above) const {
        const CollisionTriangle& triangle = triangles_[reference.triangle];
        const Vec3* corners[3] = {&triangle.a, &triangle.b, &triangle.c};
        double low[3] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::infinity()};
        double high[3] = {-low[0], -low[1], -low[2]};
        const auto take = [&](const double(&point)[3]) {
            for (int a = 0; a < 3; ++a) {
                low[a] = std::min(low[a], point[a]);
                high[a] = std::max(high[a], point[a]);
            }
        };
        const double at = plane;
        for (int i = 0; i < 3; ++i) {
            const Vec3& p = *corners[i];
            const Vec3& q = *corners[(i + 1) % 3];
            const double pa = p[axis];
            const double qa = q[axis];
            if (above ? pa >= at : pa <= at) take({p.x, p.y, p.z});
            if ((pa - at) * (qa - at) < 0) {
                const double f = (at - pa) / (qa - pa);
                double point[3];
                for (int a = 0; a < 3; ++a) {
                    point[a] = static_cast<double>(p[a]) + (static_cast<double>(q[a]) - p[a]) * f;
                }
                point[axis] = at;
                take(point);
            }
        }
        Box box;
        if (!(low[0] <= high[0])) return box;
        for (int a = 0; a < 3; ++a) {
            box.min[a] = std::nextafter(static_cast<float>(low[a]), -std::numeric_limits<float>::infinity());
            box.max[a] = std::nextafter(static_cast<float>(high[a]), std::numeric_limits<float>::infinity());
        }
        return clipped_box(box, reference.box);
    }

    // Those that go left to the front, each side in the order it had, through a buffer kept for the whole build.
    void split_in_order(std::span<uint32_t> order) {
        if (spare_.size() < order.size()) spare_.resize(order.size());
        size_t left = 0;
        size_t right = 0;
        for (const uint32_t reference : order) {
            if (goes_left_[reference]) {
                order[left++] = reference;
            } else {
                spare_[right++] = reference;
            }
        }
        std::copy_n(spare_.begin(), right, order.begin() + static_cast<std::ptrdiff_t>(left));
    }

    static constexpr float least_overlap_share = 1e-2f;

    std::span<const CollisionTriangle> triangles_;
    std::vector<Reference> references_;
    float world_area_ = 0;
    size_t reference_limit_ = 0;
    std::vector<uint8_t> goes_left_;
    std::vector<Side> sides_;
    std::vector<float> right_areas_;
    std::vector<uint32_t> spare_;
    std::vector<uint32_t> members_;  // each node's triangles, one run a node
    std::vector<size_t> member_starts_;
    std::vector<size_t> member_counts_;
    std::vector<BinaryNode> nodes_;
};

// Points are the same when their bits are, so that a corner is stored as it was given.

}  // namespace

float surface_area(const Box& box) {
    if (!box.valid()) return 0;
    const Vec3 size = box.size();
    return 2 * (size.x * size.y + size.y * size.z + size.z * size.x);
}

std::unique_ptr<BinaryTree> build_binary_tree(std::span<const CollisionTriangle> triangles, TreeShape shape) {
    if (shape == TreeShape::binned) return std::make_unique<BinnedTree>(triangles);
    return std::make_unique<SweptTree>(triangles);
}

}  // namespace eng
