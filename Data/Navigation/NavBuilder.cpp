// Makes a navigation grid: finds the floors of every cell from above, links them, and sorts them into regions.
#include <algorithm>
#include <limits>
#include <numeric>

#include "Data/Movement/Hull.h"
#include "Data/Navigation/NavGrid.h"
#include "Engine/Core/Clock.h"

namespace brns {
namespace {

using eng::Vec3;

constexpr float least_cell_cm = 50;
// How many times the asked number of cells a grid may have before it is refused.
constexpr double most_over_budget = 4;

constexpr int max_floors = 8;  // in one cell
constexpr double most_nodes = std::numeric_limits<int32_t>::max();
constexpr float probe_margin_cm = 50;
constexpr float below_floor_cm = 1;
constexpr float above_floor_cm = 2;
// Just over √2, the distance from the middle of a square to its corner.
constexpr float corner_reach = 1.42f;  // of the box's radius
constexpr float least_normal_y = 0.2f;

constexpr float step_slack_cm = 2;
constexpr float ray_slack_cm = 10;
constexpr float max_drop_cm = 400;
constexpr float max_climb_cm = 60;
constexpr float landing_tolerance_cm = 12;
constexpr int max_drop_cells = 2;

struct Direction {
    int32_t columns, rows;

    bool diagonal() const { return columns != 0 && rows != 0; }
};

// Walk links are made in pairs, so only the first half is tried for them.
constexpr Direction directions[] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}, {-1, 0}, {0, -1}, {-1, -1}, {1, -1}};
// Entry i + 4 is the opposite of entry i. link_cell relies on this: trying the first half from
// every cell meets each pair of neighbours once.
constexpr size_t direction_count = std::size(directions);

constexpr Vec3 at_height(const Vec3& point, float height) {
    return {point.x, height, point.z};
}

}  // namespace

// Works in passes that cannot be swapped. Links go by node index and look into neighbouring cells,
// so all nodes must exist first; the links are then gathered per node in links_, copied into one
// flat array, and read again to form regions.
class NavBuilder {
public:
    NavBuilder(NavGrid& grid, const eng::CollisionWorld& world, const brn::MoveParams& params)
        : grid_(grid), world_(world), params_(params), step_(params.step_height + step_slack_cm) {}

    void build(const eng::Box& bounds, uint64_t budget) {
        // Leaves the grid without cells when there is nothing to stand on or the layout is
        // refused.
        if (world_.triangles().empty() || !bounds.valid() || !lay_out_cells(bounds, budget)) return;

        for_each_cell([&](Cell cell) {
            grid_.cell_start.push_back(static_cast<uint32_t>(grid_.nodes_.size()));
            find_floors(cell, bounds);
        });
        // One entry more than there are cells, so the last cell has an end too. Cells with 2, 0
        // and 1 floors give 0, 2, 2, 3.
        grid_.cell_start.push_back(static_cast<uint32_t>(grid_.nodes_.size()));

        links_.resize(grid_.nodes_.size());
        for_each_cell([&](Cell cell) { link_cell(cell); });
        flatten_links();
        find_regions();

        grid_.stats_.cell_size = grid_.cell_size;
        grid_.stats_.cells = grid_.cell_start.size() - 1;
        grid_.stats_.nodes = grid_.nodes_.size();
        grid_.stats_.links = grid_.links.size();
    }

private:
    using Cell = NavGrid::Cell;

    static Cell moved(Cell cell, Direction direction, int32_t steps = 1) {
        return {cell.column + direction.columns * steps, cell.row + direction.rows * steps};
    }

    const Vec3& position(int32_t node) const { return grid_.node(node).position; }
    float height(int32_t node) const { return position(node).y; }
    bool clear(const Vec3& from, const Vec3& to) const { return passage_clear(world_, params_, from, to); }

    eng::CollisionHit cast_vertically(const Vec3& over, float from_height, float to_height) const {
        return world_.raycast(at_height(over, from_height), at_height(over, to_height));
    }

    // Goes row by row, so the entry of cell_start at row * width + column belongs to that cell.
    template <class Visit>
    void for_each_cell(Visit visit) const {
        for (int32_t row = 0; row < grid_.depth; ++row) {
            for (int32_t column = 0; column < grid_.width; ++column) {
                visit(Cell{column, row});
            }
        }
    }

    // The cell's highest node that passes the test.
    template <class Test>
    int32_t find_node(Cell cell, Test test) const {
        // Floors are found from the top down, so the first match is the highest.
        const NavGrid::NodeRange range = grid_.nodes_in(cell);
        for (int32_t node = range.first; node < range.end; ++node) {
            if (test(node)) return node;
        }
        return no_node;
    }

