/*
 * Checks the wording and the small decisions behind the reward screens: countdowns, pay, the week
 * of signing in, event effects, the opening of a box and the picture of a prize. The functions
 * under test take plain values or messages filled by hand, so no window or session is made here.
 * The last two tests run tables of cases under a trace that names the failing row. Catalogue ids
 * are looked up by what they offer where the exact entry does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Common/Rules/Parts.h"
#include "Common/Rules/Rewards/Boxes.h"
#include "Common/Rules/Weapons.h"
#include "Game/Screens/Social/RewardTexts.h"

namespace brn {
namespace {

TEST(RewardTexts, CountdownsAndPay) {
    EXPECT_EQ(format_countdown(29 * 3600), "29 h 0 min");
    EXPECT_EQ(format_countdown(48 * 3600), "2 days");
    EXPECT_EQ(format_countdown(59), "59 s");
    // 90 s reads as 1 min: the 30 s left over are dropped, not rounded up.
    EXPECT_EQ(format_countdown(90), "1 min");
    EXPECT_EQ(pay_text(1200, no_box), "1,200 SP");
    EXPECT_EQ(pay_text(0, no_box), "-");
    // The name of the box after the plus sign is left open, so renaming it does not break this
    // test.
    EXPECT_NE(pay_text(500, gift_box).find("500 SP + "), std::string::npos);
}

TEST(RewardTexts, TheWeekAndWhatWaits) {
    proto::Rewards rewards;
    rewards.week.resize(7);
    rewards.signed_today = true;
    // With today signed and the other fields at their defaults, today is the last of the seven
    // cells, index 6, and the loop finds that one alone collected.
    EXPECT_EQ(todays_cell(rewards), 6);
    for (int day = 0; day < 7; ++day) {
        EXPECT_EQ(day_collected(rewards, day), day == 6) << day;
    }
    EXPECT_FALSE(rewards_waiting(std::nullopt));
    EXPECT_FALSE(rewards_waiting(rewards));
    rewards.quests.push_back({.def = {.target = 0}, .progress = 0});
    EXPECT_TRUE(rewards_waiting(rewards));  // a target of 0 is done at once
    // Silences the quest, so the next true answer can come from the play time alone: 60 minutes
    // played of 60 needed, where reaching the number is enough.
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
    // Percentages are told as factors of 100: 200 gives x2 and 150 gives x1.5.
    const proto::RunningEvent event{.sp_pct = 200, .xp_pct = 150, .sign_in_sp = 1500};
    EXPECT_EQ(event_effects(event), "SP x2     XP x1.5     +1,500 SP signing in");
}

// The box shakes, then the prize grows; the next box waits for the prize to have shown, and a refusal offers none.
TEST(RewardTexts, ABoxOpeningShakesThenShowsItsPrizeAndOnlyThenOffersTheNext) {
    using Phase = BoxOpeningLook::Phase;
    const proto::BoxOpened won{.box = 2, .ok = true, .kind = RewardKind::sp, .amount = 500, .text = "500 SP"};
    struct Case {
        bool ok;
        double seconds;
        int left;
        Phase phase;
        float grown;
        const char* another;
        bool enabled;
    };
    // At 0.45 s the box still shakes; 0.9 s exactly already belongs to the reveal, with the prize
    // at size 0. At 1.075 s, 0.175 s later, it is half grown and the button wakes. With 0 left the
    // button stays off however long one waits.
    for (const Case& c : {Case{true, 0.45, 3, Phase::shaking, 0, "Open another (3)", false},
                          Case{true, 0.9, 3, Phase::revealing, 0, "Open another (3)", false},
                          Case{true, 1.075, 3, Phase::revealing, 0.5f, "Open another (3)", true},
                          Case{true, 5, 3, Phase::revealing, 1, "Open another (3)", true},
                          Case{true, 5, 0, Phase::revealing, 1, "None left", false},
                          Case{false, 5, 3, Phase::refused, 0, "Open another (3)", false}}) {
        SCOPED_TRACE(testing::Message() << c.ok << " at " << c.seconds << " with " << c.left);
        proto::BoxOpened result = won;
        result.ok = c.ok;
        const BoxOpeningLook look = box_opening_look(result, c.seconds, c.left);
        EXPECT_EQ(look.phase, c.phase);
        EXPECT_NEAR(look.grown, c.grown, 1e-5f);
        EXPECT_EQ(look.another, c.another);
        EXPECT_EQ(look.another_enabled, c.enabled);
    }
    // The shake grows to 7 layout units.
    EXPECT_NEAR(box_opening_look(won, 0.45, 1).shake, std::sin(48 * 0.45f) * 3.5f, 1e-4f);
    // The sine of 0 is 0, so the box starts from rest without a jump.
    EXPECT_EQ(box_opening_look(won, 0, 1).shake, 0);
}

TEST(RewardTexts, APrizeShowsItsPictureOrElseItsAmount) {
    const PartDef* pictured = nullptr;
    for (const PartDef& part : base_parts()) {
        if (!part.icon.empty()) pictured = &part;
    }
    // The table below reads pictured->id, so a catalogue without a pictured part has to stop the
    // test here.
    ASSERT_TRUE(pictured);
    const uint16_t weapon = base_weapons().front().id;
    struct Case {
        RewardKind kind;
        uint16_t item;
        PrizePicture picture;
    };
    // SP and XP have an amount but no picture. A boost is looked up among the parts, and ids that
    // match no entry fall back to none.
    for (const Case& c :
         {Case{RewardKind::sp, 0, PrizePicture::none}, Case{RewardKind::xp, 0, PrizePicture::none},
          Case{RewardKind::part, pictured->id, PrizePicture::part},
          Case{RewardKind::boost, pictured->id, PrizePicture::part}, Case{RewardKind::part, 0xBFFF, PrizePicture::none},
          Case{RewardKind::weapon, weapon, PrizePicture::weapon},
          Case{RewardKind::weapon, 0xFFFE, PrizePicture::none},  // a weapon nobody knows
          Case{RewardKind::box, gift_box, PrizePicture::box}, Case{RewardKind::box, box_count, PrizePicture::none}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " " << c.item);
        EXPECT_EQ(prize_picture_of({.ok = true, .kind = c.kind, .item = c.item}), c.picture);
    }
}

}  // namespace
}  // namespace brn
