/*
 * Moves the player's own soldier through OwnMovement over a real sample map and checks where he
 * spawns, how frame time is cut into steps of 1/64 s, and that a dead soldier stays put. One map
 * serves the whole suite, while each test gets a fresh WorldState and a mover bound to it. A test
 * spawns him, lets him settle where the result depends on it, calls step() and reads the outcome
 * from world.own. The pace test needs no map: it alters a WorldState bit by bit and asks
 * own_pace() again as it goes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Common/Protocol/MatchEvents.h"
#include "Common/Protocol/MatchFlags.h"
#include "Common/Rules/Forces.h"
#include "Common/Rules/Horror.h"
#include "Common/Rules/Parts.h"
#include "Common/Rules/Weapons.h"
#include "Data/Archives/AssetManager.h"
#include "Data/Collision/CollisionWorld.h"
#include "Data/Maps/Map.h"
#include "Data/Maps/MapCatalog.h"
#include "Data/Movement/Movement.h"
#include "Game/World/OwnMovement.h"
#include "Game/World/WorldState.h"

namespace {

using namespace brn;

// One of the sample maps, read as a match reads it.
class SampleMap {
public:
    // gtest's ASSERT_ macros cannot be used in a constructor, so a failed load is recorded with
    // EXPECT_TRUE and the early return leaves map and collision empty.
    explicit SampleMap(const char* name) {
        assets.set_client_folder(BRANNOCH_SAMPLE_DATA);
        std::string error;
        auto loaded = qv::load_map(assets, name, qv::MapParts{7}, &error);
        EXPECT_TRUE(loaded) << error;
        if (!loaded) return;
        map = std::move(*loaded);
        collision.build(map.collision_vertices, map.collision_indices, map.collision_surfaces);
    }

    qv1::data::AssetManager assets;
    qv::Map map;
    eng::CollisionWorld collision;
};

class MovementTest : public testing::Test {
protected:
    // The tests of the suite share this one map, so none of them may change it.
    static void SetUpTestSuite() { missile = new SampleMap("missile"); }
    static void TearDownTestSuite() { delete missile; }

    MovementTest() {
        map_view = &missile->map;
        collision_view = &missile->collision;
        // Both sides have spawn points of their own in this mode, which the spawn test relies on.
        world.room.mode = GameMode::team_battle;
    }

    void spawn(Side side, uint8_t index) {
        proto::SpawnRecord record;
        record.soldier = 1;
        record.side = side;
        record.spawn_index = index;
        record.health = 100;
        mover.spawn(record, 0);
    }

    static SampleMap* missile;
    WorldState world;
    const qv::Map* map_view = nullptr;
    const eng::CollisionWorld* collision_view = nullptr;
    // Members are initialised in this order, before the constructor's body runs, so the mover is
    // built while both pointers are still null. The tests depend on it seeing the values assigned
    // to them afterwards.
    OwnMovement mover{world, map_view, collision_view};
};

SampleMap* MovementTest::missile = nullptr;

TEST_F(MovementTest, SpawnsTakeTheSidesOwnPointsOnTheGround) {
    for (const Side side : {Side::red, Side::blue}) {
        spawn(side, 0);
        const SpawnPlace expected = choose_spawn(map_view, world.room.mode, side, 0);
        const eng::Vec3 feet = world.own.own_state.position;
        // Only x and z are compared with the chosen place. The height may differ because he is put
        // on the ground, and hull_is_free() checks that he does not stick in the geometry there.
        EXPECT_NEAR(feet.x, expected.position.x, 0.01f);
        EXPECT_NEAR(feet.z, expected.position.z, 0.01f);
        EXPECT_TRUE(hull_is_free(world.move, missile->collision, world.own.own_state, false, false));
        EXPECT_EQ(world.own.yaw, expected.yaw);
        EXPECT_TRUE(world.own.own_alive);
    }
    const SpawnPlace red = choose_spawn(map_view, GameMode::team_battle, Side::red, 0);
    const SpawnPlace blue = choose_spawn(map_view, GameMode::team_battle, Side::blue, 0);
    EXPECT_GT(eng::length(red.position - blue.position), 500) << "the two sides start apart";
    // Without a map there are no points to choose from, and the place falls back to x = 0 instead
    // of failing.
    EXPECT_EQ(choose_spawn(nullptr, GameMode::team_battle, Side::red, 3).position.x, 0);
}

TEST_F(MovementTest, StepsAreFixedAndAFrameTakesEightAtMost) {
    spawn(Side::red, 0);
    MoveInput still;
    still.yaw = world.own.yaw;
    // 1/64 s is exact in binary floating point, so these frames are one whole step each and leave
    // no remainder to disturb the counts below.
    for (int i = 0; i < 64; ++i)
        mover.step(1.0f / 64, still, 1, 1);  // settle on the ground
    const uint32_t settled = world.own.step_count;

    // 0.05 s holds 3.2 steps: three are taken, and the remaining 0.003125 s waits in step_time for
    // the next frame.
    const OwnMovement::Steps steps = mover.step(0.05f, still, 1, 1);
    EXPECT_EQ(steps.taken, 3);
    EXPECT_NEAR(world.own.step_time, 0.05f - 3.0f / 64, 1e-5f);
    // Half a second would be 32 steps, so the cap applies. Carrying the rest over would make the
    // following frames run at the cap as well.
    const OwnMovement::Steps long_frame = mover.step(0.5f, still, 1, 1);
    EXPECT_EQ(long_frame.taken, most_steps_a_frame);
    EXPECT_EQ(world.own.step_time, 0) << "the rest of a long frame is dropped";
    EXPECT_EQ(world.own.step_count, settled + 3 + most_steps_a_frame);
}

TEST_F(MovementTest, RunningForwardForASecondCoversTheRunSpeedAndMatchesTheSharedStep) {
    spawn(Side::red, 0);
    MoveInput still;
    still.yaw = world.own.yaw;
    for (int i = 0; i < 64; ++i)
        mover.step(1.0f / 64, still, 1, 1);
    // Copied only after he has settled, so that the replay below starts from exactly the state the
    // mover starts from.
    MoveState reference = world.own.own_state;

    MoveInput forward = still;
    forward.forward = 1;
    const eng::Vec3 start = world.own.own_state.position;
    const uint32_t before = world.own.step_count;
    // A frame of 1/30 s is about 2.13 steps, so frames take two or three. Rounding of the carried
    // time may shift the total by one, which is why the replay uses the counted steps and not a
    // fixed 64.
    for (int frame = 0; frame < 30; ++frame)
        mover.step(1.0f / 30, forward, 1, 1);
    const uint32_t steps = world.own.step_count - before;
    EXPECT_NEAR(steps, 64, 1) << "a second of frames is a second of steps";
    for (uint32_t i = 0; i < steps; ++i)
        move_soldier(reference, forward, 1.0f / 64, world.move, missile->collision);
    // EXPECT_EQ on floats is an exact comparison: a different step length, input or order of steps
    // in the mover would show here.
    EXPECT_EQ(world.own.own_state.position.x, reference.position.x) << "the same steps as the server's, to the bit";
    EXPECT_EQ(world.own.own_state.position.z, reference.position.z);
    EXPECT_GT(eng::length(eng::flat(world.own.own_state.position - start)), 300);

    const MoveState drawn = mover.drawn_state();
    EXPECT_GE(eng::length(drawn.position - world.own.prev_state.position), 0);
    // The drawn state lies between the last two steps, so it is never further from the previous
    // one than the last step was long, give or take rounding.
    EXPECT_LE(eng::length(drawn.position - world.own.prev_state.position),
              eng::length(world.own.own_state.position - world.own.prev_state.position) + 1e-3f);
}

TEST_F(MovementTest, ADeadSoldierDoesNotMove) {
    spawn(Side::red, 0);
    world.own.own_alive = false;
    MoveInput forward;
    forward.forward = 1;
    const eng::Vec3 start = world.own.own_state.position;
    // A living soldier would take the full eight steps in this time. No time is stored up for the
    // dead one either, so step_time stays 0.
    EXPECT_EQ(mover.step(0.5f, forward, 1, 1).taken, 0);
    EXPECT_EQ(world.own.own_state.position.x, start.x);
    EXPECT_EQ(world.own.step_time, 0);
}

// His force, the gun in his hand and his worn parts set his pace; in a horror mode his undead kind's pace replaces
// theirs, and the mode's boosts speed him up and raise his jump.
TEST(OwnPace, ForceWeaponAndPartsOrTheUndeadKindWithItsBoosts) {
    const PartDef* quick = nullptr;
    for (const PartDef& part : base_parts()) {
        // The force must be known as well, since force_def() can give null and its result is
        // dereferenced below. There is no break, so the last matching part is used.
        if (part.kind == PartKind::worn && part.speed > 0 && force_def(part.force)) quick = &part;
    }
    ASSERT_TRUE(quick) << "a worn part that quickens its wearer";
    const WeaponDef* heavy = nullptr;
    for (const WeaponDef& weapon : base_weapons()) {
        // A factor below 1 makes the weapon's share visible in the product.
        if (weapon.move_speed < 1) heavy = &weapon;
    }
    ASSERT_TRUE(heavy);

    WorldState world;
    world.own_id = 1;
    EXPECT_FLOAT_EQ(own_pace(world).speed, force_def(0)->speed) << "without his record, force 0 and no parts";
    WorldSoldier& self = world.soldier(1);
    self.force = quick->force;
    const float force_speed = force_def(quick->force)->speed;
    EXPECT_FLOAT_EQ(own_pace(world).speed, force_speed);
    self.parts = {quick->id};
    // Each point of part speed counts for a tenth, and the sum is held between 0.8 and 1.2. With a
    // speed of 1, one part gives 1.1, and forty would give 5.0, cut to 1.2.
    const float parts = std::clamp(1 + quick->speed * 0.1f, 0.8f, 1.2f);
    EXPECT_FLOAT_EQ(own_pace(world).speed, force_speed * parts);
    self.parts = std::vector<uint16_t>(40, quick->id);
    EXPECT_FLOAT_EQ(own_pace(world).speed, force_speed * 1.2f) << "parts add a fifth at most";
    self.parts = {quick->id};
    world.own.loadout[0] = heavy->id;
    EXPECT_FLOAT_EQ(own_pace(world).speed, force_speed * parts * heavy->move_speed);
    EXPECT_EQ(own_pace(world).jump, 1);

    proto::ModeSoldier record;
    record.soldier = 1;
    record.kind = Undead::boss;
    record.status = ModeStatus::super_speed | ModeStatus::super_jump;
    // The record is added while the mode is still team_battle, to show that the mode decides
    // whether it counts, not its presence.
    world.mode.state.soldiers.push_back(record);
    world.room.mode = GameMode::team_battle;
    EXPECT_FLOAT_EQ(own_pace(world).speed, force_speed * parts * heavy->move_speed) << "only the horror modes";
    world.room.mode = GameMode::horror2;
    EXPECT_FLOAT_EQ(own_pace(world).speed, undead_kind(Undead::boss).speed * 1.5f);
    EXPECT_FLOAT_EQ(own_pace(world).jump, 1.45f);
    // With no undead kind the human product of force, parts and weapon comes back, and the speed
    // boost multiplies it. Without super_jump the jump factor returns to 1.
    world.mode.state.soldiers[0].kind = Undead::none;
    world.mode.state.soldiers[0].status = ModeStatus::super_speed;
    EXPECT_FLOAT_EQ(own_pace(world).speed, force_speed * parts * heavy->move_speed * 1.5f) << "a boosted human";
    EXPECT_EQ(own_pace(world).jump, 1);
}

}  // namespace
