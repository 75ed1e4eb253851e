#include <gtest/gtest.h>

#include "Game/Screens/Social/RewardTexts.h"

namespace brn {
namespace {

TEST(RewardTexts, CountdownsAndPay) {
    EXPECT_EQ(format_countdown(29 * 3600), "29 h 0 min");
    EXPECT_EQ(format_countdown(48 * 3600), "2 days");
    EXPECT_EQ(format_countdown(59), "59 s");
    EXPECT_EQ(format_countdown(90), "1 min");
    EXPECT_EQ(pay_text(1200, no_box), "1,200 SP");
    EXPECT_EQ(pay_text(0, no_box), "-");
    EXPECT_NE(pay_text(500, gift_box).find("500 SP + "), std::string::npos);
}

TEST(RewardTexts, TheWeekAndWhatWaits) {
    proto::Rewards rewards;
    rewards.week.resize(7);
    rewards.signed_today = true;
    EXPECT_EQ(todays_cell(rewards), 6);
    for (int day = 0; day < 7; ++day) {
        EXPECT_EQ(day_collected(rewards, day), day == 6) << day;
    }
    EXPECT_FALSE(rewards_waiting(std::nullopt));
    EXPECT_FALSE(rewards_waiting(rewards));
    rewards.quests.push_back({.def = {.target = 0}, .progress = 0});
    EXPECT_TRUE(rewards_waiting(rewards));  // a target of 0 is done at once
    rewards.quests.back().claimed = true;
    rewards.play = {{.minutes = 60}};
    rewards.minutes = 60;
    EXPECT_TRUE(rewards_waiting(rewards));
    rewards.play_claimed = 1;
    EXPECT_FALSE(rewards_waiting(rewards));
    rewards.boxes[9] = 1;
    EXPECT_TRUE(rewards_waiting(rewards));
    EXPECT_EQ(boxes_left(rewards, 255), 1);  // kinds above 9 read as 9
}

TEST(RewardTexts, WhatAnEventChanges) {
    EXPECT_EQ(event_effects({}), "Quests of its own.");
    const proto::RunningEvent event{.sp_pct = 200, .xp_pct = 150, .sign_in_sp = 1500};
    EXPECT_EQ(event_effects(event), "SP x2     XP x1.5     +1,500 SP signing in");
}

}  // namespace
}  // namespace brn
