/*
 * Checks how a soldier's body is loaded, dressed and animated, from the key that names his look to
 * the pose that shots and carried weapons are measured on. The fixture loads one look with its
 * motions once for its whole suite. Most of its tests then make a soldier of their own, set his
 * flags, speed, weapon or times, call animate_soldier and read back the clips, clip times and
 * bones it left in him. The clock is an argument, so a test moves through a motion by passing
 * later moments for the same soldier, and the order of those calls matters. Tests that mount a
 * weapon pack change a registry outside the fixture and unmount it at their end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/Protocol/MatchFlags.h"
#include "Common/Rules/Forces.h"
#include "Common/Rules/Horror.h"
#include "Common/Rules/PackRegistry.h"
#include "Common/Rules/Parts.h"
#include "Common/Rules/Weapons.h"
#include "Data/Archives/AssetManager.h"
#include "Data/Movement/MoveParams.h"
#include "Engine/Core/Text.h"
#include "Game/World/CarriedWeapons.h"
#include "Game/World/OwnMovement.h"
#include "Game/World/Shooter.h"
#include "Game/World/SoldierBodies.h"
#include "Game/World/WorldProbes.h"
#include "Game/World/WorldState.h"
#include "Tests/Game/World/FakeHooks.h"

namespace {

using namespace brn;

class SoldierBodiesTest : public testing::Test {
protected:
    // GoogleTest runs this once before the first test of the suite, so the tests share the loaded
    // data and should leave it as they found it.
    static void SetUpTestSuite() {
        assets = new qv1::data::AssetManager;
        assets->set_client_folder(BRANNOCH_SAMPLE_DATA);
        WorldSoldier first;
        first.force = base_forces().front().id;
        first.model_key = soldier_model_key(first.force, {});
        // The second soldier differs from the first only in his id. Both carry the same model key,
        // so loading the pair must give one body.
        WorldSoldier second = first;
        second.id = 7;
        bodies = new SoldierBodies;
        bodies->loaded = load_bodies(*assets, {&first, &second});
        // Motions are stored per clip and model key, so the bodies they belong to have to be
        // loaded first.
        load_motions(*assets, bodies->loaded);
    }
    static void TearDownTestSuite() {
        delete bodies;
        delete assets;
    }

    // A living enemy for the tests, dressed in the one look the suite has loaded. The at() below
    // throws for any other key, so force and parts must match those of the setup. He has no pose
    // until animate_soldier has run on him.
    static WorldSoldier soldier_at(const eng::Vec3& position) {
        WorldSoldier soldier;
        soldier.id = 2;
        soldier.alive = true;
        soldier.side = Side::blue;
        soldier.force = base_forces().front().id;
        soldier.model_key = soldier_model_key(soldier.force, {});
        soldier.model = bodies->loaded.soldier_models.at(soldier.model_key);
        soldier.position = position;
        soldier.flags = SnapshotFlags::alive | SnapshotFlags::on_ground;
        return soldier;
    }

    static qv1::data::AssetManager* assets;
    static SoldierBodies* bodies;
};

// Both stay null until the suite's setup fills them, so only tests of this fixture may use them.
qv1::data::AssetManager* SoldierBodiesTest::assets = nullptr;
SoldierBodies* SoldierBodiesTest::bodies = nullptr;

TEST_F(SoldierBodiesTest, OneLookIsOneModelWithItsMotions) {
    ASSERT_EQ(bodies->loaded.soldier_models.size(), 1u);
    EXPECT_FALSE(bodies->loaded.motions.empty());
}

// Worn parts of the soldier's own force count, in ascending id order with repeats; others and items do not.
TEST(SoldierModelKey, IsTheForceAndItsWornPartsInIdOrder) {
    std::vector<uint16_t> delta;
    // Zero means that no such part was found; the assertions after the loop stop the test in that
    // case.
    uint16_t other_force = 0;
    uint16_t item = 0;
    for (const PartDef& part : base_parts()) {
        // Items are sorted out before the force is looked at, so an item of force 1 cannot slip in
        // among the worn parts.
        if (part.kind == PartKind::item)
            item = part.id;
        else if (part.force == 1)
            delta.push_back(part.id);
        else
            other_force = part.id;
    }
    ASSERT_GE(delta.size(), 2u);
    ASSERT_NE(other_force, 0);
    ASSERT_NE(item, 0);
    std::sort(delta.begin(), delta.end());
    const uint16_t low = delta[0];
    const uint16_t high = delta[1];
    // Out of order on purpose, with one part twice, a part of another force, an item and an id
    // that must be ignored. If low were 12 and high 15, the key would be "1,12,15,15".
    const std::vector<uint16_t> worn = {high, other_force, low, item, high, 65000};
    EXPECT_EQ(soldier_model_key(1, worn),
              "1," + std::to_string(low) + "," + std::to_string(high) + "," + std::to_string(high));
    EXPECT_EQ(soldier_model_key(0, {}), "0");
    EXPECT_EQ(soldier_model_key(1, std::vector<uint16_t>{other_force, item}), "1");
    EXPECT_TRUE(model_key_of_force("1," + std::to_string(low), 1));
    EXPECT_TRUE(model_key_of_force("1", 1));
    // "10" begins with the same digit as force 1, so the force has to be compared as a whole
    // number up to the comma, not as a bare prefix.
    EXPECT_FALSE(model_key_of_force("10", 1));
    EXPECT_FALSE(model_key_of_force("undead:zman", 1));
}

// The builder shows the later of two parts for one place, so the names keep the order in which he wears them.
TEST(WornPartNames, KeepHisOrderAndOnlyTheWornPartsOfHisForce) {
    std::vector<const PartDef*> own;
    const PartDef* other_force = nullptr;
    const PartDef* item = nullptr;
    for (const PartDef& part : base_parts()) {
        // A part without a model has no name that could appear in the result, so it is no use as a
        // sample.
        if (part.model.empty()) continue;
        if (part.kind == PartKind::item) {
            item = &part;
        } else if (part.force == 1) {
            own.push_back(&part);
        } else {
            other_force = &part;
        }
    }
    ASSERT_GE(own.size(), 2u);
    ASSERT_TRUE(other_force);
    // Sorting by id gives a known low and high part. Worn as high then low, they show that the
    // names are not put in id order as the model key is.
    std::sort(own.begin(), own.end(), [](const PartDef* a, const PartDef* b) { return a->id < b->id; });
    const PartDef& low = *own[0];
    const PartDef& high = *own[1];
    std::vector<uint16_t> worn = {high.id, other_force->id, low.id};
    // The base parts may hold no item with a model, so this one is added only if it was found; the
    // expected names are the same either way.
    if (item) worn.push_back(item->id);
    const std::vector<std::string> expected = {eng::lower_ascii(high.model), eng::lower_ascii(low.model)};
    EXPECT_EQ(worn_part_names(1, worn), expected);
    const std::vector<uint16_t> reversed = {low.id, high.id};
    EXPECT_EQ(worn_part_names(1, reversed),
              (std::vector<std::string>{eng::lower_ascii(low.model), eng::lower_ascii(high.model)}));
    EXPECT_TRUE(worn_part_names(1, std::vector<uint16_t>{other_force->id, 65000}).empty());
}

// A spawn dresses him as he is now: as his undead kind's body when the mode made him one, else in his force's.
TEST(DressBody, TheUndeadKindWinsAndAMissingLookTakesALoadedOne) {
    // Each call makes a separate empty model, so comparing pointers is enough to tell which look
    // was taken.
    const auto body = [] { return std::make_shared<const qv::Model>(); };
    const std::string boss_key = std::string(undead_key_prefix) + undead_kind(Undead::boss).model;
    const std::map<std::string, std::shared_ptr<const qv::Model>> models = {
        {"1", body()}, {"2,77", body()}, {boss_key, body()}};

    WorldSoldier soldier;
    soldier.force = 2;
    // A leg motion left over from the old body, set so that the test can see it cleared.
    soldier.clip = "l_us";
    dress_body(soldier, Undead::boss, models);
    EXPECT_EQ(soldier.model_key, boss_key);
    EXPECT_EQ(soldier.model, models.at(boss_key));
    EXPECT_TRUE(soldier.clip.empty()) << "a new body starts its motions afresh";

    // No heavy body is in the map. The key still turns to an undead one, while the model stays the
    // boss's from the call before, so this step depends on that one.
    dress_body(soldier, Undead::heavy, models);
    EXPECT_EQ(soldier.model_key.rfind(undead_key_prefix, 0), 0u);
    EXPECT_EQ(soldier.model, models.at(boss_key)) << "an undead body that was not loaded keeps the one he had";

    // Force 2 has no plain "2" loaded and takes its only look, "2,77". Force 3 has no look at all
    // and ends with "1", though he wore "2,77" just before, so a human without a look does not
    // simply keep his old body.
    const struct {
        uint8_t force;
        const char* key;
    } humans[] = {{2, "2,77"}, {3, "1"}, {1, "1"}};
    for (const auto& human : humans) {
        soldier.force = human.force;
        dress_body(soldier, Undead::none, models);
        // A uint8_t would be printed as a character; the cast makes the message show the number.
        EXPECT_EQ(soldier.model_key, human.key) << int(human.force);
        EXPECT_EQ(soldier.model, models.at(human.key)) << int(human.force);
    }
}

// Soldiers who look alike share one body; one different part makes another.
TEST_F(SoldierBodiesTest, SoldiersOfOneForceAndPartsShareOneBody) {
    std::vector<uint16_t> delta;
    for (const PartDef& part : base_parts()) {
        if (part.kind == PartKind::worn && part.force == 1) delta.push_back(part.id);
    }
    ASSERT_GE(delta.size(), 3u);
    // The key is worked out here from force and parts, so that it is already set when load_bodies
    // groups the soldiers by it.
    const auto dressed = [](std::vector<uint16_t> parts, uint16_t id) {
        WorldSoldier soldier;
        soldier.id = id;
        soldier.force = 1;
        soldier.parts = std::move(parts);
        soldier.model_key = soldier_model_key(soldier.force, soldier.parts);
        return soldier;
    };
    // The first two wear the same parts in opposite order. The key sorts them by id, so both
    // soldiers get one key; the third differs in one part.
    const WorldSoldier first = dressed({delta[0], delta[1]}, 2);
    const WorldSoldier second = dressed({delta[1], delta[0]}, 3);
    const WorldSoldier third = dressed({delta[0], delta[2]}, 4);
    EXPECT_EQ(first.model_key, second.model_key);
    EXPECT_NE(first.model_key, third.model_key);
    // Loaded into a separate result, so that the suite's shared bodies still hold the single look
    // that another test counts.
    const LoadedBodies loaded = load_bodies(*assets, {&first, &second, &third});
    ASSERT_EQ(loaded.soldier_models.size(), 2u);
    ASSERT_TRUE(loaded.soldier_models.contains(first.model_key));
    ASSERT_TRUE(loaded.soldier_models.contains(third.model_key));
    EXPECT_NE(loaded.soldier_models.at(first.model_key), loaded.soldier_models.at(third.model_key));
}

TEST_F(SoldierBodiesTest, ARunningSoldierIsPosedByLegsAndUpperBodyAndStandsWhereHeIs) {
    // He stands well away from the origin, so a pose that left out his position would fail the
    // checks on the middle of his mesh.
    WorldSoldier soldier = soldier_at({1000, 0, 2000});
    soldier.velocity = {0, 0, 500};
    bodies->animate_soldier(soldier, MoveParams{}, 0.1f, 5);
    EXPECT_EQ(soldier.clip, "l_urf_01");
    EXPECT_FALSE(soldier.clip2.empty());
    ASSERT_FALSE(soldier.bones.empty());
    const std::vector<eng::Vec3> points = soldier_points(soldier);
    ASSERT_FALSE(points.empty());
    // The box round all points of the posed mesh: its middle must lie within 60 cm of where he
    // stands, which leaves room for the stride.
    eng::Box box;
    for (const eng::Vec3& p : points)
        box.add(p);
    EXPECT_NEAR((box.min.x + box.max.x) / 2, 1000, 60);
    EXPECT_NEAR((box.min.z + box.max.z) / 2, 2000, 60);
    EXPECT_GT(box.max.y - box.min.y, 120) << "a standing man's height";

    // The first frame that sees him dead picks his death motion, whose name begins with "a_".
    soldier.alive = false;
    bodies->animate_soldier(soldier, MoveParams{}, 0.1f, 6);
    EXPECT_EQ(soldier.death_clip.rfind("a_", 0), 0u);
}

// The arms play the motions of the grip he holds his weapon with: firing is no longer the idle pose.
// The server keeps sending the dead in its snapshots: the body still goes 5 s after the fall, and comes back with him.
TEST_F(SoldierBodiesTest, AFallenBodyStaysFiveSecondsWhileHisSnapshotsKeepComing) {
    WorldSoldier soldier = soldier_at({0, 0, 0});
    soldier.alive = false;
    soldier.flags = SnapshotFlags::on_ground;
    // The sample time moves along with the clock, as if snapshots kept arriving. The five seconds
    // still count from the first dead frame at 10, so he is shown at 14.9 and gone at 15.1.
    for (double now = 10; now <= 16; now += 0.1) {
        soldier.last_sample_time = now;
        bodies->animate_soldier(soldier, MoveParams{}, 0.1f, now);
    }
    EXPECT_TRUE(body_still_shown(soldier, 14.9));
    EXPECT_FALSE(body_still_shown(soldier, 15.1));
    soldier.alive = true;
    bodies->animate_soldier(soldier, MoveParams{}, 0.1f, 30);
    EXPECT_TRUE(body_still_shown(soldier, 30));
    // A second fall starts a new count at 40. Had the fall at 10 been kept, he would already be
    // hidden at 44.
    soldier.alive = false;
    bodies->animate_soldier(soldier, MoveParams{}, 0.1f, 40);
    EXPECT_TRUE(body_still_shown(soldier, 44));
}

TEST_F(SoldierBodiesTest, TheArmsFireReloadAndRestWithTheMotionsOfHisGrip) {
    const WeaponDef* rifle = weapon_by_name("ak74");
    ASSERT_TRUE(rifle);
    WorldSoldier soldier = soldier_at({0, 0, 0});
    // The weapon counts as already seen and the last switch lies 15 s back, so no draw motion
    // hides the ones under test.
    soldier.weapon = soldier.weapon_seen = rifle->id;
    soldier.switch_time = -10;

    struct Case {
        const char* what;
        uint16_t flags;
        double last_shot;
        const char* starts;
    };
    // "Just fired" has no firing flag, only a shot 0.1 s old, and must still show the shooting
    // motion. A last shot at -10 is too long ago to count.
    const Case cases[] = {
        {"firing", SnapshotFlags::firing, 4.95, "_shoot"},
        {"just fired", 0, 4.9, "_shoot"},
        {"reloading", SnapshotFlags::reloading, -10, "_reload"},
        {"resting", 0, -10, "_wait"},
    };
    double now = 5;
    for (const Case& c : cases) {
        soldier.flags = SnapshotFlags::alive | SnapshotFlags::on_ground | c.flags;
        soldier.last_shot_time = c.last_shot;
        bodies->animate_soldier(soldier, MoveParams{}, 0.016f, now);
        EXPECT_EQ(soldier.clip2.rfind("u_", 0), 0u) << c.what << ": " << soldier.clip2;
        EXPECT_NE(soldier.clip2.find(c.starts), std::string::npos) << c.what << ": " << soldier.clip2;
        // A well-formed name is not enough: the motion must also be loaded for his look, under the
        // clip name, a bar and the model key.
        EXPECT_TRUE(bodies->loaded.motions.contains(soldier.clip2 + "|" + soldier.model_key))
            << c.what << ": " << soldier.clip2;
    }
    // The last shot time is still -10 from the resting case, so here the flag alone has to bring
    // the arms out of the idle pose.
    soldier.flags = SnapshotFlags::alive | SnapshotFlags::on_ground | SnapshotFlags::firing;
    bodies->animate_soldier(soldier, MoveParams{}, 0.016f, now);
    EXPECT_NE(soldier.clip2, "u_04_wait") << "firing leaves the idle pose";
}

// One soldier seen frame after frame: a crouch and getting up again, a jump, and a climb down a ladder.
TEST_F(SoldierBodiesTest, TheLegsStepThroughTheCrouchTheJumpAndTheLadder) {
    // The lengths come from the loaded motions, so the moments in the table below follow the
    // sample data instead of fixed numbers.
    const float crouch = bodies->find_motion("l_ud", soldier_at({}).model_key)->duration;
    const float push = bodies->find_motion("l_uj_00", soldier_at({}).model_key)->duration;
    ASSERT_GT(crouch, 0.1f);
    ASSERT_GT(push, 0.1f);
    constexpr uint16_t standing = SnapshotFlags::alive | SnapshotFlags::on_ground;
    constexpr uint16_t down = standing | SnapshotFlags::crouched;
    constexpr uint16_t in_air = SnapshotFlags::alive;
    constexpr uint16_t climbing = SnapshotFlags::alive | SnapshotFlags::on_ladder;
    struct Frame {
        const char* what;
        double now;
        uint16_t flags;
        float rise;  // upward speed
        const char* legs;
        float at;  // the moment of the leg motion shown
    };
    // Looping motions move on by the frame's 0.016 s, while the crouch and the jump are timed by
    // the clock since they began. Getting up plays the crouch backwards: if it lasted 0.4 s, the
    // frame at 8.1 would show it at 0.3. The last row's -1 leaves its time to the check after the
    // loop.
    const Frame frames[] = {
        {"standing", 5, standing, 0, "l_us", 0.016f},
        {"going down", 6, down, 0, "l_ud", 0},
        {"halfway down", 6 + crouch / 2, down, 0, "l_ud", crouch / 2},
        {"down", 6 + crouch + 0.1, down, 0, "l_ds", 0.016f},
        {"getting up", 8, standing, 0, "l_ud", crouch},
        {"halfway up", 8 + crouch / 4, standing, 0, "l_ud", crouch * 3 / 4},
        {"up", 9, standing, 0, "l_us", 0.016f},
        {"leaving the ground", 10, in_air, 320, "l_uj_00", 0},
        {"pushing off", 10 + push / 2, in_air, 200, "l_uj_00", push / 2},
        {"in the air", 10 + push + 0.1, in_air, -100, "l_uj_01", 0.1f},
        {"climbing down", 12, climbing, -230, "l_uwf_01", -1},
    };
    // One soldier goes through all the rows, since each motion depends on the state the row before
    // left in him; the rows cannot be reordered.
    WorldSoldier soldier = soldier_at({});
    for (const Frame& frame : frames) {
        soldier.flags = frame.flags;
        soldier.velocity = {0, frame.rise, 0};
        bodies->animate_soldier(soldier, MoveParams{}, 0.016f, frame.now);
        EXPECT_EQ(soldier.clip, frame.legs) << frame.what;
        if (frame.at >= 0) {
            EXPECT_NEAR(soldier.clip_time, frame.at, 0.002f) << frame.what;
        }
    }
    // At this climbing speed the walk runs at twice its own rate. A walk of 1 s would stand at 1 -
    // 0.032 = 0.968 after this one frame.
    const float walk = bodies->find_motion("l_uwf_01", soldier.model_key)->duration;
    EXPECT_NEAR(soldier.clip_time, walk - 0.016f * 2, 0.002f) << "down a ladder the steps play backwards";
}

TEST_F(SoldierBodiesTest, TheLegsTurnTowardsTheRunButStayStraightRunningBackwards) {
    WorldSoldier soldier = soldier_at({});
    soldier.velocity = {300, 0, 0};
    bodies->animate_soldier(soldier, MoveParams{}, 0.1f, 5);
    // One frame of 0.1 s at 540 degrees a second allows 54. The next would allow 54 more but stops
    // at the limit of 70.
    EXPECT_NEAR(soldier.leg_turn, 54, 0.01f) << "at most 540 degrees a second";
    bodies->animate_soldier(soldier, MoveParams{}, 0.1f, 5.1);
    EXPECT_NEAR(soldier.leg_turn, 70, 0.01f) << "sideways turns them as far as they go";
    EXPECT_EQ(soldier.clip, "l_urf_01");

    soldier.velocity = {0, 0, -400};
    // A whole second is long enough to turn the legs back from 70 to 0 in a single frame.
    bodies->animate_soldier(soldier, MoveParams{}, 1, 6);
    EXPECT_EQ(soldier.clip, "l_urb_01");
    EXPECT_NEAR(soldier.leg_turn, 0, 0.01f);
    // Slower than the backward run above, so the legs change to the forward walk motion in
    // reverse, and its time must stay inside the clip.
    soldier.velocity = {0, 0, -150};
    bodies->animate_soldier(soldier, MoveParams{}, 0.1f, 6.1);
    EXPECT_EQ(soldier.clip, "l_uwf_01") << "walking backwards plays the walk backwards";
    EXPECT_LT(soldier.clip_time, bodies->find_motion("l_uwf_01", soldier.model_key)->duration);
}

// Blades of a family hold, draw and swing with its motions; a pack blade borrows the family of the one it looks
// like; any other blade cuts and thrusts in turn with the knife's.
TEST_F(SoldierBodiesTest, BladesHoldDrawAndSwingWithTheirFamilies) {
    const WeaponDef* rifle = weapon_by_name("ak74");
    ASSERT_TRUE(rifle);
    // A copy of a base knife under a pack id. Its own name says nothing of a family, so the claw
    // motions can come only from the blade named in its "like" field.
    WeaponDef pack_blade = *weapon_by_name("m9");
    pack_blade.id = first_pack_weapon;
    pack_blade.name = "x/p1/bhw/qv_a_talon";
    pack_blade.like = "dragon_claw";
    pack::mount({.weapons = {pack_blade}});
    struct Case {
        const char* blade;
        const char* held;
        const char* drawn;
        const char* first_swing;
        const char* second_swing;
    };
    // Only the plain knife in the last row changes motion between its two swings; the blades with
    // a family repeat one.
    const Case cases[] = {
        {"machete", "u_01_wait_shark_m10", "u_01_take_shark_m10", "u_01_shoot_jungle_machete",
         "u_01_shoot_jungle_machete"},
        {"shovel", "u_01_wait_ax_hatchet", "u_01_take_ax_hatchet", "u_01_shoot_ax_hatchet", "u_01_shoot_ax_hatchet"},
        {"x/p1/bhw/qv_a_talon", "u_01_wait_claw", "u_01_take_claw", "u_01_shoot_claw", "u_01_shoot_claw"},
        {"m9", "u_01_wait", "u_01_take", "u_01_shoot00", "u_01_shoot01"},
    };
    for (const Case& c : cases) {
        const WeaponDef* blade = c.blade[0] == 'x' ? weapon_def(first_pack_weapon) : weapon_by_name(c.blade);
        ASSERT_TRUE(blade) << c.blade;
        WorldSoldier soldier = soldier_at({});
        // The weapon seen last differs from the one he now holds, which makes the first frame
        // start a draw. A second later the draw is over and he holds the blade.
        soldier.weapon_seen = rifle->id;
        soldier.weapon = blade->id;
        bodies->animate_soldier(soldier, MoveParams{}, 0.016f, 5);
        EXPECT_EQ(soldier.clip2, c.drawn) << c.blade;
        bodies->animate_soldier(soldier, MoveParams{}, 0.016f, 6);
        EXPECT_EQ(soldier.clip2, c.held) << c.blade;
        for (const char* swing : {c.first_swing, c.second_swing}) {
            // Each swing is a new shot: the count picks between alternating motions, and the time
            // grows with it so that the second swing starts afresh after the first.
            soldier.shots_seen += 1;
            soldier.last_shot_time = soldier.burst_time = 7 + soldier.shots_seen;
            bodies->animate_soldier(soldier, MoveParams{}, 0.016f, soldier.last_shot_time + 0.1);
            EXPECT_EQ(soldier.clip2, swing) << c.blade;
            EXPECT_TRUE(bodies->loaded.motions.contains(soldier.clip2 + "|" + soldier.model_key)) << soldier.clip2;
        }
        bodies->animate_soldier(soldier, MoveParams{}, 0.016f, soldier.last_shot_time + 2);
        EXPECT_EQ(soldier.clip2, c.held) << c.blade << ": the swing is over";
    }
    // Mounted weapons would stay visible to later tests, and the next one uses the same pack id
    // for another weapon.
    pack::unmount_all();
}

TEST_F(SoldierBodiesTest, ADrawIsStretchedToTheWeaponsDrawTimeButNoShorterThanAFifth) {
    WeaponDef quick = *weapon_by_name("glock23");
    struct Case {
        float draw;
        float shown;
    };
    // The second weapon draws in 0.1 s, below the shortest time shown, so its motion is fitted to
    // 0.2 s instead.
    for (const Case c : {Case{0.3f, 0.3f}, Case{0.1f, 0.2f}}) {
        quick.id = first_pack_weapon;
        quick.draw = c.draw;
        pack::mount({.weapons = {quick}});
        WorldSoldier soldier = soldier_at({});
        soldier.weapon_seen = weapon_by_name("ak74")->id;
        soldier.weapon = first_pack_weapon;
        bodies->animate_soldier(soldier, MoveParams{}, 0.05f, 5);
        ASSERT_EQ(soldier.clip2.substr(soldier.clip2.size() - 4), "take");
        const float take = bodies->find_motion(soldier.clip2, soldier.model_key)->duration;
        // The motion's speed is its length divided by the time shown. For a motion of 0.9 s, one
        // frame of 0.05 s reaches 0.15 with a draw of 0.3, and 0.225 with the draw held at 0.2.
        EXPECT_NEAR(soldier.clip2_time, take / c.shown * 0.05f, 0.001f) << c.draw;
        bodies->animate_soldier(soldier, MoveParams{}, 0.05f, 5 + c.shown + 0.01);
        EXPECT_EQ(soldier.clip2.substr(soldier.clip2.size() - 4), "wait") << c.draw;
    }
    pack::unmount_all();
}

TEST_F(SoldierBodiesTest, TheSpineBendsWithTheAimUpToSixtyDegreesAndACaptainHasABigHead) {
    // Poses a fresh soldier each time, so no earlier aim carries over, and returns the head bone's
    // matrix: row 3 is its place and the length of row 0 its scale.
    const auto head_after = [](float pitch, bool captain) {
        WorldSoldier soldier = soldier_at({});
        soldier.pitch = pitch;
        soldier.big_head = captain;
        bodies->animate_soldier(soldier, MoveParams{}, 0.016f, 5);
        return soldier.world_pose[static_cast<size_t>(soldier.model->find_node("Bip01 Head"))];
    };
    const eng::Mat4 level = head_after(0, false);
    const eng::Mat4 up = head_after(40, false);
    EXPECT_GT(up.row(3).y - level.row(3).y, 0.5f) << "the chest leans back as he looks up";
    // Both aims lie at or past the limit, so the head must end up in the same place.
    const eng::Mat4 steep = head_after(60, false);
    const eng::Mat4 steeper = head_after(85, false);
    EXPECT_LT(eng::length(steeper.row(3) - steep.row(3)), 0.001f) << "no further than 60 degrees";
    const eng::Mat4 big = head_after(0, true);
    EXPECT_NEAR(eng::length(big.row(0)) / eng::length(level.row(0)), 1.8f, 0.01f);
    EXPECT_LT(eng::length(big.row(3) - level.row(3)), 0.001f) << "the head grows where it sits";
}

TEST_F(SoldierBodiesTest, AShotIsJudgedByThePosedMesh) {
    WorldState world;
    world.own_id = 1;
    world.own.side = Side::red;
    world.room.mode = GameMode::team_battle;
    // He is on the blue side in a team battle against a red shooter, so the shooter does not pass
    // him over as a team mate.
    WorldSoldier& target = world.soldiers[2] = soldier_at({0, 0, 1000});
    // The pose has to be made before the shot, because the mesh being hit is the one this frame
    // leaves in him.
    bodies->animate_soldier(target, world.move, 0.1f, 5);
    test::FakeHooks hooks;
    const eng::CollisionWorld* collision = nullptr;
    Shooter shooter(world, hooks, collision);

    const auto centre = shooter.pick_soldier({0, 100, 0}, {0, 0, 1}, 5000);
    ASSERT_TRUE(centre);
    EXPECT_GT(centre->distance, 950);
    EXPECT_LT(centre->distance, 1000) << "on his front, not on his box";
    // The ray passes 60 cm to his side at the same height, so a miss here shows that his width is
    // respected too.
    EXPECT_FALSE(shooter.pick_soldier({60, 100, 0}, {0, 0, 1}, 5000)) << "beside him the mesh has nothing";
}

TEST_F(SoldierBodiesTest, TheHitShapeReportComparesHisBodyWithBothKindsOfBoxes) {
    WorldState world;
    world.own_id = 1;
    world.camera.eye = {0, 120, 0};
    const qv::Map* level = nullptr;
    const eng::CollisionWorld* collision = nullptr;
    OwnMovement mover(world, level, collision);
    test::FakeHooks hooks;
    WorldProbes probes(world, mover, hooks, level, collision);
    // The report needs a soldier with this id and then a posed body; each lack has its own answer,
    // checked here in turn before the real report.
    EXPECT_EQ(probes.probe_hit_shapes(2), "nobody there");
    WorldSoldier& target = world.soldiers[2] = soldier_at({0, 0, 400});
    // He stands ahead of the eye along z, and half a turn makes him look back at it, which the
    // report gives as 0 degrees.
    target.yaw = 180;
    EXPECT_EQ(probes.probe_hit_shapes(2), "no posed body");
    bodies->animate_soldier(target, world.move, 0.1f, 5);
    const std::string report = probes.probe_hit_shapes(2);
    int mesh = 0;
    int shapes = 0;
    int both = 0;
    // The starred fields are read but neither stored nor counted, so a full match returns 3. A
    // change to the report's wording before the third number breaks this.
    ASSERT_EQ(
        std::sscanf(report.c_str(), "%*f cm off, facing %*f degrees from you; %d rays on the mesh; shapes: %d (%d",
                    &mesh, &shapes, &both),
        3)
        << report;
    EXPECT_GT(mesh, 100) << report;
    // Of the rays that meet the mesh, more than half must also meet the tight shapes; with 200 on
    // the mesh, at least 101.
    EXPECT_GT(both, mesh / 2) << "the tight boxes hold most of his body: " << report;
    EXPECT_NE(report.find("facing 0 degrees from you"), std::string::npos) << "he faces the eye: " << report;
    EXPECT_NE(report.find("; head x "), std::string::npos) << report;
    EXPECT_EQ(report.substr(report.size() - 1), ")") << report;
}

TEST_F(SoldierBodiesTest, HisGunLiesInHisRightHandWithItsFlameAhead) {
    const WeaponDef* rifle = weapon_by_name("ak74");
    ASSERT_TRUE(rifle);
    auto carried = load_carried(*assets, {rifle->id});
    // The map is keyed by the carried model's name, not by the weapon id, and the entry itself may
    // be null, so it is checked before use.
    ASSERT_TRUE(carried.at(rifle->carried));
    const PreparedCarried weapon = prepare_carried(carried.at(rifle->carried));
    WorldSoldier soldier = soldier_at({0, 0, 0});
    bodies->animate_soldier(soldier, MoveParams{}, 0.1f, 5);
    const auto place = weapon_in_hand_matrix(soldier, weapon);
    ASSERT_TRUE(place);
    // Row 3 is the gun's place in the world. He stands at the origin, so its flat length is also
    // its distance from him.
    const eng::Vec3 grip = place->row(3);
    EXPECT_GT(grip.y, 60);
    EXPECT_LT(grip.y, 170);
    EXPECT_LT(eng::length(eng::flat(grip)), 80) << "within his reach";
    ASSERT_TRUE(weapon.flame) << "the sample rifle has a muzzle point";
    // The muzzle point is given in the gun's own space, so it is multiplied by the hand matrix on
    // its right to bring it into the world before measuring from the grip.
    EXPECT_GT(eng::length((*weapon.flame * *place).row(3) - grip), 10);
}

TEST(UndeadMotions, EachSoldierMotionHasItsUndeadCounterpartOrNone) {
    // Legs lose the underscore before the number, and falls keep their names. Arms of any grip
    // turn to grip 01: a draw becomes the waiting pose, and a shot keeps its number but drops the
    // "_r". A reload, a name without an action and one without a prefix give an empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"l_uwf_01", "l_uwf01"},
        {"l_dwf_01", "l_dwf01"},
        {"l_us", "l_us"},
        {"a_dd_02", "a_dd_02"},
        {"u_04_wait", "u_01_wait"},
        {"u_12_take", "u_01_wait"},
        {"u_04_shoot_r", "u_01_shoot"},
        {"u_04_shoot01", "u_01_shoot01"},
        {"u_04_reload", ""},
        {"u_04", ""},
        {"wait", ""},
    };
    for (const auto& [soldier, undead] : cases)
        EXPECT_EQ(undead_motion_name(soldier), undead) << soldier;
}

}  // namespace