    bool lay_out_cells(const eng::Box& bounds, uint64_t budget) {
        const Vec3 size = bounds.size();
        const auto cells = static_cast<float>(std::max<uint64_t>(1, budget));
        // Shares the area out among the budget. Bounds of 10000 by 5000 cm and a budget of 2000
        // give cells of about 158 cm, 64 by 32, which is 2048 once rounded up.
        const float cell_size = std::max(least_cell_cm, std::sqrt(size.z * size.x / cells));
        const float width = std::max(1.0f, std::ceil(size.x / cell_size));
        const float depth = std::max(1.0f, std::ceil(size.z / cell_size));
        // The budget bounds only the area: one far point makes a long, thin box with any number of cells. Cells and
        // nodes are counted in 32 bits, whatever budget is asked for.
        const double cell_count = double{width} * depth;
        // Comes before the casts below, since a float out of range must not be cast to int32_t.
        // Bounds of 1000000 by 1 cm with a budget of 100 give 10000 cells of 100 cm, far over the
        // 400 allowed, and are refused.
        if (!is_finite(size) || !std::isfinite(cell_size) || cell_count > most_over_budget * cells ||
            cell_count * max_floors > most_nodes) {
            return false;
        }
        grid_.cell_size = cell_size;
        grid_.origin = bounds.min;
        grid_.width = static_cast<int32_t>(width);
        grid_.depth = static_cast<int32_t>(depth);
        return true;
    }

    void find_floors(Cell cell, const eng::Box& bounds) {
        const Vec3 in_cells{static_cast<float>(cell.column) + 0.5f, 0, static_cast<float>(cell.row) + 0.5f};
        const Vec3 centre = in_cells * grid_.cell_size + grid_.origin;
        const float bottom = bounds.min.y - probe_margin_cm;
        float top = bounds.max.y + probe_margin_cm;
        // Counts surfaces hit, not nodes made, so steep ones use up probes too. It also holds a
        // cell to max_floors nodes, which lay_out_cells reckons with.
        for (int probe = 0; probe < max_floors && top > bottom; ++probe) {
            const eng::CollisionHit hit = cast_vertically(centre, top, bottom);
            if (!hit.blocked()) return;
            // The next ray starts just under this surface, or it would hit the same one again.
            top = hit.point.y - below_floor_cm;
            if (hit.normal.y >= params_.min_ground_normal_y) add_node_if_he_fits(hit.point, hit.normal);
        }
    }

    void add_node_if_he_fits(const Vec3& floor, const Vec3& normal) {
        // On a slope the box rests on its uphill corner.
        const float cosine = std::max(least_normal_y, normal.y);
        // The tangent of the slope times the reach of the corner. With normal.y 0.8 the tangent is
        // 0.75, so a radius of 30 lifts the feet by about 32 cm. The lower bound on the cosine
        // keeps steep normals from giving a huge lift.
        const float rise = std::sqrt(std::max(0.0f, 1 - cosine * cosine)) * (corner_reach * params_.radius) / cosine;
        const Vec3 feet = floor + Vec3{0, rise + above_floor_cm, 0};

        const bool stands = brn::Hull{params_, world_}.fits_at(feet);
        if (stands || brn::Hull{params_, world_, true}.fits_at(feet)) {
            // The node keeps the floor itself; the lifted feet serve only to test the room. If he
            // fits neither standing nor crouched, there is no node.
            grid_.nodes_.push_back({.position = floor, .crouch_only = !stands});
        }
    }

    void link_cell(Cell cell) {
        const NavGrid::NodeRange range = grid_.nodes_in(cell);
        for (int32_t node = range.first; node < range.end; ++node) {
            for (size_t index = 0; index < direction_count; ++index) {
                if (index < direction_count / 2) link_neighbour(node, cell, directions[index]);
                // Drops lead one way, so they are tried in all eight directions.
                link_drop(node, cell, directions[index]);
            }
        }
    }

    void add_link(int32_t from, int32_t to, NavLinkKind kind) {
        links_[from].push_back({static_cast<uint32_t>(to), kind});
    }

    void add_walk(int32_t one, int32_t other) {
        add_link(one, other, NavLinkKind::walk);
        add_link(other, one, NavLinkKind::walk);
    }

