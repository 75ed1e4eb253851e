/*
 * Checks the requests a player makes beside moving and shooting: placing a spray, picking up a
 * weapon and dropping one. Each function takes its preconditions from the WorldState and hands its
 * message to FakeHooks, whose sent list shows both what went out and that a refused action sent
 * nothing. The spray test also covers a replay, where the world is changed directly.
 */
#include <gtest/gtest.h>

#include <array>

#include "Common/Protocol/MatchActions.h"
#include "Data/Collision/CollisionWorld.h"
#include "Game/World/OwnActions.h"
#include "Game/World/WorldState.h"
#include "Tests/Game/World/FakeHooks.h"

namespace {

using namespace brn;

TEST(OwnActions, ASprayGoesOnTheWallAheadOncePerLife) {
    // One large triangle at z = 100 that the line from the origin along +z passes through. The
    // camera sits at the origin, and yaw 0 looks that way.
    const std::array<eng::Vec3, 3> wall = {eng::Vec3{-500, -500, 100}, {500, -500, 100}, {0, 500, 100}};
    const std::array<uint32_t, 3> indices = {0, 1, 2};
    eng::CollisionWorld collision;
    collision.build(wall, indices);
    WorldState world;
    world.own_id = 1;
    world.own.own_alive = true;
    world.soldier(1).spray = 1;
    world.camera.eye = {0, 0, 0};
    test::FakeHooks hooks;

    EXPECT_TRUE(place_spray(world, &collision, hooks, 1));
    ASSERT_EQ(hooks.sent.size(), 1u);
    proto::PlaceSpray sent;
    ASSERT_TRUE(proto::decode_spray(hooks.sent[0], sent));
    EXPECT_NEAR(sent.point.z, 100, 1e-3f);
    // Only the size is checked, as the direction may point into the wall or out of it.
    EXPECT_NEAR(std::fabs(sent.direction.z), 1, 1e-3f);
    EXPECT_FALSE(place_spray(world, &collision, hooks, 2)) << "once a life";

    // Clearing the flag stands for a new life, so the next refusal comes from the missing wall and
    // not from the limit.
    world.own.sprayed = false;
    world.camera.yaw = 180;
    EXPECT_FALSE(place_spray(world, &collision, hooks, 3)) << "no wall within reach behind him";
    EXPECT_EQ(hooks.sent.size(), 1u);

    // Watching a recording nothing is sent: the spray goes up at once, and the oldest of 64 makes way.
    world.replay = true;
    world.camera.yaw = 0;
    world.own.sprayed = false;
    // The list is filled with marks of soldiers 100 and up. The new one pushes out 100, leaving
    // 101 in front and the player's own at the back.
    for (uint32_t i = 0; i < max_sprays; ++i)
        world.effects.sprays.push_back(SprayMark{{}, {}, 1, 100 + i, 0});
    EXPECT_TRUE(place_spray(world, &collision, hooks, 4));
    EXPECT_EQ(hooks.sent.size(), 1u);
    ASSERT_EQ(world.effects.sprays.size(), max_sprays);
    EXPECT_EQ(world.effects.sprays.front().soldier, 101u);
    EXPECT_EQ(world.effects.sprays.back().soldier, 1u);
}

TEST(OwnActions, OnlyAWeaponWithinReachCanBePickedUpAndOnlyGunsInHandDropped) {
    WorldState world;
    world.own_id = 1;
    world.own.own_alive = true;
    world.own.loadout[0] = 5;
    world.own.magazine[0] = 12;
    test::FakeHooks hooks;
    proto::ModeObject lying;
    lying.kind = ModeObjectKind::dropped_weapon;
    // The player is at the origin by default, so 200 is out of reach and 100, tried next, is
    // within it.
    lying.position = {200, 0, 0};
    world.mode.state.objects.push_back(lying);
    pick_up_weapon(world, hooks);
    EXPECT_TRUE(hooks.sent.empty());
    world.mode.state.objects[0].position = {100, 0, 0};
    pick_up_weapon(world, hooks);
    EXPECT_EQ(hooks.sent.size(), 1u);

    drop_weapon(world, hooks);
    ASSERT_EQ(hooks.sent.size(), 2u);
    proto::DropWeapon drop;
    // The rounds left in the magazine travel with the dropped gun.
    ASSERT_TRUE(proto::decode_drop_weapon(hooks.sent[1], drop));
    EXPECT_EQ(drop.magazine, 12);
    world.own.slot = 3;
    drop_weapon(world, hooks);
    EXPECT_EQ(hooks.sent.size(), 2u) << "a grenade is not dropped";
}

}  // namespace
