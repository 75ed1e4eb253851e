#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Common/Protocol/ModeMessages.h"
#include "Common/Rules/Penetration.h"
#include "Common/Rules/Weapons.h"
#include "Data/Collision/CollisionWorld.h"
#include "Engine/Platform/InputState.h"
#include "Engine/Platform/PadState.h"
#include "Game/Settings/Settings.h"
#include "Game/World/LocalInput.h"
#include "Game/World/Shooter.h"
#include "Game/World/ViewModel.h"
#include "Game/World/WeaponInHand.h"
#include "Game/World/WorldState.h"
#include "Tests/Game/World/FakeHooks.h"

namespace {

using namespace brn;

const WeaponDef& rifle() {
    for (const WeaponDef& weapon : base_weapons()) {
        if (weapon.weapon_class == WeaponClass::rifle && weapon.pellets == 1) return weapon;
    }
    return base_weapons().front();
}

// A first-person gun with motions of these names and lengths, and nothing else.
void give_gun(ViewModel& view, uint16_t weapon, const std::vector<std::pair<std::string, float>>& clips) {
    auto model = std::make_shared<qv::Model>();
    for (const auto& [name, seconds] : clips) {
        qv::ModelAnimation clip;
        clip.name = name;
        clip.duration = seconds;
        model->clips.push_back(clip);
    }
    view.guns[weapon].model = std::move(model);
}

// A wall 10 cm thick across the x axis at z = 500.
eng::CollisionWorld wall_world() {
    std::vector<eng::Vec3> corners;
    std::vector<uint32_t> indices;
    for (const float z : {500.0f, 510.0f}) {
        const uint32_t base = static_cast<uint32_t>(corners.size());
        for (const eng::Vec3 corner : {eng::Vec3{-1000, -1000, z}, {1000, -1000, z}, {1000, 1000, z}, {-1000, 1000, z}})
            corners.push_back(corner);
        for (const uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            indices.push_back(base + i);
    }
    eng::CollisionWorld world;
    world.build(corners, indices);
    return world;
}

// The weapon in the own soldier's hand, with the settings and the idle keys and pad that its input reads.
struct HandRig {
    HandRig(WorldState& world, WorldHooks& hooks, Shooter& shooter, const eng::CollisionWorld* const& collision)
        : input(world, settings, keys, pad, pad_active), hand(world, hooks, settings, input, shooter, collision) {}

    Settings settings;
    eng::InputState keys;
    eng::PadState pad;
    bool pad_active = false;
    LocalInput input;
    WeaponInHand hand;
};

class ShooterTest : public testing::Test {
protected:
    ShooterTest() {
        world.own_id = 1;
        world.own.own_alive = true;
        world.own.side = Side::red;
        world.camera.eye = {0, 168, 0};
        world.own.loadout[0] = rifle().id;
        world.own.magazine[0] = 30;
        world.own.reserve[0] = 90;
        world.room.mode = GameMode::team_battle;
        world.hit_test.no_spread = true;
        world.soldier(1).alive = true;
    }

    // The gun of `slot` drawn and ready to fire at once.
    void ready_to_fire(HandRig& rig, int slot) {
        rig.hand.select(slot, 0);
        world.own.draw_timer = 0;
        world.own.action_delay = 0;
    }

    WorldSoldier& enemy(uint32_t id, float z, Side side = Side::blue) {
        WorldSoldier& soldier = world.soldier(id);
        soldier.alive = true;
        soldier.side = side;
        soldier.position = {0, 0, z};
        soldier.flags = SnapshotFlags::alive | SnapshotFlags::on_ground;
        soldier.tick = 700;
        soldier.tick_span = 3;
        soldier.blend = 1234;
        return soldier;
    }

    WorldState world;
    test::FakeHooks hooks;
    const eng::CollisionWorld* collision = nullptr;
    Shooter shooter{world, hooks, collision};
};

TEST_F(ShooterTest, AShotClaimsTheNearestEnemyAsHeWasDrawn) {
    enemy(3, 900);
    enemy(2, 400);
    enemy(4, 200, Side::red);  // a team mate in the way is passed through
    const proto::Shoot shoot = shooter.fire(rifle(), 0, 5);
    ASSERT_EQ(shoot.claims.size(), 1u);
    const proto::HitClaim& claim = shoot.claims[0];
    EXPECT_EQ(claim.soldier, 2u);
    EXPECT_EQ(claim.zone, HitZone::head) << "level from the eye, at head height";
    EXPECT_EQ(claim.tick, 700u);
    EXPECT_EQ(claim.tick_span, 3);
    EXPECT_EQ(claim.blend, 1234);
    EXPECT_EQ(claim.wall, 0);
    EXPECT_NEAR(shoot.end.z, claim.point.z, 1e-3f) << "the shot ends at him";
    EXPECT_EQ(world.own.magazine[0], 29);
    EXPECT_EQ(hooks.sent.size(), 1u);
    EXPECT_EQ(hooks.count("blood"), 1u);
    EXPECT_EQ(world.effects.tracers.size(), 1u);
    EXPECT_EQ(shooter.shot_text.rfind("on 2 (zone 1) ", 0), 0u) << shooter.shot_text;
    // Counted for the test run with none of its switches set.
    EXPECT_EQ(world.hit_counters.shots_sent, 1u);
    EXPECT_EQ(world.hit_counters.shots_hitting, 1u);
    EXPECT_EQ(world.hit_counters.head_shots, 1u);
    EXPECT_EQ(world.hit_counters.forced_hits, 0u);
}

TEST_F(ShooterTest, AForgedHitIsClaimedWhereTheShotWasAimedBesideHim) {
    WorldSoldier& target = enemy(2, 400);
    target.position.x = 70;  // the view passes 70 cm beside him
    world.hit_test = {.no_spread = true, .test_target = 2, .test_offset = {.side = -70, .up = 120, .forward = 0}};
    const proto::Shoot shoot = shooter.fire(rifle(), 0, 5);
    ASSERT_EQ(shoot.claims.size(), 1u);
    const proto::HitClaim& claim = shoot.claims[0];
    EXPECT_EQ(claim.soldier, 2u);
    EXPECT_EQ(claim.zone, HitZone::chest);
    EXPECT_EQ(claim.wall, 0);
    EXPECT_NEAR(claim.point.x, 0, 1e-3f) << "on the line of the shot, not on him";
    EXPECT_NEAR(claim.point.y, 120, 1e-3f);
    EXPECT_NEAR(claim.point.z, 400, 1e-3f);
    EXPECT_EQ(claim.tick, 700u);
    EXPECT_EQ(world.hit_counters.shots_sent, 1u);
    EXPECT_EQ(world.hit_counters.shots_hitting, 0u);
    EXPECT_EQ(world.hit_counters.forced_hits, 1u);

    enemy(3, 300);  // now the shot meets someone else on the way
    const proto::Shoot honest = shooter.fire(rifle(), 0, 6);
    ASSERT_EQ(honest.claims.size(), 1u) << "a shot that claims anyone carries no forged claim";
    EXPECT_EQ(honest.claims[0].soldier, 3u);
    EXPECT_EQ(world.hit_counters.forced_hits, 1u);
    world.soldiers.erase(3);

    world.hit_test.test_target = 9;  // not in the match
    EXPECT_TRUE(shooter.fire(rifle(), 0, 7).claims.empty());
    world.hit_test.test_target = 0;
    shooter.fire(rifle(), 0, 8);
    EXPECT_EQ(world.hit_counters.forced_hits, 1u) << "nothing forged once the test stops";
}

// The forged point is his drawn position moved by the offset in his frame, every axis in cm, whatever his stance.
TEST_F(ShooterTest, AForgedPointIsTheOffsetInHisFrameInCentimetres) {
    struct Case {
        float yaw;
        uint16_t flags;
        eng::Vec3 expected;
    };
    const Case cases[] = {
        {0, 0, {370, 125, 430}},
        {90, 0, {330, 125, 330}},
        {180, 0, {230, 125, 370}},
        {-90, 0, {270, 125, 470}},
        {0, SnapshotFlags::crouched, {370, 125, 430}},
    };
    WorldSoldier& target = enemy(2, 400);
    world.hit_test = {.no_spread = true, .test_target = 2, .test_offset = {.side = 70, .up = 120, .forward = 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << ", flags " << c.flags);
        target.position = {300, 5, 400};  // well off the line of the shot
        target.yaw = c.yaw;
        target.flags = SnapshotFlags::alive | SnapshotFlags::on_ground | c.flags;
        const proto::Shoot shoot = shooter.fire(rifle(), 0, 5);
        ASSERT_EQ(shoot.claims.size(), 1u);
        EXPECT_NEAR(shoot.claims[0].point.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(shoot.claims[0].point.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(shoot.claims[0].point.z, c.expected.z, 1e-3f);
    }
}

// Each of the test run's switches does its own part: straight shots alone, or a forged claim alone.
TEST_F(ShooterTest, StraightShotsAndForgedHitsAreSwitchedApart) {
    WorldSoldier& target = enemy(2, 400);
    target.position.x = 300;  // well off the line of the shot
    for (const bool straight : {true, false}) {
        SCOPED_TRACE(straight ? "no spread" : "spread");
        world.own.recoil_spread = 0;
        world.own.kick_pitch_target = 0;
        shooter.shot_log.clear();
        world.hit_test = {.no_spread = straight, .test_target = straight ? 0u : 2u};
        const proto::Shoot shoot = shooter.fire(rifle(), 5, 5);
        ASSERT_EQ(shooter.shot_log.size(), 1u);
        if (straight) {
            EXPECT_NEAR(shooter.shot_log[0].from_aim, 0, 1e-3f);
            EXPECT_EQ(world.own.recoil_spread, 0);
            EXPECT_EQ(world.own.kick_pitch_target, 0);
            EXPECT_TRUE(shoot.claims.empty());
        } else {
            EXPECT_GT(shooter.shot_log[0].from_aim, 0);
            EXPECT_GT(world.own.recoil_spread, 0);
            EXPECT_GT(world.own.kick_pitch_target, 0);
            ASSERT_EQ(shoot.claims.size(), 1u) << "forged with the spread left on";
            EXPECT_EQ(shoot.claims[0].soldier, 2u);
        }
    }
}

TEST_F(ShooterTest, TheShotLogHoldsEachPelletsDeviationUpToItsLimit) {
    world.own.kick_pitch = 2;
    shooter.fire(rifle(), 0, 5);
    ASSERT_EQ(shooter.shot_log.size(), 1u);
    EXPECT_NEAR(shooter.shot_log[0].from_view, 2, 0.01f) << "the kick took the shot off the view";
    EXPECT_NEAR(shooter.shot_log[0].from_aim, 0, 0.01f);
    EXPECT_EQ(shooter.shot_text, "nobody; the map " + std::to_string(static_cast<int>(rifle().range)) + " cm off");
    shooter.shot_log.resize(max_shot_log);
    shooter.fire(rifle(), 0, 6);
    EXPECT_EQ(shooter.shot_log.size(), max_shot_log);
}

TEST_F(ShooterTest, AWallInFrontStopsTheClaimUnlessTheWeaponPassesIt) {
    const eng::CollisionWorld wall = wall_world();
    collision = &wall;
    enemy(2, 700);
    const proto::Shoot shoot = shooter.fire(rifle(), 0, 5);
    const float depth = penetration_depth(rifle());
    if (depth >= 10) {
        ASSERT_EQ(shoot.claims.size(), 1u);
        EXPECT_GE(shoot.claims[0].wall, 1);
    } else {
        EXPECT_TRUE(shoot.claims.empty());
        EXPECT_NEAR(shoot.end.z, 500, 0.5f) << "the shot ends on the wall";
        EXPECT_EQ(hooks.count("impact"), 1u);
    }
}

TEST_F(ShooterTest, TheOldBoxesSplitASoldierIntoHeadBodyAndLegs) {
    WorldSoldier soldier;
    soldier.position = {0, 0, 500};
    const std::pair<float, HitZone> heights[] = {
        {170, HitZone::head}, {120, HitZone::chest}, {40, HitZone::leg}, {177, HitZone::none}};
    for (const auto& [y, zone] : heights) {
        const auto hit = ray_hits_boxes(soldier, {0, y, 0}, {0, 0, 1}, 178);
        EXPECT_EQ(hit ? hit->zone : HitZone::none, zone) << y;
        if (hit) {
            const float half_width = zone == HitZone::head ? 10 : zone == HitZone::chest ? 20 : 18;
            EXPECT_NEAR(hit->distance, 500 - half_width, 1e-3f);
        }
    }
}

TEST_F(ShooterTest, TheWeaponInHandReloadsClicksWhenEmptyAndWidensWithMovement) {
    HandRig rig(world, hooks, shooter, collision);
    WeaponInHand& hand = rig.hand;
    hand.select(0, 0);
    EXPECT_NEAR(world.own.draw_timer, rifle().draw, 1e-6f);

    world.own.magazine[0] = 5;
    hand.start_reload();
    for (int i = 0; i < 200; ++i)
        hand.update_weapon(0.02f, 0.02 * i, true, 0);
    EXPECT_EQ(world.own.magazine[0], rifle().magazine);
    EXPECT_EQ(world.own.reserve[0], 90 - (rifle().magazine - 5));

    world.own.magazine[0] = 0;
    world.own.reserve[0] = 0;
    world.test.test_fire = true;
    hand.update_weapon(0.02f, 10, true, 0);
    EXPECT_EQ(hooks.count("empty gun"), 1u);
    EXPECT_TRUE(hooks.sent.empty()) << "an empty gun sends no shot";

    world.own.own_state.on_ground = true;
    const float still = hand.spread(1);
    world.own.own_state.velocity = {400, 0, 0};
    EXPECT_GT(hand.spread(1), still);
}

// However slow the frames, a held trigger fires the gun at its own rate: a frame longer than a cycle fires every shot
// that fell due in it.
TEST_F(ShooterTest, AHeldTriggerFiresAtTheGunsRateAtAnyFrameRate) {
    const WeaponDef& gun = rifle();
    ASSERT_TRUE(gun.automatic);
    const float cycle = 60 / gun.rpm;
    constexpr double held_seconds = 3;
    for (const float frames_a_second : {5.0f, 7.0f, 10.0f, 30.0f, 60.0f, 144.0f}) {
        SCOPED_TRACE(frames_a_second);
        hooks.sent.clear();
        world.own.magazine[0] = 1000;
        HandRig rig(world, hooks, shooter, collision);
        ready_to_fire(rig, 0);
        world.test.test_fire = true;
        const float dt = 1 / frames_a_second;
        const int frames = static_cast<int>(std::lround(held_seconds * frames_a_second));
        for (int frame = 1; frame <= frames; ++frame)
            rig.hand.update_weapon(dt, frame * dt, true, 0);
        world.test.test_fire = false;
        // The first shot leaves with the first frame, and one more with each cycle after it.
        const double expected = std::floor((frames - 1) * dt / cycle + 1e-4) + 1;
        EXPECT_NEAR(static_cast<double>(hooks.sent.size()), expected, 1);
    }
}

// A semi-automatic gun fires once a pull: a held mouse button fires one shot, while the test run's fire lets go after
// each shot and pulls again, so that it fires about as often as the gun is ready, at any frame rate.
TEST_F(ShooterTest, ASemiAutomaticGunFiresOnceAPullAndTheTestRunPullsAgain) {
    const WeaponDef* gun = weapon_by_name("psg1");
    ASSERT_NE(gun, nullptr);
    ASSERT_FALSE(gun->automatic);
    const float cycle = 60 / gun->rpm;
    constexpr double held_seconds = 6;
    for (const float frames_a_second : {5.0f, 30.0f, 144.0f}) {
        for (const bool test_run : {false, true}) {
            SCOPED_TRACE(testing::Message() << frames_a_second << " frames a second, the test run's fire " << test_run);
            hooks.sent.clear();
            world.own.loadout[1] = gun->id;
            world.own.magazine[1] = 100;
            HandRig rig(world, hooks, shooter, collision);
            ready_to_fire(rig, 1);
            world.own.trigger_released = true;
            world.test.test_fire = test_run;
            rig.keys.set_mouse_button(eng::MouseButton::left, !test_run);
            const float dt = 1 / frames_a_second;
            const int frames = static_cast<int>(std::lround(held_seconds * frames_a_second));
            for (int frame = 1; frame <= frames; ++frame)
                rig.hand.update_weapon(dt, frame * dt, true, 0);
            world.test.test_fire = false;
            if (!test_run) {
                EXPECT_EQ(hooks.sent.size(), 1u);
                continue;
            }
            // The first shot leaves with the first frame, and each next one once the gun is ready again, in whole
            // frames, and the trigger has been let go for a frame.
            const double frames_a_shot = std::max(std::ceil(cycle / dt - 1e-4), 2.0);
            EXPECT_NEAR(static_cast<double>(hooks.sent.size()), std::floor((frames - 1) / frames_a_shot) + 1, 1);
        }
    }
}

// A click that begins and ends within one long frame fires one shot from either kind of gun, and no more after it.
TEST_F(ShooterTest, AClickWithinOneLongFrameFiresOnce) {
    const WeaponDef* semi = weapon_by_name("psg1");
    ASSERT_NE(semi, nullptr);
    for (const bool automatic : {true, false}) {
        SCOPED_TRACE(automatic ? "automatic" : "semi-automatic");
        hooks.sent.clear();
        world.own.loadout[1] = semi->id;
        world.own.magazine[0] = world.own.magazine[1] = 30;
        HandRig rig(world, hooks, shooter, collision);
        const int slot = automatic ? 0 : 1;
        ready_to_fire(rig, slot);
        world.own.trigger_released = true;
        rig.keys.set_mouse_button(eng::MouseButton::left, true);
        rig.keys.set_mouse_button(eng::MouseButton::left, false);
        rig.hand.update_weapon(0.5f, 1, true, 0);
        EXPECT_EQ(hooks.sent.size(), 1u);
        rig.keys.end_frame();
        for (int frame = 1; frame <= 4; ++frame)
            rig.hand.update_weapon(0.5f, 1 + frame * 0.5, true, 0);
        EXPECT_EQ(hooks.sent.size(), 1u) << "the finger is off the trigger after the click";
    }
}

// Shots fired together in one long frame each take their own step of spread and kick.
TEST_F(ShooterTest, ShotsOfOneFrameEachWidenTheConeAndKick) {
    const WeaponDef& gun = rifle();
    const float cycle = 60 / gun.rpm;
    world.hit_test.no_spread = false;
    HandRig rig(world, hooks, shooter, collision);
    rig.hand.select(0, 0);
    world.own.draw_timer = 0;
    world.test.test_fire = true;
    rig.hand.update_weapon(0.001f, 1, true, 0);
    ASSERT_EQ(hooks.sent.size(), 1u);
    const float spread_before = world.own.recoil_spread;
    const float kick_before = world.own.kick_pitch_target;

    // Three cycles go by within the next frame: the one still running and two more.
    rig.hand.update_weapon(3 * cycle, 1 + 3 * cycle, true, 0);
    const size_t shots = hooks.sent.size() - 1;
    EXPECT_EQ(shots, 3u);
    const float recovered_spread = std::max(spread_before - 3 * cycle * gun.spread_recover, 0.0f);
    EXPECT_NEAR(world.own.recoil_spread, std::min(recovered_spread + 3 * gun.spread_per_shot, gun.spread_max), 1e-4f);
    const float recovered_kick = std::max(kick_before - 3 * cycle * gun.recoil_recover, 0.0f);
    EXPECT_NEAR(world.own.kick_pitch_target, std::min(recovered_kick + 3 * gun.recoil_up, gun.recoil_up_max), 1e-4f);
}

TEST_F(ShooterTest, AThrownGrenadeIsTakenFromTheHandFirstAndTheLastMovesOn) {
    const WeaponDef* frag = weapon_by_name("m67");
    ASSERT_NE(frag, nullptr);
    HandRig rig(world, hooks, shooter, collision);
    WeaponInHand& hand = rig.hand;
    world.own.loadout[3] = frag->id;
    world.own.magazine[3] = 1;
    world.own.reserve[3] = 1;
    hand.select(3, 0);

    // Pull and let go, twice; each throw leaves after its short wind-up.
    double now = 0;
    const auto throw_one = [&] {
        for (const bool pulled : {true, false, false}) {
            world.test.test_fire = pulled;
            for (int i = 0; i < 60; ++i) {
                now += 0.02;
                hand.update_weapon(0.02f, now, true, 0);
            }
        }
    };
    throw_one();
    EXPECT_EQ(world.effects.grenades.size(), 1u);
    EXPECT_EQ(world.own.magazine[3], 0) << "the one in hand went first";
    EXPECT_EQ(world.own.reserve[3], 1);
    EXPECT_EQ(world.own.slot, 3) << "a spare one keeps the slot in hand";

    throw_one();
    EXPECT_EQ(world.effects.grenades.size(), 2u);
    EXPECT_EQ(world.own.magazine[3], 0);
    EXPECT_EQ(world.own.reserve[3], 0) << "then the spare one";
    EXPECT_EQ(world.own.slot, 0) << "with none left the rifle comes back";
}

// The draw and the reload play their motions in the weapon's own times; a weapon without them plays at speed 1.
TEST_F(ShooterTest, TheDrawAndTheReloadFitTheGunsMotionsToTheWeaponsTimes) {
    const WeaponDef& gun = rifle();
    ASSERT_GT(gun.draw, 0.05f);
    ASSERT_GT(gun.reload, 0.05f);
    ViewModel view;
    give_gun(view, gun.id, {{"draw", 0.9f}, {"reload", 3}});
    HandRig rig(world, hooks, shooter, collision);
    rig.hand.view = &view;
    world.soldier(1).switch_time = -10;
    rig.hand.select(0, 4);
    EXPECT_EQ(world.own.view_clip, "draw");
    EXPECT_NEAR(world.own.view_clip_speed, std::max(0.9f / gun.draw, 0.1f), 1e-5f);
    EXPECT_EQ(world.soldier(1).switch_time, 4) << "his body takes the weapon up too";
    world.own.magazine[0] = 5;
    rig.hand.start_reload();
    EXPECT_EQ(world.own.view_clip, "reload");
    EXPECT_NEAR(world.own.view_clip_speed, std::max(3 / gun.reload, 0.1f), 1e-5f);

    view.guns.clear();
    rig.hand.select(0, 5);
    EXPECT_EQ(world.own.view_clip_speed, 1);
    rig.hand.start_reload();
    EXPECT_EQ(world.own.view_clip_speed, 1);
}

// A grenade leaves a third of the way into its "throw" motion and the hand is busy for the whole of it.
TEST_F(ShooterTest, AThrowFollowsTheThrowMotion) {
    const WeaponDef* frag = weapon_by_name("m67");
    ASSERT_NE(frag, nullptr);
    ViewModel view;
    give_gun(view, frag->id, {{"throw", 1.2f}});
    HandRig rig(world, hooks, shooter, collision);
    rig.hand.view = &view;
    world.own.loadout[3] = frag->id;
    world.own.magazine[3] = 2;
    rig.hand.select(3, 0);
    world.own.draw_timer = 0;
    world.test.test_fire = true;
    rig.hand.update_weapon(0.01f, 1, true, 0);
    ASSERT_TRUE(world.own.grenade_held);
    world.test.test_fire = false;
    rig.hand.update_weapon(0.01f, 2, true, 0);
    EXPECT_NEAR(world.own.throw_time, 2 + 0.35 * 1.2, 1e-6);
    EXPECT_NEAR(world.own.action_delay, 1.2f, 1e-6f);
    rig.hand.update_weapon(0.4f, 2.4, true, 0);
    EXPECT_TRUE(world.effects.grenades.empty());
    rig.hand.update_weapon(0.03f, 2.43, true, 0);
    EXPECT_EQ(world.effects.grenades.size(), 1u);
}

// A blade swings with the bayonet motions of its gun in turn, else with its plain ones, else with "shoot".
TEST_F(ShooterTest, MeleeSwingsTakeTheGunsSwingMotionsInTurn) {
    const WeaponDef* blade = nullptr;
    for (const WeaponDef& weapon : base_weapons()) {
        if (weapon.weapon_class == WeaponClass::melee) blade = &weapon;
    }
    ASSERT_TRUE(blade);
    world.own.loadout[2] = blade->id;
    world.own.slot = 2;
    ViewModel view;
    shooter.view = &view;
    const struct {
        std::vector<std::pair<std::string, float>> clips;
        std::vector<std::string> swings;
    } guns[] = {
        {{{"shoot", 1}, {"shoot_bayonet", 1}, {"shoot_bayonet_02", 1}},
         {"shoot_bayonet", "shoot_bayonet_02", "shoot_bayonet"}},
        {{{"shoot", 1}, {"shoot_01", 1}}, {"shoot", "shoot_01", "shoot"}},
        {{{"idle", 1}}, {"shoot", "shoot"}},
    };
    for (const auto& gun : guns) {
        give_gun(view, blade->id, gun.clips);
        shooter.swing_count = 0;
        std::vector<std::string> swung;
        for (size_t i = 0; i < gun.swings.size(); ++i) {
            shooter.fire(*blade, 0, 1 + static_cast<double>(i));
            swung.push_back(world.own.view_clip);
        }
        EXPECT_EQ(swung, gun.swings);
    }
    view.guns.clear();
    shooter.fire(*blade, 0, 9);
    EXPECT_EQ(world.own.view_clip, "shoot");
    EXPECT_EQ(shooter.swing_count, 2u) << "only a blade with a gun in hand counts its swings";
}

// At a cannon the trigger is the cannon's; the weapon keys still work.
TEST_F(ShooterTest, ManningACannonHoldsOnlyTheTrigger) {
    world.room.mode = GameMode::pirate;
    proto::ModeObject cannon;
    cannon.kind = ModeObjectKind::cannon;
    cannon.value = world.own_id;
    world.mode.state.objects.push_back(cannon);
    HandRig rig(world, hooks, shooter, collision);
    rig.hand.select(0, 0);
    world.own.draw_timer = 0;
    world.own.magazine[0] = 5;
    world.test.test_fire = true;
    rig.keys.set_key(rig.settings.key(Action::reload), true);
    rig.hand.update_weapon(0.01f, 1, true, 0);
    EXPECT_TRUE(hooks.sent.empty()) << "no shot from the gun";
    EXPECT_GT(world.own.reload_timer, 0) << "but he reloads it";
}

}  // namespace
