// Bots finding their way: the grid on built floors, and whole walks over the sample maps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Data/Maps/MapCatalog.h"
#include "Data/Movement/Movement.h"
#include "Data/Navigation/PathFollower.h"

namespace {

using brns::NavGrid;
using brns::no_node;
using eng::Vec3;

struct Floor {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;

    // A level rectangle facing up.
    void add(float x0, float z0, float x1, float z1, float y = 0) {
        const auto first = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {{x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}});
        for (uint32_t i : {0U, 1U, 2U, 0U, 2U, 3U}) {
            indices.push_back(first + i);
        }
    }
    eng::CollisionWorld world() const {
        eng::CollisionWorld made;
        made.build(vertices, indices);
        return made;
    }
};

TEST(NavGrid, LongThinBoundsLeaveTheGridEmpty) {
    struct Case {
        float far_x;
        bool built;
    };
    for (const Case c :
         {Case{2000, true}, Case{1e6f, true}, Case{1e12f, false}, Case{1e18f, false}, Case{INFINITY, false}}) {
        Floor floor;
        floor.add(0, 0, 1000, 1000);
        eng::CollisionWorld world = floor.world();
        // One far point, such as a pack map may hold, stretches the bounds.
        eng::Box bounds = world.bounds();
        bounds.add({c.far_x, 0, 500});
        NavGrid grid;
        grid.build(world, {}, bounds);
        EXPECT_EQ(!grid.nodes().empty(), c.built) << c.far_x;
        EXPECT_LE(grid.stats().cells, 4 * brns::nav_cell_budget) << c.far_x;
    }
    // However large the budget, cells and nodes stay countable in 32 bits.
    Floor floor;
    floor.add(0, 0, 1000, 1000);
    NavGrid grid;
    grid.build(floor.world(), {}, eng::Box{{0, 0, 0}, {1e9f, 0, 1e9f}}, uint64_t{1} << 60);
    EXPECT_TRUE(grid.nodes().empty());
    EXPECT_EQ(grid.stats().cells, 0U);
}

TEST(NavGrid, FarAndBrokenPointsFindNoNode) {
    Floor floor;
    floor.add(-500, -500, 500, 500);
    const eng::CollisionWorld world = floor.world();
    NavGrid grid;
    grid.build(world, {}, world.bounds());
    ASSERT_FALSE(grid.nodes().empty());
    EXPECT_NE(grid.nearest_node({0, 0.25f, 0}), no_node);
    for (const Vec3 point : {Vec3{NAN, 0, 0}, Vec3{0, 0, INFINITY}, Vec3{1e30f, 0, 0}, Vec3{-3e9f, 0, 3e9f}}) {
        EXPECT_EQ(grid.nearest_node(point), no_node) << point.x << " " << point.z;
        EXPECT_TRUE(grid.nodes_near(point, brns::any_region, 100, 100, 8).empty()) << point.x << " " << point.z;
    }
    // A radius too large to count in cells reaches every node, and one that is not a number reaches none.
    EXPECT_EQ(grid.nodes_near({0, 0, 0}, brns::any_region, 1e30f, 100, 1u << 30).size(), grid.nodes().size());
    EXPECT_EQ(grid.nodes_near({0, 0, 0}, brns::any_region, INFINITY, 100, 4).size(), 4U);
    EXPECT_TRUE(grid.nodes_near({0, 0, 0}, brns::any_region, NAN, 100, 4).empty());
}

TEST(NavGrid, FindsPathsLongerThanFloatsCountExactly) {
    // A corridor 60000 cm long that turns back on itself, so that the costs pass far beyond 32768.
    Floor floor;
    floor.add(0, 0, 30000, 200);
    floor.add(29800, 200, 30000, 600);
    floor.add(0, 600, 30000, 800);
    const eng::CollisionWorld world = floor.world();
    NavGrid grid;
    grid.build(world, {}, world.bounds());
    const int32_t start = grid.nearest_node({100, 0.25f, 100});
    const int32_t goal = grid.nearest_node({100, 0.25f, 700});
    ASSERT_NE(start, no_node);
    ASSERT_NE(goal, no_node);
    std::vector<int32_t> path;
    ASSERT_TRUE(grid.find_path(start, goal, path));
    EXPECT_EQ(path.front(), start);
    EXPECT_EQ(path.back(), goal);
    float length = 0;
    for (size_t i = 1; i < path.size(); ++i) {
        ASSERT_NE(grid.link_between(path[i - 1], path[i]), nullptr);
        length += distance(grid.node(path[i - 1]).position, grid.node(path[i]).position);
    }
    EXPECT_GT(length, 59000);
    EXPECT_LT(length, 64000);
    // The other way, and to a place that no link reaches.
    EXPECT_TRUE(grid.find_path(goal, start, path));
    EXPECT_FALSE(grid.find_path(start, no_node, path));
    EXPECT_TRUE(path.empty());
}

