// Where bots can walk: a lattice of square cells over the map, with a node on every floor that a soldier fits on and
// links between the nodes. It is built once for a map; after that any thread may query it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "Data/Collision/CollisionWorld.h"
#include "Data/Movement/MoveParams.h"

namespace brns {

constexpr int32_t no_node = -1;
constexpr int32_t any_region = -1;
constexpr uint64_t nav_cell_budget = 250000;

enum class NavLinkKind : uint8_t {
    walk,   // made in pairs, one each way
    drop,   // down to a lower floor
    climb,  // back up a short drop, with a jump
};

struct NavLink {
    uint32_t node = 0;  // where it leads
    NavLinkKind kind = NavLinkKind::walk;
};

struct NavNode {
    eng::Vec3 position;  // on the floor, at the centre of its cell
    uint32_t first_link = 0;
    uint16_t link_count = 0;
    bool crouch_only = false;
    bool edge = false;  // beside a wall or a ledge
    // Nodes that links join, whichever way they run: some of a region may be reached only by falling.
    int32_t region = -1;
};

struct NavStats {
    float cell_size = 0;
    uint64_t cells = 0;
    uint64_t nodes = 0;
    uint64_t links = 0;
    uint64_t largest_region = 0;  // in nodes
    double build_ms = 0;
};

// Whether a soldier's body, from above the knee, can move straight from one floor point to another.
bool passage_clear(const eng::CollisionWorld& world, const brn::MoveParams& params, const eng::Vec3& from,
                   const eng::Vec3& to);

class NavGrid {
public:
    // Replaces the grid. Cells grow from 50 cm until about `budget` of them cover the bounds. The grid stays empty
    // when there are no triangles, or the bounds are invalid or too long and thin for the budget.
    void build(const eng::CollisionWorld& world, const brn::MoveParams& params, const eng::Box& bounds,
               uint64_t budget = nav_cell_budget);

    const NavStats& stats() const { return stats_; }
    const std::vector<NavNode>& nodes() const { return nodes_; }
    const NavNode& node(int32_t index) const { return nodes_[static_cast<size_t>(index)]; }
    std::span<const NavLink> links_of(int32_t index) const;
    // Null when no link leads from the one to the other.
    const NavLink* link_between(int32_t from, int32_t to) const;

    // The node that a soldier with his feet at this point stands on or over, or `no_node`.
    int32_t nearest_node(const eng::Vec3& point) const;

    // The nodes within a level circle and a height of the point, nearest first.
    std::vector<int32_t> nodes_near(const eng::Vec3& point, int32_t region, float radius, float max_dy,
                                    size_t max_count) const;

    // The cheapest path, both ends included. It prefers walking, upright, and away from walls and ledges.
    bool find_path(int32_t start, int32_t goal, std::vector<int32_t>& path) const;

    // Any node of the given node's region (of the first region for `no_node`). `state` must not be 0.
    int32_t random_node(uint64_t& state, int32_t index) const;

    // A byte for each node: 1 where links lead from `start`.
    std::vector<uint8_t> reachable_from(int32_t start) const;

    // For these two, `mask` comes from `reachable_from`; an empty one allows every node.
    // How far from the point a soldier must be allowed to be, to reach it at all; -1 when no node is near.
    float reach_distance(const eng::Vec3& point, std::span<const uint8_t> mask) const;
    int32_t nearest_reachable(const eng::Vec3& point, std::span<const uint8_t> mask, float radius) const;

private:
    friend class NavBuilder;

    struct Cell {
        int32_t column = 0;
        int32_t row = 0;
    };

    // The indices from `first` up to, but without, `end`.
    struct NodeRange {
        int32_t first = 0;
        int32_t end = 0;
    };

    bool has_node(int32_t index) const { return index >= 0 && static_cast<size_t>(index) < nodes_.size(); }
    // From the highest floor down; none for a cell outside the grid.
    NodeRange nodes_in(Cell cell) const;
    template <class Visit>
    void for_each_node_around(const eng::Vec3& point, float rings, Visit visit) const;

    NavStats stats_;
    float cell_size = 0;
    eng::Vec3 origin;
    int32_t width = 0;  // columns, along x
    int32_t depth = 0;  // rows, along z
    std::vector<NavNode> nodes_;
    std::vector<NavLink> links;
    std::vector<uint32_t> cell_start;  // each cell's first node, row by row, and then the node count
    std::vector<std::vector<int32_t>> regions;
};

}  // namespace brns
