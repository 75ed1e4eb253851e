/*
 * Checks how grenades fly, bounce and burst, whom a flash or blast reaches, and how long tracers
 * and cannon balls stay. The tests fill a fresh WorldState by hand, call the code under test and
 * read the outcome from `world.effects` or the returned value. Times are passed in as arguments,
 * so nothing waits for a real clock, and FakeHooks counts the sounds asked for. Lengths are in
 * centimetres, and a null collision world is passed where no surface should matter.
 */
#include <gtest/gtest.h>

#include <array>

#include "Common/Rules/Weapons.h"
#include "Data/Collision/CollisionWorld.h"
#include "Game/World/ThrownObjects.h"
#include "Game/World/WorldState.h"
#include "Tests/Game/World/FakeHooks.h"

namespace {

using namespace brn;

// Looks a throwable up by its kind, so the tests take its id and radius from the rules table. If
// none fits, the failure is recorded without ending the test, and the first weapon is returned
// because a reference must refer to something.
const WeaponDef& throwable(GrenadeKind kind) {
    for (const WeaponDef& weapon : base_weapons()) {
        if (weapon.weapon_class == WeaponClass::throwing && weapon.grenade == kind) return weapon;
    }
    ADD_FAILURE() << "no such throwable";
    return base_weapons().front();
}

// A floor at height 0, 40 m across.
eng::CollisionWorld floor_world() {
    const std::array<eng::Vec3, 4> corners = {
        eng::Vec3{-2000, 0, -2000}, {2000, 0, -2000}, {2000, 0, 2000}, {-2000, 0, 2000}};
    // Both triangles are wound so that the cross product of their edges points up, towards the
    // grenades.
    const std::array<uint32_t, 6> indices = {0, 2, 1, 0, 3, 2};
    eng::CollisionWorld world;
    world.build(corners, indices);
    return world;
}

TEST(ThrownObjects, AGrenadeBouncesOffTheFloorWithASoundAndLosesMostOfItsSpeed) {
    const eng::CollisionWorld floor = floor_world();
    WorldState world;
    test::FakeHooks hooks;
    Grenade grenade;
    grenade.position = {0, 5, 0};
    grenade.velocity = {0, -600, 0};
    grenade.fuse = 5;
    world.effects.grenades.push_back(grenade);

    constexpr float step = 1.0f / 64;  // one step of its flight
    // In 1/64 s the grenade would fall more than 600 / 64 = 9.4 cm, further than the 5 cm to the
    // floor, so this single step must contain the contact.
    fly_grenades(world, &floor, hooks, step, 1);
    const Grenade& flown = world.effects.grenades.at(0);
    EXPECT_EQ(hooks.count("bounce"), 1u);
    // The grenade is held 2 cm above the floor, not at height 0. Gravity acts before the bounce:
    // 980 / 64 adds 15.3 to the 600, and the 615.3 is then turned upward and scaled by
    // `bounce_keep`.
    EXPECT_NEAR(flown.position.y, 2, 0.01f);
    EXPECT_NEAR(flown.velocity.y, (600 + 980 * step) * bounce_keep, 0.5f);
    EXPECT_EQ(flown.last_bounce, 1);

    // The same fall again, so a contact is certain. `last_bounce` is left at 1, which puts this
    // contact only 0.05 s after the last.
    world.effects.grenades[0].position = {0, 5, 0};
    world.effects.grenades[0].velocity = {0, -600, 0};
    fly_grenades(world, &floor, hooks, step, 1.05);
    EXPECT_EQ(hooks.count("bounce"), 1u) << "a contact within 0.12 s of the last is silent";
}

// Rising at 300 cm/s from 150 cm, the grenade meets the floor after about 0.93 s, so both runs of
// 1.5 s include the bounce. The 5 s fuse outlasts them; a burst would empty the list and make
// `at(0)` throw.
TEST(ThrownObjects, AGrenadeFliesAndBouncesAlikeInSlowFramesAndInQuickOnes) {
    const eng::CollisionWorld floor = floor_world();
    test::FakeHooks hooks;
    const auto flown = [&](float frame, int frames) {
        WorldState world;
        Grenade grenade;
        grenade.position = {0, 150, 0};
        grenade.velocity = {400, 300, 0};
        grenade.fuse = 5;
        world.effects.grenades.push_back(grenade);
        for (int i = 0; i < frames; ++i)
            fly_grenades(world, &floor, hooks, frame, i * frame);
        return world.effects.grenades.at(0).position;
    };
    // A second and a half, with a bounce on the floor on the way.
    const eng::Vec3 slow = flown(0.1f, 15);
    const eng::Vec3 quick = flown(1.0f / 60, 90);
    EXPECT_NEAR(slow.x, quick.x, 3) << "a tenth of a second a frame, against sixty frames a second";
    EXPECT_NEAR(slow.y, quick.y, 3);
}

TEST(ThrownObjects, AThrowFlownAheadOfTimeBurstsWhereTheFramesBurstIt) {
    const eng::CollisionWorld floor = floor_world();
    test::FakeHooks hooks;
    Grenade grenade;
    grenade.position = {0, 150, 0};
    grenade.velocity = {400, 300, 0};
    grenade.fuse = 1.6f;
    for (const float frame : {1.0f / 64, 0.1f}) {
        WorldState world;
        // The list gets a copy, so `grenade` keeps its starting state for `burst_point` and for
        // the next frame length.
        world.effects.grenades.push_back(grenade);
        std::vector<Grenade> burst;
        float flown = 0;
        while (burst.empty()) {
            burst = fly_grenades(world, &floor, hooks, frame, flown);
            flown += frame;
        }
        // A burst falls on the end of a frame, a little after the fuse has run out, and the
        // forecast has to be given that excess. With frames of 1/64 s the 1.6 s fuse ends in the
        // 103rd, at 1.609 s, so the excess is about 0.009 s.
        const eng::Vec3 foreseen = burst_point(grenade, &floor, flown - grenade.fuse);
        EXPECT_NEAR(foreseen.x, burst[0].position.x, 3) << frame;
        EXPECT_NEAR(foreseen.y, burst[0].position.y, 3) << frame;
    }
}

TEST(ThrownObjects, AGrenadeWhoseFuseRunsOutMovesFirstAndThenBursts) {
    WorldState world;
    test::FakeHooks hooks;
    Grenade grenade;
    grenade.position = {0, 100, 0};
    grenade.velocity = {100, 0, 0};
    grenade.fuse = 0.01f;
    world.effects.grenades.push_back(grenade);
    const std::vector<Grenade> burst = fly_grenades(world, nullptr, hooks, 0.1f, 1);
    ASSERT_EQ(burst.size(), 1u);
    // The whole frame of 0.1 s is flown, 100 * 0.1 = 10 cm, and not just the 1 cm that the 0.01 s
    // of fuse would allow.
    EXPECT_NEAR(burst[0].position.x, 10, 1e-4f);
    EXPECT_TRUE(world.effects.grenades.empty());
}

TEST(ThrownObjects, AFlashBlindsOnlyWhenFacedAndNeverShortensAnEarlierOne) {
    const WeaponDef& flash = throwable(GrenadeKind::flash);
    WorldState world;
    world.own.own_alive = true;
    world.camera.yaw = 0;  // looking along +z
    Grenade grenade;
    grenade.weapon = flash.id;
    grenade.position = {0, 0, -flash.blast_radius / 2};
    flash_own_soldier(world, nullptr, grenade, 10);
    EXPECT_EQ(world.effects.flashed_until, -10) << "behind him";

    grenade.position = {0, 0, flash.blast_radius / 2};
    flash_own_soldier(world, nullptr, grenade, 10);
    EXPECT_NEAR(world.effects.flashed_until, 11.5, 1e-3);

    // The stronger flash has to come first: its end at 11.5 is what this later, weaker one must
    // leave alone.
    grenade.position = {0, 0, flash.blast_radius * 0.9f};
    flash_own_soldier(world, nullptr, grenade, 10);
    EXPECT_NEAR(world.effects.flashed_until, 11.5, 1e-3) << "a weaker flash does not shorten it";
}

TEST(ThrownObjects, AnOwnBurstClaimsWhoeverItReachesAndIsAlwaysReported) {
    const WeaponDef& explosive = throwable(GrenadeKind::explosive);
    WorldState world;
    world.own_id = 1;
    world.own.own_state.position = {0, 0, 0};
    world.soldier(1);
    WorldSoldier& near = world.soldier(2);
    near.alive = true;
    near.position = {explosive.blast_radius / 2, 0, 0};
    WorldSoldier& far = world.soldier(3);
    far.alive = true;
    far.position = {explosive.blast_radius * 2, 0, 0};
    // Never marked alive, so he goes unclaimed although he lies only 9 cm from the burst. The far
    // soldier is alive but stands at twice the radius.
    WorldSoldier& dead = world.soldier(4);
    dead.position = {1, 0, 0};

    Grenade grenade;
    grenade.weapon = explosive.id;
    grenade.position = {10, 0, 0};
    const proto::Shoot report = burst_report(world, nullptr, grenade);
    ASSERT_EQ(report.claims.size(), 2u);
    EXPECT_EQ(report.claims[0].soldier, 1u) << "the thrower too, alive or not";
    EXPECT_EQ(report.claims[1].soldier, 2u);
    EXPECT_EQ(report.claims[1].zone, HitZone::chest);

    const WeaponDef& smoke = throwable(GrenadeKind::smoke);
    grenade.weapon = smoke.id;
    EXPECT_TRUE(burst_report(world, nullptr, grenade).claims.empty()) << "a throwable without damage claims nothing";
}

TEST(ThrownObjects, TracersGoOnceTheirHeadHasPassedTheirEnd) {
    WorldState world;
    // Timed from 0 at 16000 cm/s, the first tracer goes after its 1000 cm and 260 more, at 1260 /
    // 16000 = 0.079 s. The checks sit a millisecond either side of that.
    world.effects.tracers.push_back(Tracer{{0, 0, 0}, {1000, 0, 0}, 0, 0, 0});
    world.effects.tracers.push_back(Tracer{{0, 0, 0}, {100000, 0, 0}, 0, 0, 0});
    expire_tracers_and_smoke(world, 1260.0 / 16000 - 0.001);
    EXPECT_EQ(world.effects.tracers.size(), 2u);
    expire_tracers_and_smoke(world, 1260.0 / 16000 + 0.001);
    EXPECT_EQ(world.effects.tracers.size(), 1u);
    // The long tracer would need over six seconds to reach its end, yet it is gone by 1.51 s, so
    // age alone also ends a tracer.
    expire_tracers_and_smoke(world, 1.51);
    EXPECT_TRUE(world.effects.tracers.empty());
}

TEST(ThrownObjects, ACannonBallIsKeptForTenSecondsAfterItWasFired) {
    WorldState world;
    world.effects.cannon_balls.push_back(CannonBall{{}, {}, 5});
    expire_tracers_and_smoke(world, 15);
    EXPECT_EQ(world.effects.cannon_balls.size(), 1u) << "an age of exactly ten seconds still shows";
    expire_tracers_and_smoke(world, 15.01);
    EXPECT_TRUE(world.effects.cannon_balls.empty());
}

}  // namespace
