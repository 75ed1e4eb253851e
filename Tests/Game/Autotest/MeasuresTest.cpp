// The figures that the movement and cannon scenarios work out from what they read of the match.
#include <gtest/gtest.h>

#include <vector>

#include "Game/Autotest/CannonSteps.h"
#include "Game/Autotest/MovementSteps.h"
#include "Game/Autotest/OwnSoldierReadings.h"
#include "Game/World/Shooter.h"
#include "Game/World/WorldState.h"

namespace brn {
namespace {

TEST(MeasuresTest, ASlowFrameCountsAsOneOf144thOfASecondAndAFastOneInFull) {
    HeightTracker heights;
    heights.reset(160, 0, 10);
    heights.track(162, 1, 10 + 1.0 / 288);  // fast: 2 cm in half a reference frame
    EXPECT_FLOAT_EQ(heights.most_eye_change, 2);
    EXPECT_FLOAT_EQ(heights.most_feet_change, 1);
    heights.track(182, 1, 10 + 1.0 / 288 + 1.0 / 36);  // slow: 20 cm in four reference frames
    EXPECT_NEAR(heights.most_eye_change, 5, 1e-4);
    EXPECT_FLOAT_EQ(heights.most_feet_change, 1) << "each maximum keeps the larger";
    heights.track(190, 1, heights.last_time);  // no time at all is taken as a tenth of a millisecond
    EXPECT_NEAR(heights.most_eye_change, 8, 1e-4);
}

TEST(MeasuresTest, TheMeanOfAColumnStopsAtTheLogsEnd) {
    std::vector<ShotDeviation> log;
    for (int shot = 0; shot < 8; ++shot)
        log.push_back({static_cast<float>(shot) * 10, static_cast<float>(shot)});
    EXPECT_FLOAT_EQ(autotest_mean_deviation(log, 0, 5, 0), 2);   // off the aim: 0..4
    EXPECT_FLOAT_EQ(autotest_mean_deviation(log, 0, 5, 1), 20);  // off the crosshair
    EXPECT_FLOAT_EQ(autotest_mean_deviation(log, 5, 15, 0), 6);  // only 5, 6 and 7 are there
    EXPECT_FLOAT_EQ(autotest_mean_deviation(log, 15, 30, 0), 0);
    EXPECT_FLOAT_EQ(autotest_mean_deviation({}, 0, 5, 1), 0);
}

TEST(MeasuresTest, TheBestYawIsTheWholeDegreeNearestTheDirection) {
    EXPECT_EQ(best_yaw_toward({0, 0, 1}), 0);
    EXPECT_EQ(best_yaw_toward({1, 0, 0}), 90);
    EXPECT_EQ(best_yaw_toward({0, 0, -1}), 180);
    EXPECT_EQ(best_yaw_toward({-1, 0, -1}), 225);
    EXPECT_EQ(best_yaw_toward({0, 1, 0}), 0) << "straight up ties every degree; the first wins";
}

TEST(MeasuresTest, TheServerHasHeardTheSoldierAFrameAfterAStateWasSentSinceTheMark) {
    WorldState world;
    world.own.last_state_sent = 3.0;
    StateHeard heard;
    heard.mark(world);
    EXPECT_FALSE(heard.heard(world)) << "nothing sent since the change";
    world.own.last_state_sent = 3.5;
    EXPECT_FALSE(heard.heard(world)) << "sent in this frame: it leaves only at the frame's end";
    EXPECT_TRUE(heard.heard(world));
    heard.mark(world);
    EXPECT_FALSE(heard.heard(world)) << "a new mark waits for a new state";
}

}  // namespace
}  // namespace brn