const char* const sample_maps[] = {"missile",    "crossroad", "nervegas", "train",          "satellite",
                                   "killhouse",  "basecamp",  "silo",     "nervegashorror", "villagehorror",
                                   "pirateship", "nuclear",   "snowcamp"};

struct Walk {
    bool arrived = false;
    float left_cm = 0;    // from the grid's node nearest the place
    float missed_cm = 0;  // from the place itself
    float below_cm = 0;   // under the place, so that a walk below a deck does not count
    float seconds = 0;
};

// Sends a soldier along the grid's path from one place to another, as a bot goes, and says where he ended.
Walk walk(const NavGrid& grid, const eng::CollisionWorld& world, const Vec3& from, const Vec3& to) {
    const brn::MoveParams params;
    brn::MoveState state;
    state.position = brn::drop_to_ground(params, world, from);
    brn::move_soldier(state, {}, 1.0f / 64, params, world);
    const int32_t start = grid.nearest_node(state.position);
    if (start == no_node) return {};
    const std::vector<uint8_t> reachable = grid.reachable_from(start);
    const int32_t goal = grid.nearest_reachable(to, reachable, 300);
    std::vector<int32_t> path;
    if (goal == no_node || !grid.find_path(start, goal, path)) return {};

    brns::PathFollower follower;
    follower.set_path(path);
    Walk result;
    brn::MoveInput input;
    for (int step = 0; step < 64 * 120; ++step) {
        if (!follower.follow(grid, world, params, state, input, true)) break;
        brn::move_soldier(state, input, 1.0f / 64, params, world);
        result.seconds += 1.0f / 64;
    }
    result.left_cm = flat_distance(state.position, grid.node(goal).position);
    result.missed_cm = flat_distance(state.position, to);
    result.below_cm = to.y - state.position.y;
    result.arrived = follower.done() && result.left_cm < 100;
    return result;
}

TEST(SampleMapWalks, ASoldierReachesTheOtherTeamAndEveryObjective) {
    qv1::data::AssetManager assets;
    ASSERT_TRUE(assets.set_client_folder(BRANNOCH_SAMPLE_DATA));
    for (const char* name : sample_maps) {
        SCOPED_TRACE(name);
        const std::optional<qv::Map> map = qv::load_map(assets, name, qv::MapParts::server);
        ASSERT_TRUE(map);
        eng::CollisionWorld world;
        world.build(map->collision_vertices, map->collision_indices, map->collision_surfaces);
        NavGrid grid;
        grid.build(world, {}, world.bounds());
        ASSERT_FALSE(grid.nodes().empty());

        const auto first_of = [&](qv::SpawnTeam team) {
            return std::ranges::find(map->spawns, team, &qv::MapSpawn::team)->position;
        };
        const Vec3 red = first_of(qv::SpawnTeam::red);
        // Every spawn stands in one region, so that nobody starts where the others cannot reach.
        const auto region_at = [&](const Vec3& place) {
            const int32_t node = grid.nearest_node(brn::drop_to_ground({}, world, place));
            return node == no_node ? no_node : grid.node(node).region;
        };
        for (const qv::MapSpawn& spawn : map->spawns) {
            EXPECT_EQ(region_at(spawn.position), region_at(red)) << spawn.position.x << " " << spawn.position.z;
        }
        std::vector<std::pair<std::string, Vec3>> goals;
        goals.emplace_back("blue spawn", first_of(qv::SpawnTeam::blue));
        for (const auto& object : map->mission_objects) {
            goals.emplace_back("mission object " + object.type, object.position);
        }
        for (const auto& zone : map->evacuations) {
            goals.emplace_back("evacuation", zone.position);
        }
        for (const auto& zone : map->watermark_zones) {
            goals.emplace_back("water mark " + zone.location, zone.position);
        }
        for (const Vec3& place : map->npc_spawns) {
            goals.emplace_back("heal station or treasure", place);
        }
        for (const auto& [what, where] : goals) {
            // An objective lies on the floor with room to fight around it.
            const Vec3 floor = brn::drop_to_ground({}, world, where);
            if (what != "blue spawn") {
                EXPECT_LT(std::abs(where.y - floor.y), 10) << what;
                EXPECT_FALSE(world.box_blocked(floor + Vec3{0, 100, 0}, {180, 80, 180})) << what;
            }
            const Walk done = walk(grid, world, red, where);
            EXPECT_TRUE(done.arrived) << what << ": " << done.left_cm << " cm short after " << done.seconds << " s";
            // The grid's node for a place is the one the server sends bots to and measures an item's reach from.
            EXPECT_LT(done.missed_cm, 100) << what;
            EXPECT_LT(std::abs(done.below_cm), 100) << what << " is on another floor";
        }
    }
}

}  // namespace
