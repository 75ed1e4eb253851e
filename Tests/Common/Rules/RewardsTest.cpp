// The words for quests and rewards, the rewards configuration, and a player's rewards.
#include <algorithm>

#include "Common/Rules/Ranks.h"
#include "Common/Rules/Rewards/Boxes.h"
#include "Common/Rules/Rewards/RewardsState.h"
#include "Engine/Core/Text.h"
#include "Tests/Common/Rules/Fixtures.h"

namespace brn {
namespace {

// Checks the wording of quests and rewards, the box for a promotion, and the JSON forms of the
// rewards configuration and of a player's state. read_config starts from a fresh RewardsConfig and
// fails the test if from_json refuses the text, so most configuration tests feed it faulty JSON
// and compare the repaired result with a literal. The configuration is repaired while it is read;
// the player's state is mostly taken as it comes.
RewardsConfig read_config(std::string_view text) {
    RewardsConfig config;
    EXPECT_TRUE(RewardsConfig::from_json(json(text), config));
    return config;
}

TEST(RewardTexts, ReadAsEnglish) {
    // A target left out counts as 1 and gives the singular. SP amounts get a thousands separator
    // but kills do not, and a goal without a known wording shows "?" unless the quest brings its
    // own text.
    const std::pair<Quest, const char*> quests[] = {
        {{.goal = QuestKind::wins}, "Win 1 match"},
        {{.goal = QuestKind::matches, .target = 2}, "Play 2 matches to the end"},
        {{.goal = QuestKind::sp_earned, .target = 3000}, "Earn 3,000 SP in matches"},
        {{.goal = QuestKind::kills, .target = 3000}, "Get 3000 kills"},
        {{.goal = QuestKind{15}}, "?"},
        {{.goal = QuestKind{15}, .text = "Dance"}, "Dance"},
    };
    for (const auto& [quest, text] : quests)
        EXPECT_EQ(quest_text(quest), text);

    using enum RewardKind;
    // After the kind come weight, low, high and match. For a gun the low number is the highest
    // price in SP, not a number of days. A box is matched without regard to case, but the leading
    // space in " gift" makes it unknown, so it is called just "box".
    const std::pair<Reward, const char*> rewards[] = {
        {{sp, 1, 300, 1200, "unused"}, "300 - 1,200 SP"},
        {{boost, 1, 1, 1}, "a boost item for 1 day"},
        {{part, 1, 1, 3, "Rabbit"}, "a character part for 1 - 3 days (Rabbit)"},
        {{weapon, 1, 35000, 5}, "a gun to keep, up to 35,000 SP"},
        {{box, 1, 2, 2, "GIFT"}, "2 x Gift Box"},
        {{box, 1, 1, 1, " gift"}, "1 box"},
    };
    for (const auto& [reward, text] : rewards)
        EXPECT_EQ(describe_reward(reward), text);
}

TEST(PromotionBoxes, GoByTheRankReached) {
    // Sergeant is the fifth rank, the Master Sergeants end at the twentieth, the Captains at the thirty-fifth.
    const std::pair<int, BoxNumber> cases[] = {{1, duffle_a_box},  {4, duffle_a_box},  {5, duffle_b_box},
                                               {19, duffle_b_box}, {20, duffle_c_box}, {34, duffle_c_box},
                                               {35, duffle_d_box}, {74, duffle_d_box}};
    for (const auto& [rank, box] : cases)
        EXPECT_EQ(promotion_box(rank), box) << rank_info(rank).code;
}

TEST(RewardsConfig, TheDefaultsSurviveTheirJsonFormAndNameRealParts) {
    const RewardsConfig defaults = RewardsConfig::defaults();
    // Goes through the dumped text, so a field that the writer or the reader forgot would show up
    // as a difference if its default is not the blank value.
    EXPECT_EQ(read_config(defaults.to_json().dump()), defaults);
    // "text" stays empty when a quest has no words of its own, while "shown" carries the generated
    // wording.
    EXPECT_EQ(defaults.to_json().get("quests").at(3).dump(),
              R"({"id":4,"goal":2,"target":2,"sp":600,"xp":0,"weight":10,"text":"","shown":"Win 2 matches"})");
    EXPECT_EQ(defaults.events.at(5).id, 6u);
    EXPECT_EQ(format_utc_minutes(defaults.events.at(5).end), "2027-01-03 00:00");

    for (const RewardTable& table : defaults.boxes) {
        for (const Reward& reward : table.prizes) {
            // A match may list alternatives separated by '|'. Each must occur, in the same case,
            // in the name of some built-in part.
            for (const std::string_view word : eng::split_trimmed(reward.match, '|', true)) {
                const auto has_word = [word](const PartDef& part) { return part.name.find(word) != std::string::npos; };
                EXPECT_TRUE(std::ranges::any_of(base_parts(), has_word)) << word;
            }
        }
    }
}

TEST(RewardsConfig, AnEmptyObjectPaysNothingButKeepsTheBoxes) {
    // Missing box tables fall back to the defaults, but missing quests and payments come out as
    // none. The week still has its seven days, all blank.
    EXPECT_EQ(read_config("{}"), (RewardsConfig{.boxes = RewardsConfig::defaults().boxes,
                                                .week = std::vector<SignInDay>(7),
                                                .all_quests_sp = 0,
                                                .all_quests_box = no_box}));
    RewardsConfig untouched;
    // An array is refused as a whole, and the configuration passed in stays as it was.
    EXPECT_FALSE(RewardsConfig::from_json(json("[]"), untouched));
    EXPECT_EQ(untouched, RewardsConfig{});
}

TEST(RewardsConfig, RepairsBoxTables) {
    // The tables come back indexed by box number, with the unknown box 12 dropped. The second
    // table for box 3 does not replace the first.
    const RewardsConfig config = read_config(R"({"boxes": [{"box": 12}, {"box": 4}, {"box": 3, "prizes": [
        {"kind": 9, "lo": 900, "hi": 300, "weight": 0}, {"kind": 4, "lo": 35000, "hi": 15000}, {"kind": 2},
        {"kind": 5, "hi": 99, "match": "TIGER"}, {"kind": 5, "match": "crate"}]}, {"box": 3}]})");
    using enum RewardKind;
    ASSERT_EQ(config.boxes.size(), box_count);
    // Kind 9 becomes SP, weight 0 becomes 1, and 900 to 300 is turned round. The gun's 35000 and
    // 15000 stay in place, as its low number is a price limit and not the start of a range. The
    // count of 99 boxes is cut to 10, and the unknown "crate" becomes "gift".
    EXPECT_EQ(config.boxes[3].prizes, (std::vector<Reward>{{sp, 1, 300, 900},
                                                           {weapon, 1, 35000, 15000},
                                                           {boost, 1, 1, 1},
                                                           {box, 1, 1, 10, "TIGER"},
                                                           {box, 1, 1, 1, "gift"}}));
    // Box 4 came without prizes and must still hold something, here 500 SP.
    EXPECT_EQ(config.boxes[4].prizes, (std::vector<Reward>{{sp, 1, 500, 500}}));
}

