// Pirate Mode's clock: how long a stronghold takes to fall and to forget, how often it scores, when the treasure comes,
// and what a kill in a stronghold is worth.
#include <gtest/gtest.h>

#include "Tests/Server/Modes/ModeBench.h"

namespace {

using brn::GameMode;
using brn::Side;
using brns::ObjectKind;
using Bench = test::ModeBench;

// No stronghold is within reach of this spot, so a soldier parked here neither takes nor contests
// one.
constexpr eng::Vec3 far_away{100000, 0, 100000};
constexpr double step = 0.25;  // the longest that a mode tick counts

struct Pirates {
    Pirates() {
        bench.add(1, Side::red, far_away);
        bench.add(2, Side::red, far_away);
        bench.add(3, Side::blue, far_away);
        bench.start_round();
    }
    brns::MatchObject& point() { return *bench.match.first_object(ObjectKind::stronghold); }
    void run(double seconds) {
        // Steps of 0.25 add up exactly in binary, so run(7.75) is 31 ticks. The small margin
        // matters when the length is itself a difference of clock times: a rounding error upwards
        // would otherwise add one more tick.
        for (double spent = 0; spent < seconds - 1e-9; spent += step) {
            bench.tick_mode(step);
        }
    }

    Bench bench{GameMode::pirate, "pirateship"};
};

TEST(PirateMode, AStrongholdFallsInEightSecondsAloneAndTurnsBackInSixteen) {
    Pirates pirates;
    Bench& bench = pirates.bench;
    // Two capturers are no faster than one: both reds need 8 seconds here, and the lone red of the
    // next test reaches 0.5 in 4.
    bench[1].position = bench[2].position = pirates.point().position;
    pirates.run(7.75);
    EXPECT_EQ(pirates.point().team, Side::none);
    pirates.run(step);
    EXPECT_EQ(pirates.point().team, Side::red);
    EXPECT_EQ(bench[1].mode_scores[0], 3);
    EXPECT_EQ(bench[2].mode_scores[0], 3);
    EXPECT_EQ(bench.host.count(brn::ModeEventType::pirate_point_captured), 1);

    bench[1].position = bench[2].position = far_away;
    bench[3].position = pirates.point().position;
    // Red's hold has to be undone before blue's can build: 8 seconds bring the point back to
    // nobody, and the next 8 give it to blue.
    pirates.run(8);
    EXPECT_EQ(pirates.point().team, Side::none);
    pirates.run(7.75);
    EXPECT_EQ(pirates.point().team, Side::none);
    pirates.run(step);
    EXPECT_EQ(pirates.point().team, Side::blue);
    EXPECT_EQ(bench[3].mode_scores[0], 3);
}

TEST(PirateMode, AContestedStrongholdHoldsAndAnAbandonedOneForgetsInTwentyFourSeconds) {
    Pirates pirates;
    Bench& bench = pirates.bench;
    bench[1].position = pirates.point().position;
    pirates.run(4);
    EXPECT_FLOAT_EQ(pirates.point().progress, 0.5f);
    bench[3].position = pirates.point().position;
    pirates.run(3);
    EXPECT_FLOAT_EQ(pirates.point().progress, 0.5f);
    bench[1].position = bench[3].position = far_away;
    // A full hold fades in 24 seconds, so 6 of them take away 6 / 24 = 0.25 and leave 0.25 of the
    // 0.5.
    pirates.run(6);
    EXPECT_NEAR(pirates.point().progress, 0.25f, 1e-5f);
    // The remaining 0.25 needs 6 seconds; the seventh shows that progress stops at 0 instead of
    // going below it.
    pirates.run(7);
    EXPECT_EQ(pirates.point().progress, 0);
}

TEST(PirateMode, OwnedStrongholdsScoreEveryThreeSecondsAndTheTreasureComesAfterAMinute) {
    Pirates pirates;
    Bench& bench = pirates.bench;
    // Ownership is set by hand, so no capture takes up clock time before the first score.
    pirates.point().team = Side::red;
    pirates.point().progress = 1;
    // The first mode tick scores at once; then every three seconds.
    pirates.run(step);
    EXPECT_EQ(bench.match.red_score, 1);
    // The first point came at 0.25, so these 11 ticks end at 3.0, one short of the second at 3.25.
    // The third comes at 6.25.
    pirates.run(2.75);
    EXPECT_EQ(bench.match.red_score, 1);
    pirates.run(step);
    EXPECT_EQ(bench.match.red_score, 2);
    pirates.run(3);
    EXPECT_EQ(bench.match.red_score, 3);
    EXPECT_EQ(bench.match.blue_score, 0);

    const brns::MatchObject& treasure = *bench.match.first_object(ObjectKind::treasure);
    // The length is worked out from the match clock because the scoring checks above have already
    // used up part of the minute. It stops one tick short of 60 seconds.
    pirates.run(bench.match.round_began_at + 60 - step - bench.match.now);
    EXPECT_EQ(treasure.state, brns::ObjectState::treasure_away);
    pirates.run(step);
    EXPECT_EQ(treasure.state, brns::ObjectState::treasure_lying);
    EXPECT_EQ(bench.host.count(brn::ModeEventType::treasure), 1);
}

TEST(PirateMode, AKillInAStrongholdThatTheVictimThreatensIsASave) {
    struct Case {
        Side owner;
        Side capturing;
        bool save;
    };
    const Case table[] = {
        {Side::red, Side::none, true},   // the killer's side owns it
        {Side::none, Side::blue, true},  // the victim's side is taking it
        {Side::blue, Side::none, false},
        {Side::none, Side::red, false},
    };
    for (const Case& row : table) {
        SCOPED_TRACE(testing::Message() << int(row.owner) << " " << int(row.capturing));
        Pirates pirates;
        Bench& bench = pirates.bench;
        pirates.point().team = row.owner;
        // No mode tick runs between here and the kill, so the side set by hand is the one that the
        // kill is judged by.
        pirates.point().acting_side = row.capturing;
        bench[3].position = pirates.point().position;
        bench.kill(1, 3);
        // The side gets its one point whether or not the kill is a save; the bonus goes to the
        // killer alone.
        EXPECT_EQ(bench.match.red_score, 1);
        // One point for the kill and two for the save, shown as his first mode score.
        EXPECT_EQ(bench[1].mode_scores[0], row.save ? 3 : 1);
        EXPECT_EQ(bench[1].mode_scores[1], row.save ? 1 : 0);
    }
}

}  // namespace
