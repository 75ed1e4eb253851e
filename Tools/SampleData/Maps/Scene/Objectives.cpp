// Fills a scene's world script.
#include "Tools/SampleData/Maps/Scene/Objectives.h"

#include "Data/Collision/CollisionWorld.h"
#include "Data/Movement/Movement.h"
#include "Data/Navigation/NavGrid.h"
#include "Engine/Math/Angles.h"

namespace sample::maps {
namespace {

// It lifts a spawn clear of the floor, and also sets how far below a candidate's feet the floor
// may lie in `is_open_ground`.
constexpr Vec3 spawn_lift{0, 5, 0};
constexpr size_t personal_spawn_count = 16;

// Fans every polygon of a colliding surface into triangles round its first corner, so a quad gives
// corners 0, 1, 2 and then 0, 2, 3. Each triangle gets its own three points; none are shared.
// Placed objects are not in this world, which is why `is_open_ground` looks at them separately.
eng::CollisionWorld collision_of(const Scene& scene) {
    std::vector<Vec3> points;
    std::vector<uint32_t> indices;
    for (const Surface& surface : scene.surfaces) {
        for (const Polygon& polygon : surface.polygons) {
            for (size_t corner = 2; surface.collides && corner < polygon.corners.size(); ++corner) {
                for (const size_t index : {size_t{0}, corner - 1, corner}) {
                    indices.push_back(static_cast<uint32_t>(points.size()));
                    points.push_back(polygon.corners[index].position);
                }
            }
        }
    }
    eng::CollisionWorld world;
    world.build(points, indices, {});
    return world;
}

// The ray runs from 95 cm above the feet to 5 cm below them, so it must hit a floor. The box of
// room spans 5 to 185 cm above the feet and therefore does not catch on that floor.
bool is_open_ground(const Scene& scene, const eng::CollisionWorld& world, const Vec3& feet) {
    constexpr Vec3 half_of_room{110, 90, 110};
    const Vec3 waist = feet + spawn_lift + Vec3{0, half_of_room.y, 0};
    // The collision world has only the faces of a solid. A box deep inside a large one may touch
    // none of them, so the waist is tested against the solids as well.
    const auto holds = [&](const Vec3& point) {
        return std::ranges::any_of(
            scene.solids, [&](const Solid& solid) { return solid.bounds.contains(point) && solid.contains(point); });
    };
    // Measured to the object's origin, not to its mesh: a colliding object keeps spawns 220 cm
    // away, whatever its size.
    const auto is_near = [&](const Placement& object) {
        return object.model->collides && eng::flat_distance(object.transform.row(3), feet) < 2 * half_of_room.x;
    };
    return world.raycast(waist, feet - spawn_lift).fraction < 1 && !world.box_blocked(waist, half_of_room) &&
           !holds(waist) && std::ranges::none_of(scene.objects, is_near);
}

Vec3 feet_of(const qv::ScriptSpawn& spawn) {
    return {spawn.x, spawn.y, spawn.z};
}

qv::ScriptSpawn spawn_at(const Vec3& feet, float angle) {
    return {"", feet.x, feet.y, feet.z, angle};
}

// Centimetres of free view at eye height, capped at 4000 when nothing is hit.
float sight_along(const eng::CollisionWorld& world, const Vec3& feet, float yaw) {
    constexpr float eye_cm = 164, sight_cm = 4000;
    const Vec3 eye = feet + Vec3{0, eye_cm, 0};
    return world.raycast(eye, eye + eng::ground_forward(yaw) * sight_cm).fraction * sight_cm;
}

// The least turn that gives the spawn something to look at.
void face_the_way_out(const eng::CollisionWorld& world, qv::ScriptSpawn& spawn) {
    // Any turn with this much view counts as equally good. The maximum is the first of equals and
    // the turns are listed from the smallest up, so with 900 cm ahead, 1500 at -15 and 3000 at 15
    // the scores are 900, 1300 and 1300, and -15 wins.
    constexpr float enough_cm = 1300;
    const auto openness = [&](float turn) {
        // The shortest of three glances counts, so a narrow gap between two walls does not pass
        // for a way out.
        const auto sight = [&](float glance) {
            return sight_along(world, feet_of(spawn), spawn.angle + turn + glance);
        };
        return std::min({sight(-8), sight(0), sight(8), enough_cm});
    };
    spawn.angle += std::ranges::max({0, -15, 15, -30, 30, -45, 45, -60, 60, -75, 75}, {}, openness);
}

struct View {
    float yaw = 0;      // of the longest line of sight
    bool lane = false;  // a wide lane of free floor runs along it
};

// Tries 24 headings and keeps the first of the longest. A box 200 cm wide is then swept 750 cm
// along that heading only, so a spot whose lane lies in another direction counts as having none.
View open_view(const eng::CollisionWorld& world, const Vec3& feet) {
    constexpr float lane_cm = 750, yaw_step = 15;
    constexpr Vec3 half_of_lane{100, 80, 100};
    float best_yaw = 0;
    float longest = 0;
    for (float yaw = 0; yaw < 360; yaw += yaw_step) {
        const float sight = sight_along(world, feet, yaw);
        if (sight > longest) best_yaw = yaw;
        longest = std::max(longest, sight);
    }
    // The swept box starts 20 cm above the feet, so low steps do not end a lane.
    const Vec3 waist = feet + Vec3{0, half_of_lane.y + 20, 0};
    const Vec3 lane_end = waist + eng::ground_forward(best_yaw) * lane_cm;
    return {best_yaw, world.sweep_box(waist, lane_end, half_of_lane).fraction >= 1};
}

struct PossibleSpawns {
    std::vector<qv::ScriptSpawn> with_lanes, without;
};

// Tests 37 by 37 points, both edges included, on the extent drawn in by 200 cm. All lie at height
// 0, so raised decks and roofs are not considered.
PossibleSpawns possible_spawns(const Scene& scene, const eng::CollisionWorld& world) {
    constexpr int steps = 36;
    const Area area = scene.ground.extent().grown(-200);
    PossibleSpawns spawns;
    for (int row = 0; row <= steps; ++row) {
        for (int column = 0; column <= steps; ++column) {
            const Vec3 feet{std::round(area.west + area.width() * column / steps), 0,
                            std::round(area.south + area.depth() * row / steps)};
            if (!is_open_ground(scene, world, feet)) continue;
            const View view = open_view(world, feet);
            (view.lane ? spawns.with_lanes : spawns.without).push_back(spawn_at(feet + spawn_lift, view.yaw));
        }
    }
    return spawns;
}

// The region of the bots' grid that a soldier put down there stands in; none off the grid.
int32_t region_at(const brns::NavGrid& grid, const eng::CollisionWorld& world, const Vec3& point) {
    // The point is dropped first because spawns hang a little above the floor.
    const int32_t node = grid.nearest_node(brn::drop_to_ground({}, world, point));
    return node == brns::no_node ? brns::any_region : grid.node(node).region;
}

// Spread over the open ground that the teams' spawns reach: a yard closed in by houses is open, and a trap. Places
// that look down a lane come first; the others only fill what they leave.
void scatter_personal_spawns(Scene& scene, const eng::CollisionWorld& world) {
    std::vector<qv::ScriptSpawn>& chosen = scene.script.personal_spawns;
    PossibleSpawns possible = possible_spawns(scene, world);
    // Only the first red spawn decides which region counts as reachable. Without red spawns every
    // open place stays a candidate.
    if (!scene.script.red_spawns.empty()) {
        brns::NavGrid grid;
        grid.build(world, {}, world.bounds());
        const int32_t home = region_at(grid, world, feet_of(scene.script.red_spawns.front()));
        const auto elsewhere = [&](const qv::ScriptSpawn& spawn) {
            return home == brns::any_region || region_at(grid, world, feet_of(spawn)) != home;
        };
        std::erase_if(possible.with_lanes, elsewhere);
        std::erase_if(possible.without, elsewhere);
    }
    // Distance to the closest spawn chosen so far. While none is chosen it is infinite for all
    // candidates, so the first in the list, nearest the south-west corner, opens the series.
    const auto elbow_room = [&](const qv::ScriptSpawn& candidate) {
        float nearest = INFINITY;
        for (const qv::ScriptSpawn& other : chosen) {
            nearest = std::min(nearest, eng::distance(feet_of(candidate), feet_of(other)));
        }
        return nearest;
    };
    for (const std::vector<qv::ScriptSpawn>* list : {&possible.with_lanes, &possible.without}) {
        // Counts what is already chosen: with 10 places on lanes and 40 without, the first pass
        // stops at 10 and the second adds 6. An empty list leaves nothing wanted, so `max_element`
        // is not dereferenced on it.
        const size_t wanted = std::min(personal_spawn_count, chosen.size() + list->size());
        while (chosen.size() < wanted) {
            // A chosen place stays in its list, but its elbow room is now 0, so any other place
            // beats it.
            chosen.push_back(*std::ranges::max_element(*list, {}, elbow_room));
        }
    }
}

// A zone round the site's centre.
// A mission object at the site's centre.
qv::ScriptMissionObject object_at(const Site& site, std::string type, std::string file) {
    const Vec3 centre = site.to_world({});
    return {std::move(type), std::move(file), "", centre.x, centre.y, centre.z};
}

qv::ScriptZone zone_at(const Site& site, std::string name, float radius) {
    const Vec3 centre = site.to_world({});
    return {std::move(name), centre.x, centre.y, centre.z, radius};
}

}  // namespace

// Red gets the site as it stands and blue the one turned half round.
std::array<Half, 2> halves_of(const Site& site) {
    const auto [first, second] = site.halves();
    return {Half{first, Team::red}, Half{second, Team::blue}};
}

std::vector<qv::ScriptSpawn>& spawns_of(Scene& scene, Team team) {
    return team == Team::red ? scene.script.red_spawns : scene.script.blue_spawns;
}

// The lift is given in the site's space, so a scaled site scales it too.
void spawn(const Site& site, std::vector<qv::ScriptSpawn>& list) {
    list.push_back(spawn_at(site.to_world(spawn_lift), site.yaw()));
}

void spawn_rows(const Site& site, std::vector<qv::ScriptSpawn>& list) {
    for (const float z : {0.0f, -130.0f}) {
        for (const float x : {-180.0f, -60.0f, 60.0f, 180.0f}) {
            spawn(site.at(x, z), list);
        }
    }
}

void team_spawns(const Site& site, Team team) {
    spawn_rows(site, spawns_of(site.scene(), team));
}

void bomb_site(const Site& site) {
    site.scene().script.mission_objects.push_back(object_at(site, "bomb", "bomb_site"));
}

void mission_item(const Site& site) {
    site.scene().script.mission_objects.push_back(object_at(site, "item", "sample_case"));
}

void team_zone(const Site& site, Team team, float radius) {
    site.scene().script.evacuations.push_back(zone_at(site, team == Team::red ? "Red" : "Blue", radius));
}

void capture_point(const Site& site, const std::string& location, float radius) {
    site.scene().script.watermark_zones.push_back(zone_at(site, location, radius));
}

// Needs `Scene::finish` to have run, since that adds the ground's colliding surface; before it,
// the rays that look for a level floor would find none. Personal spawns that a map set itself are
// kept as they are, neither turned nor added to.
void settle_spawns(Scene& scene) {
    const eng::CollisionWorld world = collision_of(scene);
    for (const Team team : {Team::red, Team::blue}) {
        for (qv::ScriptSpawn& spawn : spawns_of(scene, team)) {
            face_the_way_out(world, spawn);
        }
    }
    if (scene.script.personal_spawns.empty()) scatter_personal_spawns(scene, world);
}

}  // namespace sample::maps