    // The cell's node that is nearest in height, within two steps.
    int32_t level_neighbour(int32_t node, Cell cell) const {
        int32_t nearest = no_node;
        // Two steps, not one, because on a stair the centres of neighbouring cells can lie further
        // apart than a step with a tread between them. link_neighbour then checks for that tread.
        float least_difference = 2 * step_;
        const NavGrid::NodeRange range = grid_.nodes_in(cell);
        for (int32_t other = range.first; other < range.end; ++other) {
            const float difference = std::abs(height(other) - height(node));
            if (difference > least_difference) continue;
            nearest = other;
            least_difference = difference;
        }
        return nearest;
    }

    bool within_step(float floor_height, int32_t node) const { return std::abs(floor_height - height(node)) <= step_; }

    // The floor must be within a step of both ends, so that he can cross the cell from one to the
    // other.
    bool has_floor_between(Cell cell, int32_t one, int32_t other) const {
        const auto serves = [&](int32_t node) {
            return within_step(height(node), one) && within_step(height(node), other);
        };
        return find_node(cell, serves) != no_node;
    }

    // Whether two floors that are more than a step apart have a stair or a slope half-way between them.
    bool has_tread_between(int32_t one, int32_t other) const {
        const Vec3 middle = lerp(position(one), position(other), 0.5f);
        const auto [low, high] = std::minmax({height(one), height(other)});
        const eng::CollisionHit hit = cast_vertically(middle, high + step_, low - step_ - ray_slack_cm);
        // With floors at 0 and 60 and a step_ of 42, a tread at 30 serves both; one at 10 is 50
        // below the upper floor and does not.
        return hit.blocked() && hit.normal.y >= params_.min_ground_normal_y && within_step(hit.point.y, one) &&
               within_step(hit.point.y, other);
    }

    bool has_ground_between(int32_t one, int32_t other) const {
        const Vec3 middle = lerp(position(one), position(other), 0.5f);
        const auto [low, high] = std::minmax({height(one), height(other)});
        const eng::CollisionHit hit = cast_vertically(middle, high + step_, high - step_ - ray_slack_cm);
        // Keeps a bridge from crossing a hole. The slope is not asked for, as the surface here may
        // be the edge of a kerb.
        return hit.blocked() && hit.point.y >= low - step_;
    }

    void link_neighbour(int32_t node, Cell cell, Direction direction) {
        const int32_t neighbour = level_neighbour(node, moved(cell, direction));
        if (neighbour == no_node) {
            // Bridges run only straight; a diagonal without a neighbour is given up.
            if (!direction.diagonal()) bridge_gap(node, moved(cell, direction, 2));
            return;
        }
        // A diagonal passes over the corner where four cells meet, so both cells beside it need a
        // floor too, or he would cut across a hole.
        if (direction.diagonal() && !(has_floor_between(moved(cell, {direction.columns, 0}), node, neighbour) &&
                                      has_floor_between(moved(cell, {0, direction.rows}), node, neighbour))) {
            return;
        }
        // Up to one step is simply walked; from there to two steps a tread is needed.
        if (!within_step(height(node), neighbour) && !has_tread_between(node, neighbour)) return;
        if (clear(position(node), position(neighbour))) add_walk(node, neighbour);
    }

    // A cell has no node when a kerb or a riser stands near its centre, though it can be walked across.
    void bridge_gap(int32_t node, Cell beyond) {
        const int32_t other = find_node(beyond, [&](int32_t candidate) {
            return within_step(height(node), candidate) && clear(position(node), position(candidate)) &&
                   has_ground_between(node, candidate);
        });
        if (other != no_node) add_walk(node, other);
    }

    // Takes the nearer cell first and looks one further when that has no floor to land on, as a
    // ledge may reach past the first cell.
    int32_t find_landing(int32_t node, Cell cell, Direction direction) const {
        for (int32_t steps = 1; steps <= max_drop_cells; ++steps) {
            const Cell target = moved(cell, direction, steps);
            const int32_t landing = find_node(target, [&](int32_t candidate) {
                const float fall = height(node) - height(candidate);
                return fall > step_ && fall <= max_drop_cm;
            });
            if (landing != no_node) return landing;
            // There is a floor about level with him here, so he would walk on and not fall past
            // it.
            if (level_neighbour(node, target) != no_node) break;
        }
        return no_node;
    }

