// The questions asked of a finished grid. NavBuilder.cpp makes one.
#include "Data/Navigation/NavGrid.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <queue>

#include "Engine/Math/Random.h"

namespace brns {
namespace {

using eng::Vec3;

// Greater than any finite cost or score, so the first candidate that comes along is taken.
constexpr float unreached = std::numeric_limits<float>::infinity();

// The two additions are in centimetres of extra walking and the two factors multiply. None of them
// can make a link cheaper than its length, and find_path relies on that.
constexpr float drop_cost_cm = 60;
constexpr float climb_cost_cm = 120;
constexpr float crouch_cost_factor = 1.8f;
constexpr float edge_cost_factor = 1.6f;

// The node that a link leads to decides the factors, and they apply to the addition too. A climb
// of 100 cm to an edge node costs (100 + 120) * 1.6 = 352; a walk of 50 cm to a node that is both
// low and at an edge costs 50 * 1.8 * 1.6 = 144.
float link_cost(const NavNode& from, const NavNode& to, NavLinkKind kind) {
    float cost = distance(from.position, to.position);
    if (kind == NavLinkKind::drop) cost += drop_cost_cm;
    if (kind == NavLinkKind::climb) cost += climb_cost_cm;
    if (to.crouch_only) cost *= crouch_cost_factor;
    if (to.edge) cost *= edge_cost_factor;
    return cost;
}

// One node may be in the queue several times, once for each cheaper way found to it. The cost kept
// here tells the outdated entries from the current one.
struct OpenEntry {
    float estimate;  // of the whole path through this node
    int32_t node;
    float cost;  // of reaching the node, when this entry was made