TEST(RewardsConfig, RepairsStepsQuestsAndEvents) {
    const RewardsConfig config = read_config(R"({"quests_a_day": 9, "day_starts": 24,
        "play": [{"sp": 200000}, {"minutes": 2, "box": 10}],
        "quests": [{"id": 5}, {"id": 5, "goal": 15, "target": 0}, {"id": 9}],
        "events": [{"name": "  ", "repeat": 1, "start": 100, "end": 864100, "sp_pct": 70000, "xp_pct": -5, "enabled": 0},
                   {"theme": 12, "repeat": 3, "start": 100, "quests": [{"id": 3}], "enabled": "no"}]})");
    EXPECT_EQ(config.quests_a_day, 5);
    EXPECT_EQ(config.day_starts, 23);
    // The steps end up in order of minutes. The first one given has no minutes and gets 60, so it
    // moves behind the other, whose 2 minutes are raised to 5; box 10 is unknown and becomes
    // no_box.
    EXPECT_EQ(config.play, (std::vector<PlayStep>{{5, 0, no_box}, {60, max_reward_pay, no_box}}));
    // The second quest with id 5 gets 10, one above the highest id in use. Taking the next number
    // after the quests read so far could clash with a later one.
    EXPECT_EQ(config.quests, (std::vector<Quest>{{.id = 5}, {.id = 10}, {.id = 9}}));
    // The first event runs for 864000 seconds, ten days, which is longer than its weekly repeat
    // and is cut to a week. The second has no end and gets one day. For "enabled" the number 0
    // means false, while the string "no" is not understood and leaves the default.
    EXPECT_EQ(config.events,
              (std::vector<EventDef>{
                  {.id = 1,
                   .name = "Event",
                   .repeat = EventRepeat::weekly,
                   .start = 100,
                   .end = 100 + seconds_a_week,
                   .sp_pct = 500,
                   .enabled = false},
                  {.id = 2, .name = "Event", .start = 100, .end = 100 + seconds_a_day, .quests = {Quest{}}}}));
}

TEST(RewardsState, IsReadAsItComesAndWrittenBack) {
    const auto rewards = proto::Rewards::from_json(json(R"({"now": 5000000000, "day_ends": 7, "minutes": 70000,
        "play": [{"sp": 3}], "play_claimed": 5, "week": [{"box": 12}], "week_at": 2, "signed_today": true,
        "quests": [{"def": {"goal": 99, "target": 0}, "progress": 4, "claimed": true, "event": 6}],
        "all_quests_sp": 8, "all_claimed": 1, "boxes": [1, "x", 3], "tables": [{"box": 20}],
        "events": [{"id": 6, "name": " Party\n", "from": 1, "to": 2, "running": true, "xp_pct": 150}]})"));
    // Unknown numbers such as goal 99 and box 12 are kept, and target 0 is not raised. Only what
    // does not fit is changed: 70000 minutes stop at 65535, and the string among the boxes becomes
    // 0 so that the others keep their places.
    const proto::Rewards expected{
        .now = 5'000'000'000,
        .day_ends = 7,
        .minutes = 65535,
        .play = {{60, 3}},
        .play_claimed = 5,
        .week = {{0, 12}},
        .week_at = 2,
        .signed_today = true,
        .quests = {{{.goal = QuestKind{99}, .target = 0}, 4, true, 6}},
        .all_quests_sp = 8,
        .all_claimed = true,
        .boxes = {1, 0, 3},
        .events = {{.id = 6, .name = "Party", .from = 1, .to = 2, .running = true, .xp_pct = 150}},
        .tables = {{20}}};
    EXPECT_EQ(rewards, expected);
    EXPECT_EQ(proto::Rewards::from_json(rewards.to_json()), expected);
    // A null value gives the same state as a fresh one.
    EXPECT_EQ(proto::Rewards::from_json({}), proto::Rewards{});
}

}  // namespace
}  // namespace brn
