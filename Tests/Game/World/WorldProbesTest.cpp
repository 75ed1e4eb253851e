/*
 * Checks the helpers that put the player, his view and sample effects into chosen situations,
 * along with a few free functions for visible water, lamp colours and lines of sight. The fixture
 * tests share one box-shaped room and call the probes on a plain world state, then read the
 * outcome back from that state or from the fake hooks. Expected positions follow from the walls
 * standing 400 cm from the middle. Yaw 0 looks along +z and positive pitch looks up. Several tests
 * build on what earlier calls within them left in the world, so their steps keep their order.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "Common/Rules/Weapons.h"
#include "Data/Collision/CollisionWorld.h"
#include "Data/Maps/Map.h"
#include "Game/Render/LevelDraw.h"
#include "Game/World/OwnMovement.h"
#include "Game/World/ThrownObjects.h"
#include "Game/World/WorldLights.h"
#include "Game/World/WorldProbes.h"
#include "Game/World/WorldState.h"
#include "Tests/Game/World/FakeHooks.h"

namespace {

using namespace brn;

// A closed room, 800 cm square and 400 cm high, its floor at 0.
class WorldProbesTest : public testing::Test {
protected:
    // The members are already constructed when this body runs, so the mover and the probes were
    // handed the room and the map while both were still empty. The single glow hangs over the
    // middle of the floor, which makes 0 the one valid glow index.
    WorldProbesTest() {
        const float h = 400;
        const float w = 400;
        const eng::Vec3 corners[8] = {{-w, 0, -w}, {w, 0, -w}, {w, 0, w}, {-w, 0, w},
                                      {-w, h, -w}, {w, h, -w}, {w, h, w}, {-w, h, w}};
        std::vector<eng::Vec3> vertices(std::begin(corners), std::end(corners));
        // The corners of each face run so that its normal, by the right-hand rule, points out of
        // the room. A face added here should keep to that order.
        const uint32_t faces[6][4] = {{0, 1, 2, 3}, {4, 7, 6, 5}, {0, 4, 5, 1},
                                      {1, 5, 6, 2}, {2, 6, 7, 3}, {3, 7, 4, 0}};
        std::vector<uint32_t> indices;
        // Splits each four-cornered face along its first diagonal into two triangles: 6 faces give
        // 12 triangles, or 36 indices.
        for (const auto& face : faces)
            indices.insert(indices.end(), {face[0], face[1], face[2], face[0], face[2], face[3]});
        room.build(vertices, indices);
        world.own_id = 1;
        world.own.own_alive = true;
        map.blended_centres = {{0, 300, 0}};
    }

    WorldState world;
    qv::Map map;
    eng::CollisionWorld room;
    // Members are initialised in the order they are declared, so these pointers must stay below
    // what they point at and above the mover and the probes that take them.
    const qv::Map* level = &map;
    const eng::CollisionWorld* collision = &room;
    OwnMovement mover{world, level, collision};
    test::FakeHooks hooks;
    WorldProbes probes{world, mover, hooks, level, collision};
};

TEST_F(WorldProbesTest, StandingByAGlowKeepsOffTheWallAndFacesIt) {
    EXPECT_FALSE(probes.stand_by_glow(1));
    ASSERT_TRUE(probes.stand_by_glow(0));
    const eng::Vec3 feet = world.own.own_state.position;
    const float from_glow = std::hypot(feet.x, feet.z);
    EXPECT_NEAR(from_glow, 400 - 40, 2) << "the wall is 400 cm off in every direction";
    EXPECT_NEAR(feet.y, 0, 1) << "on the floor";
    EXPECT_EQ(world.own.own_state.velocity, eng::Vec3{});
    // The view direction on the ground is (sin yaw, cos yaw). Its dot product with the feet's
    // offset from the middle is negative when he looks back inwards, hence the minus sign in the
    // check.
    const float yaw = world.own.yaw * 3.14159265f / 180;
    EXPECT_GT(-(feet.x * std::sin(yaw) + feet.z * std::cos(yaw)), 0) << "facing back towards the glow";
}

TEST_F(WorldProbesTest, AModeObjectIsFacedFromTheFirstClearSpot) {
    EXPECT_FALSE(probes.stand_by_mode_object(ModeObjectKind::bomb_site));
    proto::ModeObject site;
    site.kind = ModeObjectKind::bomb_site;
    site.position = {200, 0, 0};
    world.mode.state.objects.push_back(site);
    ASSERT_TRUE(probes.stand_by_mode_object(ModeObjectKind::bomb_site));
    // Straight along z the spot would be at z = 450 or -450, beyond the walls. On this diagonal
    // each axis moves by 450 / 1.414 = 318, giving x = 200 - 318 = -118 and z = -318, which is
    // inside.
    const eng::Vec3 diagonal = eng::Vec3{-1, 0, -1} * (450 / std::sqrt(2.0f));
    EXPECT_NEAR(eng::length(world.own.own_state.position - (site.position + diagonal)), 0, 1)
        << "the first heading, in steps of 45 degrees, whose spot 450 cm off is inside the room";
}

TEST_F(WorldProbesTest, ATestThrowNeedsAThrowableOfThatKindWithAModel) {
    probes.has_carried_model = [](uint16_t) { return false; };
    EXPECT_FALSE(probes.test_throw(GrenadeKind::explosive));
    probes.has_carried_model = [](uint16_t) { return true; };
    EXPECT_FALSE(probes.test_throw(GrenadeKind::none)) << "no throwable is of no kind";
    world.camera.eye = {0, 150, 0};
    ASSERT_TRUE(probes.test_throw(GrenadeKind::explosive));
    ASSERT_EQ(world.effects.grenades.size(), 1u);
    const Grenade& grenade = world.effects.grenades[0];
    // The throw starts 55 cm ahead of the camera's eye, not at the player's feet, and leaves at
    // 700 forwards and 200 upwards.
    EXPECT_EQ(grenade.position, (eng::Vec3{0, 150, 55}));
    EXPECT_EQ(grenade.velocity, (eng::Vec3{0, 200, 700}));
    EXPECT_EQ(weapon_def(grenade.weapon)->grenade, GrenadeKind::explosive);
}

TEST_F(WorldProbesTest, BloodGoesShortOfTheWallAheadAndTheSampleReportsFillTheHud) {
    world.camera.eye = {0, 150, 0};
    ASSERT_TRUE(probes.test_blood());
    ASSERT_EQ(hooks.blood_points.size(), 1u);
    EXPECT_NEAR(hooks.blood_points[0].z, 400 - 90, 1);

    // The report names a killer from the opposite side, so the player's side has to be set before
    // it is made.
    world.own.side = Side::red;
    probes.sample_death_report(12);
    const DeathReport& report = world.round.death_report;
    EXPECT_EQ(report.killer, 0xFFFFFFF0u);
    EXPECT_EQ(report.killer_side, Side::blue);
    EXPECT_EQ(report.taken.damage, 104u);
    EXPECT_EQ(report.given.hits, 2u);
    EXPECT_FALSE(world.own.own_alive);
    EXPECT_EQ(world.own.death_time, 12);

    probes.sample_round_win(13);
    EXPECT_EQ(world.round.round_result, 0);
    EXPECT_EQ(world.round.red_score, 3);
    EXPECT_EQ(world.round.blue_score, 1);
    EXPECT_EQ(world.round.banner_time, 13);
}

TEST_F(WorldProbesTest, FacingTheSunLooksAsCloseToItAsThePitchAllowsAndWalksUpToTheWall) {
    // This is the way the light travels, so the sun itself stands the opposite way, towards +z and
    // 45 degrees up. Facing it therefore means yaw 0.
    world.light.sun_dir = eng::normalize({0, -1, -1});
    // The spawn place is 50 cm above the floor; the check for y = 0 below shows that he is set
    // down on it.
    hooks.spawn_place = {0, 50, 0};
    probes.face_sun(0, 90, 100, true);
    EXPECT_NEAR(world.own.yaw, 0, 1e-3f);
    EXPECT_NEAR(world.own.pitch, 30, 1e-3f) << "the sun stands 45 degrees up; the search stops at 30";
    EXPECT_NEAR(world.own.own_state.position.z, 300, 1) << "100 cm short of the wall ahead";
    EXPECT_NEAR(world.own.own_state.position.y, 0, 1);
    EXPECT_EQ(world.own.prev_state.position, world.own.own_state.position);

    probes.face_away_from_sun();
    // Yaw 180 and -180 are the same heading, so either sign passes.
    EXPECT_NEAR(std::fabs(world.own.yaw), 180, 1e-3f) << "along the sun's travel";
    EXPECT_EQ(world.own.pitch, -62);
    EXPECT_TRUE(world.third_person);
}

TEST_F(WorldProbesTest, AFlashBangIsThrownTheFirstWayRoundInWhichItWouldBurstInSight) {
    probes.has_carried_model = [](uint16_t) { return true; };
    const WeaponDef* flash = nullptr;
    for (const WeaponDef& weapon : base_weapons()) {
        if (weapon.weapon_class == WeaponClass::throwing && weapon.grenade == GrenadeKind::flash) flash = &weapon;
    }
    ASSERT_TRUE(flash);
    const struct {
        float z;
        bool turned;
    } cases[] = {
        {-300, false},  // 700 cm free ahead: thrown where he was sent
        {300, true},    // 100 cm from the wall, from which it would come back behind him
    };
    for (const auto& [z, turned] : cases) {
        world.own.own_state.position = {0, 0, z};
        world.camera.eye = {0, 164, z};
        probes.face_flash_throw(0, -18);
        EXPECT_EQ(world.own.pitch, -18);
        // The remainder maps a full turn to 0, so a yaw of 360 does not count as having turned.
        EXPECT_EQ(std::remainder(world.own.yaw, 360.0f) != 0, turned) << z;

        // The throw is made from the camera, so the camera has to take over the angles just
        // chosen.
        world.camera.yaw = world.own.yaw;
        world.camera.pitch = world.own.pitch;
        // The cases share one world; without this, at(0) would be the grenade of the case before.
        world.effects.grenades.clear();
        ASSERT_TRUE(probes.test_throw(GrenadeKind::flash));
        const eng::Vec3 burst = burst_point(world.effects.grenades.at(0), collision);
        // A blinding time above 0 shows that the burst point, worked out with the room's walls,
        // affects an eye looking the way he was turned.
        EXPECT_GT(flash_blind_seconds(world.camera.eye, world.own.yaw, -18, burst, flash->blast_radius, collision), 0)
            << z;
    }
}

TEST_F(WorldProbesTest, AimingAtAPointOfASoldierAndTheDamageShownOverHim) {
    world.camera.eye = {0, 100, 0};
    EXPECT_FALSE(probes.aim_at_soldier(2, 0, 0.5f, 0)) << "nobody there";
    WorldSoldier& target = world.soldier(2);
    target.alive = true;
    target.position = {0, 0, 300};
    world.own.kick_pitch = 3;
    ASSERT_TRUE(probes.aim_at_soldier(2, 100, 0, 0));
    // The point is 100 cm to the side of a soldier 300 cm ahead and 100 cm below the eye: yaw is
    // about 18.4 degrees and pitch about -17.6.
    EXPECT_NEAR(world.own.yaw, std::atan2(100.0f, 300.0f) * 180 / 3.14159265f, 1e-3f) << "his side axis is +x";
    EXPECT_NEAR(world.own.pitch, std::atan2(-100.0f, std::hypot(100.0f, 300.0f)) * 180 / 3.14159265f, 1e-3f);
    EXPECT_EQ(world.own.kick_pitch, 0);
    // A hidden soldier can no longer be aimed at, yet he can still be described.
    target.hidden = true;
    EXPECT_FALSE(probes.aim_at_soldier(2, 0, 0.5f, 0));
    EXPECT_EQ(probes.describe_soldier(2).rfind("alive and hidden, 300 cm off", 0), 0u) << probes.describe_soldier(2);

    EXPECT_EQ(probes.damage_text(2, 10), "");
    DamageMarks& marks = world.round.damage_numbers[2];
    // At time 10 the marks are 3.5, 2 and 0.5 seconds old, so the 30 drops out and 25 + 12 = 37
    // remains.
    marks.marks = {{30, false, 6.5}, {25, true, 8}, {12, false, 9.5}};
    EXPECT_EQ(probes.damage_text(2, 10), "25 12 = 37") << "older than three seconds is gone";
}

// The room's walls stand 400 cm from its middle; yaw 90 faces +x.
TEST_F(WorldProbesTest, AWatcherStepsNearASoldierOnHisSideOfTheWalls) {
    struct Case {
        const char* name;
        eng::Vec3 soldier;
        float distance;
        eng::Vec3 expected;
    };
    // His yaw of 15 plus the 75 asked for gives heading 90, towards +x. The mirrored heading is 15
    // - 75 = -60, which moves 650 * sin 60 = 563 cm towards -x and 650 * cos 60 = 325 cm towards
    // +z. In the last case, stopping 65 cm short of the wall at x = 335 would leave just 35 cm
    // between the two.
    const float turned = 650 * std::sin(60 * 3.14159265f / 180);
    const Case cases[] = {
        {"in the open, where asked", {0, 0, 0}, 300, {300, 0, 0}},
        {"short of a wall that leaves room", {0, 0, 0}, 650, {400 - 65, 0, 0}},
        // The wall is 100 cm behind the asked spot's way: going the least way out would stand him outside the room.
        {"the mirrored way past a wall too near", {300, 0, 0}, 650, {300 - turned, 0, 325}},
    };
    WorldSoldier& target = world.soldier(2);
    target.alive = true;
    target.yaw = 15;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target.position = c.soldier;
        // Puts him back in a corner, so that no case passes on the position left by the one
        // before.
        world.own.own_state.position = {-200, 0, -200};
        ASSERT_TRUE(probes.step_near_soldier(c.distance, 75));
        const eng::Vec3 feet = world.own.own_state.position;
        EXPECT_NEAR(feet.x, c.expected.x, 1);
        EXPECT_NEAR(feet.z, c.expected.z, 1);
        EXPECT_NEAR(feet.y, 0, 1) << "on the floor";
        // The call is given no soldier's id; it settles on the one made alive above and records
        // him here.
        EXPECT_EQ(world.observed, 2u);
        const eng::Vec3 to = c.soldier - feet;
        const float facing = std::atan2(to.x, to.z) * 180 / 3.14159265f;
        EXPECT_NEAR(std::remainder(world.own.yaw - facing, 360.0f), 0, 0.5f) << "facing him";
    }
}

}  // namespace

namespace {

using namespace brn;

// Only water that is drawn counts: not a clear surface, nor a part that is not water.
TEST(WorldProbesWater, OnlyTheWaterThatIsDrawnIsLookedFor) {
    TextureEntry seen;
    TextureEntry clear;
    clear.transparent = true;
    // The part keeps a pointer to its texture, so both entries must outlive the list. The sizes
    // differ so that the box returned tells which part it came from, and the two to be refused are
    // the largest.
    const auto part = [](const TextureEntry* picture, bool water, float size) {
        LevelPart made;
        made.surface.texture = picture;
        made.surface.water = water;
        made.index_count = 3;
        made.bounds = {{0, 0, 0}, {size, 10, size}};
        return made;
    };
    const std::vector<LevelPart> parts = {part(&clear, true, 9000), part(&seen, false, 8000), part(&seen, true, 300)};
    const std::vector<eng::Box> water = shown_water_areas(parts);
    ASSERT_EQ(water.size(), 1u);
    EXPECT_EQ(water[0].max.x, 300);
}

TEST(WorldLights, LampsShineInTheirColourAtFullStrengthAndWhiteOnesWarm) {
    // A colour is scaled until its strongest channel is 1: 0x80 and 0x40 are 128 and 64, which
    // become 1 and 0.5. Black has no strongest channel to divide by and gets the same warm tint as
    // white. The casts are needed because these values do not fit a signed 32-bit integer.
    const std::pair<int32_t, eng::Vec3> cases[] = {
        {static_cast<int32_t>(0xFFFF0000), {1, 0, 0}},
        {static_cast<int32_t>(0xFF804000), {1, 0.5f, 0}},
        {-1, {1, 0.93f, 0.78f}},
        {0, {1, 0.93f, 0.78f}},
    };
    for (const auto& [argb, colour] : cases) {
        const eng::Vec3 got = lamp_colour(argb);
        EXPECT_NEAR(got.x, colour.x, 1e-6f) << argb;
        EXPECT_NEAR(got.y, colour.y, 1e-6f) << argb;
        EXPECT_NEAR(got.z, colour.z, 1e-6f) << argb;
    }
}

TEST_F(WorldProbesTest, APointIsSeenWhenNothingStandsBeforeItOrItIsBesideTheEye) {
    const eng::Vec3 eye{0, 150, 0};
    EXPECT_TRUE(point_visible(collision, eye, {0, 150, 399}));
    EXPECT_FALSE(point_visible(collision, eye, {0, 150, 500})) << "behind the wall";
    // The wall at z = 400 lies between the two points, but they are only 30 cm apart, so it does
    // not count.
    EXPECT_TRUE(point_visible(collision, {0, 150, 390}, {0, 150, 420})) << "within 40 cm of the eye";
}

}  // namespace
