#include <gtest/gtest.h>

#include "Common/Protocol/MatchFlags.h"
#include "Game/World/RemoteSoldiers.h"
#include "Game/World/WorldState.h"

namespace {

using namespace brn;

SnapshotSample sample(double time, float x, float yaw, uint32_t tick, uint16_t flags = SnapshotFlags::alive) {
    SnapshotSample s;
    s.time = time;
    s.position = {x, 0, 0};
    s.velocity = {100, 0, 0};
    s.yaw = yaw;
    s.flags = flags;
    s.tick = tick;
    return s;
}

TEST(Placement, BetweenTwoSamplesTheSoldierIsBlendedAndTheClaimSaysHow) {
    WorldSoldier soldier;
    soldier.alive = true;
    soldier.history = {sample(1.0, 0, 170, 100), sample(1.1, 10, -170, 106)};
    place_from_history(soldier, 1.175);  // drawn at 1.075, three quarters of the way
    EXPECT_NEAR(soldier.position.x, 7.5f, 1e-4f);
    EXPECT_NEAR(soldier.yaw, 185, 1e-3f) << "the short way round through 180";
    EXPECT_EQ(soldier.tick, 100u);
    EXPECT_EQ(soldier.tick_span, 6);
    EXPECT_EQ(soldier.blend, 49151);
    EXPECT_EQ(soldier.ahead_ms, 0);
}

TEST(Placement, PastTheNewestSampleHeIsCarriedOnForAShortWhileOnly) {
    WorldSoldier soldier;
    soldier.alive = false;
    soldier.history = {sample(1.0, 0, 0, 100), sample(1.1, 10, 0, 106)};
    place_from_history(soldier, 1.25);  // drawn at 1.15: 50 ms ahead of the newest
    EXPECT_NEAR(soldier.position.x, 15, 1e-4f);
    EXPECT_EQ(soldier.ahead_ms, 50);
    EXPECT_EQ(soldier.tick, 106u);
    EXPECT_EQ(soldier.tick_span, 0);
    EXPECT_EQ(soldier.flags & SnapshotFlags::alive, 0) << "his drawn flags follow `alive`";

    place_from_history(soldier, 5);
    EXPECT_EQ(soldier.ahead_ms, 150);
    EXPECT_NEAR(soldier.position.x, 25, 1e-4f);
}

TEST(Placement, SamplesThatCanNoLongerBeBlendedFromAreDropped) {
    WorldSoldier soldier;
    soldier.history = {sample(1.0, 0, 0, 100), sample(1.1, 10, 0, 106), sample(1.2, 20, 0, 112)};
    place_from_history(soldier, 1.25);
    ASSERT_EQ(soldier.history.size(), 2u);
    EXPECT_EQ(soldier.history.front().tick, 106u);
    EXPECT_NEAR(soldier.position.x, 15, 1e-4f);
}

TEST(Placement, ATickSpanTooLongForItsFieldSaysSo) {
    WorldSoldier soldier;
    soldier.history = {sample(1.0, 0, 0, 10), sample(1.1, 10, 0, 10 + 70000)};
    place_from_history(soldier, 1.15);
    EXPECT_EQ(soldier.tick_span, 0xFFFF);
}

TEST(Placement, DamageNumbersStayWhereTheVictimWasLastSeen) {
    WorldState world;
    WorldSoldier& victim = world.soldier(2);
    victim.position = {100, 0, 0};
    victim.flags = SnapshotFlags::crouched;
    world.round.damage_numbers[2].last_time = 10;   // hit at {100, 0, 0}, in sight
    world.round.damage_numbers[9].last_time = 6.9;  // over three seconds ago
    follow_damage_marks(world, 10);
    ASSERT_FALSE(world.round.damage_numbers.contains(9));
    victim.position = {400, 0, 0};  // walked on in sight, then went behind a wall
    follow_damage_marks(world, 11);
    victim.hidden = true;
    victim.position = {900, 0, 0};
    follow_damage_marks(world, 12);
    const DamageMarks& marks = world.round.damage_numbers.at(2);
    EXPECT_TRUE(marks.placed);
    EXPECT_EQ(marks.point, (eng::Vec3{400, 0, 0}));
    EXPECT_EQ(marks.point_flags, SnapshotFlags::crouched);
    follow_damage_marks(world, 13.01);
    EXPECT_TRUE(world.round.damage_numbers.empty());
}

}  // namespace
