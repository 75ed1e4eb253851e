// Which modes a map suits, and the cannons.
#include <gtest/gtest.h>

#include "Common/Rules/Cannons.h"
#include "Common/Rules/MapCaps.h"
#include "Data/Maps/Map.h"
#include "Engine/Math/Angles.h"

namespace brn {
namespace {

// Checks which modes a map's contents allow, and how a map's cannons aim, throw and hurt. The map
// tests build small qv::Map values in place and pass them through map_caps, whose result decides
// both the modes and the mission kind. suited_modes tries each number from 0 up to and including
// game_mode_count and joins the codes with spaces, so an expected string fixes the order of the
// modes as well as the set.
std::string suited_modes(const qv::Map& map) {
    std::string codes;
    for (uint8_t number = 0; number <= game_mode_count; ++number) {
        const GameMode mode{number};
        if (map_suits_mode(mode, map_caps(map))) codes += std::string(codes.empty() ? "" : " ") + mode_info(mode).code;
    }
    return codes;
}

TEST(MapCaps, AMapSuitsTheModesThatItHasTheThingsFor) {
    EXPECT_EQ(suited_modes({.objective_type = "Destory", .mission_objects = {{"BOMB"}}}), "TB TDM SB CTC CPT TRN TS");
    EXPECT_EQ(suited_modes({.objective_type = "destroy"}), "TDM SB CTC CPT TRN TS");
    EXPECT_EQ(suited_modes({.name = "artcenter", .objective_type = "occupy"}), "TDM SB SNP CTC CPT TRN TS OCC");
    EXPECT_EQ(suited_modes({.objective_type = "pirateship"}), "TRN PIR");
    // This row and the next differ only in a human spawn, and that alone moves the map from HOR to
    // HR2.
    EXPECT_EQ(suited_modes({.name = "villagehorror", .zombie_spawns = {{}}}), "HOR");
    EXPECT_EQ(suited_modes({.name = "villagehorror", .zombie_spawns = {{}}, .human_spawns = {{}}}), "HR2");
}

TEST(MapCaps, AMissionNeedsItsTargetsAndSpawns) {
    const qv::MapSpawn red{qv::SpawnTeam::red}, blue{qv::SpawnTeam::blue};
    const qv::MapMissionObject briefcase{"item", "case.oqv"}, console{"item", "obj/SiloLCD.oqv"};
    // Rows of one objective type differ in a single thing. Both objects are of type "item", so it
    // is the model that makes a takeback; an escape needs a red spawn, and a dual needs both
    // sides.
    const std::pair<qv::Map, MissionKind> cases[] = {
        {{.objective_type = "takeback", .spawns = {red}, .mission_objects = {briefcase}}, MissionKind::takeback},
        {{.objective_type = "takeback", .spawns = {red}, .mission_objects = {console}}, MissionKind::none},
        {{.objective_type = "escape", .spawns = {red}}, MissionKind::escape},
        {{.objective_type = "escape", .spawns = {blue}}, MissionKind::none},
        {{.objective_type = "dual", .spawns = {red, blue}, .mission_objects = {briefcase}}, MissionKind::dual},
        {{.objective_type = "dual", .spawns = {red}, .mission_objects = {briefcase}}, MissionKind::none},
    };
    for (const auto& each : cases)
        EXPECT_EQ(map_caps(each.first).mission, each.second) << "case " << &each - cases;
}

TEST(Cannons, TurnAQuarterToEitherSideAndTiltWithinLimits) {
    using eng::direction_from_angles;
    const Cannon& cannon = map_cannons("pirateship")[1];  // faces yaw 90
    // Only the direction of the aim counts, so a length of 5 changes nothing. Yaw -30 is 120
    // degrees from 90 and stops at 0, tilt stops at -25 and 80, and a zero vector falls back to
    // the cannon's facing.
    const std::pair<eng::Vec3, eng::Vec3> cases[] = {
        {direction_from_angles(60, 10) * 5, direction_from_angles(60, 10)},
        {direction_from_angles(-30, 10), direction_from_angles(0, 10)},
        {direction_from_angles(90, -60), direction_from_angles(90, -25)},
        {{0, 1, 0}, direction_from_angles(90, 80)},
        {{}, cannon.facing},
    };
    for (const auto& each : cases) {
        EXPECT_LT(eng::distance(clamp_cannon_aim(cannon, each.first), each.second), 1e-4f) << "case " << &each - cases;
    }
    // Straight back is equally far from both yaw limits, so either end is right and the sign of z
    // is left open.
    EXPECT_NEAR(std::abs(clamp_cannon_aim(cannon, -cannon.facing).z), 1, 1e-5f);
}

TEST(Cannons, BallsFallAndHurtLessFurtherOut) {
    // After 2 seconds x is 1 + 10 * 2 = 21, and y has dropped by 800, which is half of 400 times 2
    // squared.
    EXPECT_EQ(throw_arc_point({1, 2, 3}, {10, 0, 0}, 2), (eng::Vec3{21, -798, 3}));
    // Damage is full up to 37.5 and gone just past 300. Halfway between, at 168.75, the mean of 75
    // and 20 is 47.5, which comes out as 48.
    const std::pair<float, int> cases[] = {{0, 75}, {37.5f, 75}, {168.75f, 48}, {300, 20}, {300.1f, 0}};
    for (const auto& [distance, damage] : cases)
        EXPECT_EQ(burst_damage(distance), damage) << distance;
}

}  // namespace
}  // namespace brn