    void link_drop(int32_t node, Cell cell, Direction direction) {
        const int32_t landing = find_landing(node, cell, direction);
        if (landing == no_node) return;
        const float top = height(node);
        const Vec3& foot = position(landing);

        const eng::CollisionHit floor = cast_vertically(foot, top + ray_slack_cm, foot.y - ray_slack_cm);
        // A ledge in the way is hit first: falling from 200 to a floor at 0 with a ledge at 120,
        // he would land on the ledge, so this drop is not linked.
        if (!floor.blocked() || std::abs(floor.point.y - foot.y) > landing_tolerance_cm) return;
        // Swept level at the upper height, as he has to get out over the edge before he falls.
        if (!clear(position(node), at_height(foot, top))) return;
        add_link(node, landing, NavLinkKind::drop);

        const float head = params_.stand_height;
        // The way back up exists only for low drops, and needs free space over the landing for his
        // head to rise. With a stand_height of 180 and a top of 50, the ray runs from 180 to 240
        // above the foot.
        if (top - foot.y <= max_climb_cm &&
            !cast_vertically(foot, foot.y + head, top + head + ray_slack_cm).blocked()) {
            add_link(landing, node, NavLinkKind::climb);
        }
    }

    // With eight floors a cell and eight directions a node has a few hundred links at most; any beyond what its count
    // holds would be dropped.
    void flatten_links() {
        for (size_t index = 0; index < links_.size(); ++index) {
            const std::span<const NavLink> links =
                std::span(links_[index]).first(std::min<size_t>(links_[index].size(), UINT16_MAX));
            NavNode& node = grid_.nodes_[index];
            node.first_link = static_cast<uint32_t>(grid_.links.size());
            node.link_count = static_cast<uint16_t>(links.size());
            // A node in the open has a walk link in all eight directions. Drops and climbs do not
            // count, so a node beside a ledge is an edge.
            node.edge = std::ranges::count(links, NavLinkKind::walk, &NavLink::kind) < std::ssize(directions);
            grid_.links.insert(grid_.links.end(), links.begin(), links.end());
        }
    }

    // Union-find over all links.
    void find_regions() {
        std::vector<uint32_t> parents(links_.size());
        std::iota(parents.begin(), parents.end(), 0U);
        const auto root_of = [&](uint32_t node) {
            while (parents[node] != node) {
                // Points each node it passes at its grandparent, which shortens the path for later
                // searches.
                node = parents[node] = parents[parents[node]];
            }
            return node;
        };
        for (uint32_t node = 0; node < links_.size(); ++node) {
            for (const NavLink& link : links_[node]) {
                const uint32_t root = root_of(node);
                // One-way links join regions as well, so two nodes in one region need not be
                // reachable from each other. When both roots are the same this changes nothing.
                parents[root] = root_of(link.node);
            }
        }

        for (uint32_t node = 0; node < links_.size(); ++node) {
            // The root holds the number for its whole region, and a negative one means it has none
            // yet. The first node met hands it out, even when the root comes later.
            int32_t& region = grid_.nodes_[root_of(node)].region;
            if (region < 0) {
                region = static_cast<int32_t>(grid_.regions.size());
                grid_.regions.emplace_back();
            }
            grid_.nodes_[node].region = region;
            std::vector<int32_t>& members = grid_.regions[region];
            members.push_back(static_cast<int32_t>(node));
            grid_.stats_.largest_region = std::max<uint64_t>(grid_.stats_.largest_region, members.size());
        }
    }

    NavGrid& grid_;
    const eng::CollisionWorld& world_;
    const brn::MoveParams& params_;
    const float step_;                         // the greatest difference in height that is simply walked
    std::vector<std::vector<NavLink>> links_;  // of each node, while they are being found
};

void NavGrid::build(const eng::CollisionWorld& world, const brn::MoveParams& params, const eng::Box& bounds,
                    uint64_t budget) {
    const double start = eng::now_seconds();
    *this = {};
    NavBuilder(*this, world, params).build(bounds, budget);
    // Set after the build, because emptying the grid above clears the stats as well.
    stats_.build_ms = (eng::now_seconds() - start) * 1000;
}

bool passage_clear(const eng::CollisionWorld& world, const brn::MoveParams& params, const Vec3& from, const Vec3& to) {
    constexpr float top_cm = 108;
    constexpr float clearance_cm = 1;

    // The box starts just above a step, so whatever can be stepped onto does not block. With a
    // step_height of 40 it spans 41 to 108 cm, centred at 74.5. A step_height of 107 or more would
    // leave it no height.
    const float bottom = params.step_height + clearance_cm;
    const Vec3 half_extents{params.radius + clearance_cm, (top_cm - bottom) / 2, params.radius + clearance_cm};
    const Vec3 to_centre{0, bottom + half_extents.y, 0};
    return !world.sweep_box(from + to_centre, to + to_centre, half_extents).blocked();
}

}  // namespace brns
