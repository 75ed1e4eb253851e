#include "Engine/Net/HelpersInTime.h"

#include <gtest/gtest.h>

namespace eng::net {
namespace {

constexpr size_t pieces = 8;

// The caller ran 2 of 8 pieces in 0.2 ms and the pass took 0.3 ms, where alone it would have taken some 0.8.
void record_in_time(HelpersInTime& helpers) {
    helpers.record(0.3e-3, 0.2e-3, 2, pieces);
}

// The caller ran 7 of 8 in 0.7 ms, then waited 0.6 ms for the last: alone it would have taken 0.8 ms.
void record_late(HelpersInTime& helpers) {
    helpers.record(1.3e-3, 0.7e-3, 7, pieces);
}

// How many passes in a row go alone from here.
uint32_t passes_alone(HelpersInTime& helpers) {
    uint32_t alone = 0;
    while (!helpers.use_helpers())
        ++alone;
    return alone;
}

TEST(HelpersInTime, HelpersThatKeepUpAreKept) {
    HelpersInTime helpers;
    for (int pass = 0; pass < 100; ++pass) {
        ASSERT_TRUE(helpers.use_helpers()) << pass;
        record_in_time(helpers);
    }
    EXPECT_LT(helpers.lateness(), 1);
}

// One late pass among quick ones is not enough; helpers late pass after pass are left out for a while, asked again
// with one pass, and taken back once they keep up again.
TEST(HelpersInTime, LateHelpersAreLeftOutAndAskedAgain) {
    HelpersInTime helpers;
    record_late(helpers);
    EXPECT_EQ(passes_alone(helpers), 0u);

    int late_passes = 1;
    while (helpers.lateness() <= 1) {
        record_late(helpers);
        ++late_passes;
    }
    EXPECT_GT(late_passes, 1);
    EXPECT_EQ(passes_alone(helpers), HelpersInTime::passes_alone_when_late);

    // The pass that asks again finds them still late.
    record_late(helpers);
    EXPECT_EQ(passes_alone(helpers), HelpersInTime::passes_alone_when_late);

    // Then quick again: once the smoothed lateness is below one, no more passes go alone.
    int rounds = 0;
    while (helpers.lateness() > 1 && rounds < 100) {
        record_in_time(helpers);
        passes_alone(helpers);
        ++rounds;
    }
    ASSERT_LT(rounds, 100);
    for (int pass = 0; pass < 20; ++pass) {
        ASSERT_TRUE(helpers.use_helpers()) << pass;
        record_in_time(helpers);
    }
}

// A pass whose caller ran none of the pieces, or took no time, says nothing of the helpers.
TEST(HelpersInTime, APassWithoutTheCallersOwnPiecesTellsNothing) {
    HelpersInTime helpers;
    const double before = helpers.lateness();
    helpers.record(5e-3, 0, 0, pieces);
    helpers.record(5e-3, 0, 3, pieces);
    helpers.record(5e-3, 1e-3, 2, 0);
    EXPECT_EQ(helpers.lateness(), before);
    EXPECT_TRUE(helpers.use_helpers());
}

}  // namespace
}  // namespace eng::net