    // With std::greater this puts the lowest estimate on top. Equal estimates go by the lower node
    // index, so the order does not hang on how the heap is laid out.
    bool operator>(const OpenEntry& other) const {
        return estimate != other.estimate ? estimate > other.estimate : node > other.node;
    }
};

// As it stands by default, last is below first, so a loop over it does nothing.
struct CellSpan {
    int32_t first = 0;
    int32_t last = -1;
};

// Clamped before it becomes an integer: points come from map files and from players, and may be anything.
CellSpan cells_around(float offset_in_cells, float rings, int32_t count) {
    // With one ring and ten cells, an offset of 3.7 gives cells 2 to 4, and 0.2 gives -1 to 1, cut
    // to 0 to 1 below.
    const float first = std::floor(offset_in_cells) - rings;
    const float last = std::floor(offset_in_cells) + rings;
    const auto highest = static_cast<float>(count - 1);
    // Every comparison with a NaN is false, so such an offset ends up as the empty span and is not
    // cast.
    const bool meets_grid = first <= last && first <= highest && last >= 0;
    if (!meets_grid) return {};
    return {static_cast<int32_t>(std::max(first, 0.0f)), static_cast<int32_t>(std::min(last, highest))};
}

}  // namespace

// The links of one node lie side by side in the shared array. The index is not checked here, so it
// must be that of a node.
std::span<const NavLink> NavGrid::links_of(int32_t index) const {
    return std::span(links).subspan(node(index).first_link, node(index).link_count);
}

// Looks in one direction: a drop is found from its upper node, and the way back needs a link of
// its own. The pointer goes into the grid's array and does not outlive a rebuild.
const NavLink* NavGrid::link_between(int32_t from, int32_t to) const {
    const auto links = links_of(from);
    const auto found = std::ranges::find(links, static_cast<uint32_t>(to), &NavLink::node);
    return found == links.end() ? nullptr : &*found;
}

NavGrid::NodeRange NavGrid::nodes_in(Cell cell) const {
    // This must come before the index is worked out: a column one past the end of a row would
    // otherwise land in the next row.
    if (cell.column < 0 || cell.column >= width || cell.row < 0 || cell.row >= depth) return {};
    // In a grid 10 wide, column 3 of row 2 is cell 23, and its nodes run from cell_start[23] up to
    // cell_start[24]. For a cell without nodes the two are equal.
    const auto index = static_cast<size_t>(cell.row * width + cell.column);
    // The build keeps the node count within a signed index, so both ends fit the queries' indices.
    return {static_cast<int32_t>(cell_start[index]), static_cast<int32_t>(cell_start[index + 1])};
}

// Visits a square of cells, not a circle, so the caller has to test the distance itself.
template <class Visit>
void NavGrid::for_each_node_around(const Vec3& point, float rings, Visit visit) const {
    if (nodes_.empty() || !is_finite(point)) return;
    const CellSpan columns = cells_around((point.x - origin.x) / cell_size, rings, width);
    const CellSpan rows = cells_around((point.z - origin.z) / cell_size, rings, depth);
    for (int32_t row = rows.first; row <= rows.last; ++row) {
        for (int32_t column = columns.first; column <= columns.last; ++column) {
            const NodeRange range = nodes_in({column, row});
            for (int32_t index = range.first; index < range.end; ++index) {
                visit(index, node(index));
            }
        }
    }
}

// Searches the point's own cell and the eight around it. Height counts double: a node 40 cm to the
// side scores 1600, one 30 cm straight below scores 3600, so the level one wins.
int32_t NavGrid::nearest_node(const Vec3& point) const {
    constexpr float highest_above_cm = 60;
    constexpr Vec3 height_counts_double{1, 2, 1};

    int32_t nearest = no_node;
    float best_score = unreached;
    for_each_node_around(point, 1, [&](int32_t index, const NavNode& candidate) {
        const Vec3 offset = candidate.position - point;
        const float score = length_squared(scaled(offset, height_counts_double));
        // A floor well above the feet is ruled out, while one below is accepted at any depth. On
        // equal scores the node visited first stays.
        if (offset.y > highest_above_cm || score >= best_score) return;
        nearest = index;
        best_score = score;
    });
    return nearest;
}

std::vector<int32_t> NavGrid::nodes_near(const Vec3& point, int32_t region, float radius, float max_dy,
                                         size_t max_count) const {
    std::vector<std::pair<float, int32_t>> candidates;
    // The radius is rounded up to whole cells, with one ring to spare: 120 cm over cells of 50 cm
    // gives 4 rings.
    for_each_node_around(point, std::ceil(radius / cell_size) + 1, [&](int32_t index, const NavNode& candidate) {
        const Vec3 offset = candidate.position - point;
        const float distance_squared = length_squared(flat(offset));
        const bool in_region = region < 0 || region == candidate.region;
        if (in_region && std::abs(offset.y) <= max_dy && distance_squared <= radius * radius) {
            candidates.emplace_back(distance_squared, index);
        }
    });

    std::vector<int32_t> nearest(std::min(max_count, candidates.size()));
    const auto kept_end = candidates.begin() + std::ssize(nearest);
    // Sorts just the part that is kept. Pairs compare by distance and then by index, so equal
    // distances come out in a fixed order.
    std::partial_sort(candidates.begin(), kept_end, candidates.end());
    std::transform(candidates.begin(), kept_end, nearest.begin(), [](const auto& entry) { return entry.second; });
    return nearest;
}

// An A* search, with the straight distance to the goal as its estimate. When start and goal are
// the same, the path is that one node; on failure it is left empty.
bool NavGrid::find_path(int32_t start, int32_t goal, std::vector<int32_t>& path) const {
    path.clear();
    // Different regions have no links between them, so this saves a search of the whole region.
    // Sharing a region is no promise of a path, as drops may run the wrong way.
    if (!has_node(start) || !has_node(goal) || node(start).region != node(goal).region) return false;

    struct Arrival {
        float cost = unreached;
        int32_t parent = no_node;
    };
    std::vector<Arrival> arrivals(nodes_.size());
    std::priority_queue<OpenEntry, std::vector<OpenEntry>, std::greater<>> open;
    const auto arrive = [&](int32_t index, float cost, int32_t parent) {
        // An equal cost is turned away as well, so a node is queued again only for a real gain.
        if (cost >= arrivals[index].cost) return;
        arrivals[index] = {cost, parent};
        open.push({cost + distance(node(index).position, node(goal).position), index, cost});
    };

    arrive(start, 0, no_node);
    // Ends when the goal is on top of the queue, not when it is first reached: a cheaper way to it
    // may still be waiting. As no link costs less than its length, nothing left in the queue can
    // beat it by then.
    while (!open.empty() && open.top().node != goal) {
        const OpenEntry entry = open.top();
        open.pop();
        // A cheaper way to this node was found after the entry was made, and that one has its own
        // entry.
        if (entry.cost > arrivals[entry.node].cost) continue;
        for (const NavLink& link : links_of(entry.node)) {
            const float cost = entry.cost + link_cost(node(entry.node), nodes_[link.node], link.kind);
            arrive(static_cast<int32_t>(link.node), cost, entry.node);
        }
    }
    if (open.empty()) return false;

    // The start was entered with no_node as its parent, which ends the walk back.
    for (int32_t index = goal; index != no_node; index = arrivals[index].parent) {
        path.push_back(index);
    }
    std::ranges::reverse(path);
    return true;
}

int32_t NavGrid::random_node(uint64_t& state, int32_t index) const {
    if (nodes_.empty()) return no_node;
    // Any index that is not a node falls back on the first region, not just no_node.
    const std::vector<int32_t>& region = regions[has_node(index) ? node(index).region : 0];
    return region[eng::xorshift64_star(state) % region.size()];
}

// Follows the links in their own direction, so a floor that one can only drop from is not reached
// from below. A start that is not a node gives all zeros.
std::vector<uint8_t> NavGrid::reachable_from(int32_t start) const {
    std::vector<uint8_t> reached(nodes_.size());
    if (!has_node(start)) return reached;
    reached[start] = 1;
    std::vector<int32_t> pending{start};
    while (!pending.empty()) {
        const int32_t index = pending.back();
        pending.pop_back();
        for (const NavLink& link : links_of(index)) {
            if (reached[link.node]) continue;
            // Marked when queued rather than when taken out, so that a node is queued once at
            // most.
            reached[link.node] = 1;
            pending.push_back(static_cast<int32_t>(link.node));
        }
    }
    return reached;
}

float NavGrid::reach_distance(const Vec3& point, std::span<const uint8_t> mask) const {
    constexpr float search_radius_cm = 600;
    constexpr Vec3 to_hands{0, 110, 0};
    constexpr float slack_cm = 25;
    constexpr float least_reach_cm = 150;

    const int32_t nearest = nearest_reachable(point, mask, search_radius_cm);
    if (nearest == no_node) return -1;
    // Measured from 110 cm above the floor. A point at floor level, 200 cm to the side, is about
    // 228 cm away and gives about 253; one right at that height above the node gives 25, raised to
    // 150.
    return std::max(least_reach_cm, distance(point, node(nearest).position + to_hands) + slack_cm);
}

int32_t NavGrid::nearest_reachable(const Vec3& point, std::span<const uint8_t> mask, float radius) const {
    constexpr float max_dy_cm = 500;
    constexpr size_t max_candidates = 2000;

    // The nodes come nearest first, measured on the level, so the first one allowed is the answer.
    // If none of the 2000 closest is allowed, there is no answer, even with others in the radius.
    // The mask is read by node index and so must belong to this grid.
    for (const int32_t index : nodes_near(point, any_region, radius, max_dy_cm, max_candidates)) {
        if (mask.empty() || mask[index]) return index;
    }
    return no_node;
}

}  // namespace brns
