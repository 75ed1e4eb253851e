/*
 * Checks how other soldiers are placed from the snapshots received of them. stamp_arrival() gives
 * each snapshot a time as it enters the history, and place_from_history() draws the soldier 0.1 s
 * behind the present, blending two samples or carrying on from the newest. It also records the
 * ticks, blend and lead it used, so that the drawn position can be stated exactly. The last test
 * follows the points at which damage numbers are shown.
 */
#include <gtest/gtest.h>

#include "Common/Protocol/MatchEvents.h"
#include "Common/Protocol/MatchFlags.h"
#include "Game/World/RemoteSoldiers.h"
#include "Game/World/WorldState.h"

namespace {

using namespace brn;

SnapshotSample sample(double time, float x, float yaw, uint32_t tick, uint16_t flags = SnapshotFlags::alive) {
    SnapshotSample s;
    s.time = time;
    s.position = {x, 0, 0};
    // At 100 units a second along x, 0.1 s covers 10 units, which matches the spacing of most
    // samples below and makes extrapolated positions easy to predict.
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
    // From 170 to -170 is 20 degrees through 180, and three quarters of that is 15. The result is
    // left at 185, not wrapped to -175.
    EXPECT_NEAR(soldier.yaw, 185, 1e-3f) << "the short way round through 180";
    EXPECT_EQ(soldier.tick, 100u);
    EXPECT_EQ(soldier.tick_span, 6);
    // The fraction is stored in 16 bits: 0.75 * 65535 = 49151.25, cut to 49151.
    EXPECT_EQ(soldier.blend, 49151);
    EXPECT_EQ(soldier.ahead_ms, 0);
}

TEST(Placement, PastTheNewestSampleHeIsCarriedOnForAShortWhileOnly) {
    WorldSoldier soldier;
    soldier.alive = false;
    soldier.history = {sample(1.0, 0, 0, 100), sample(1.1, 10, 0, 106)};
    place_from_history(soldier, 1.25);  // drawn at 1.15: 50 ms ahead of the newest
    // 10 from the newest sample plus 0.05 s at 100 units a second.
    EXPECT_NEAR(soldier.position.x, 15, 1e-4f);
    EXPECT_EQ(soldier.ahead_ms, 50);
    EXPECT_EQ(soldier.tick, 106u);
    EXPECT_EQ(soldier.tick_span, 0);
    EXPECT_EQ(soldier.flags & SnapshotFlags::alive, 0) << "his drawn flags follow `alive`";

    // The drawn time is now 3.8 s past the newest sample, but he is carried on for 150 ms at most:
    // 10 + 15 = 25.
    place_from_history(soldier, 5);
    EXPECT_EQ(soldier.ahead_ms, 150);
    EXPECT_NEAR(soldier.position.x, 25, 1e-4f);
}

TEST(Placement, SamplesThatCanNoLongerBeBlendedFromAreDropped) {
    WorldSoldier soldier;
    soldier.history = {sample(1.0, 0, 0, 100), sample(1.1, 10, 0, 106), sample(1.2, 20, 0, 112)};
    // Drawn at 1.15, between the second and third samples. The second must stay as the start of
    // the blend; only the first is of no more use.
    place_from_history(soldier, 1.25);
    ASSERT_EQ(soldier.history.size(), 2u);
    EXPECT_EQ(soldier.history.front().tick, 106u);
    EXPECT_NEAR(soldier.position.x, 15, 1e-4f);
}

// A frame of 0.9 s reads eighteen snapshots at once, 6 ticks apart. Stamped alike, the soldier would be drawn, and
// shot, as the first of them showed him, close on a second earlier.
TEST(Placement, SnapshotsReadTogetherAreSpreadBackByTheirTicks) {
    const double tick = proto::shortest_tick_seconds;
    std::deque<SnapshotSample> history;
    stamp_arrival(history, sample(0, 0, 0, 100), 1.0, max_snapshot_history);
    for (uint32_t k = 1; k <= 18; ++k)
        stamp_arrival(history, sample(0, 10.0f * k, 0, 100 + 6 * k), 1.9, max_snapshot_history);

    ASSERT_EQ(history.size(), 19u);
    EXPECT_DOUBLE_EQ(history[0].time, 1.0) << "an earlier reading keeps its time";
    EXPECT_DOUBLE_EQ(history.back().time, 1.9) << "the newest came when it was read";
    // history[17] is one snapshot before the newest, hence 6 ticks earlier.
    EXPECT_NEAR(history[17].time, 1.9 - 6 * tick, 1e-9);
    for (size_t i = 1; i < history.size(); ++i) {
        // Times must not run backwards, or a drawn time could not be placed between two
        // neighbours.
        EXPECT_GE(history[i].time, history[i - 1].time) << i;
        EXPECT_GE(history[i].time, 1.0) << "never before the reading that came before";
    }

    WorldSoldier soldier;
    soldier.alive = true;
    soldier.history = history;
    place_from_history(soldier, 1.9);  // drawn 0.1 s back, 12 ticks or so before the newest
    EXPECT_GE(soldier.tick, 100u + 6 * 15);
    EXPECT_GT(soldier.position.x, 150);
}

TEST(Placement, ASnapshotOutOfOrderIsPutWithTheReadingBefore) {
    std::deque<SnapshotSample> history;
    stamp_arrival(history, sample(0, 0, 0, 100), 1.0, max_snapshot_history);
    stamp_arrival(history, sample(0, 20, 0, 112), 1.1, max_snapshot_history);
    // Tick 106 arrives after 112 in the same reading, so the ticks give no forward distance to
    // spread by. The entry before it falls back to 1.0, the time of the previous reading, and the
    // times stay in order.
    stamp_arrival(history, sample(0, 10, 0, 106), 1.1, max_snapshot_history);
    EXPECT_DOUBLE_EQ(history[1].time, 1.0);
    EXPECT_DOUBLE_EQ(history[2].time, 1.1);
}

TEST(Placement, ATickSpanTooLongForItsFieldSaysSo) {
    WorldSoldier soldier;
    soldier.history = {sample(1.0, 0, 0, 10), sample(1.1, 10, 0, 10 + 70000)};
    place_from_history(soldier, 1.15);
    // The span is held at the largest 16-bit value. Wrapping would turn 70000 into 4464, which
    // looks like a valid span.
    EXPECT_EQ(soldier.tick_span, 0xFFFF);
}

TEST(Placement, DamageNumbersStayWhereTheVictimWasLastSeen) {
    WorldState world;
    WorldSoldier& victim = world.soldier(2);
    victim.position = {100, 0, 0};
    victim.flags = SnapshotFlags::crouched;
    world.round.damage_numbers[2].last_time = 10;   // hit at {100, 0, 0}, in sight
    world.round.damage_numbers[9].last_time = 6.9;  // over three seconds ago
    // Marks last three seconds from their last hit: 10 - 6.9 is 3.1, so entry 9 goes, while entry
    // 2 is placed at the victim.
    follow_damage_marks(world, 10);
    ASSERT_FALSE(world.round.damage_numbers.contains(9));
    victim.position = {400, 0, 0};  // walked on in sight, then went behind a wall
    follow_damage_marks(world, 11);
    // While he is hidden the mark keeps the point and flags of the last call that saw him, so 900
    // must not show up.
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
