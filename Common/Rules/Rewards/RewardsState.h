// One player's rewards, as the account service answers "/v1/rewards". Nothing is normalised: it is shown as it comes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Common/Rules/Rewards/RewardsConfig.h"

namespace brn::proto {

struct QuestState {
    Quest def;
    uint32_t progress = 0;
    bool claimed = false;
    uint32_t event = 0;  // the event that it comes with, or 0

    bool operator==(const QuestState&) const = default;
};

// An event that runs, or is to come.
struct RunningEvent {
    uint32_t id = 0;
    std::string name;
    std::string banner;
    EventTheme theme = EventTheme::own;
    uint64_t from = 0;
    uint64_t to = 0;
    bool running = false;
    uint16_t sp_pct = usual_pay_pct;
    uint16_t xp_pct = usual_pay_pct;
    uint8_t drop_box = no_box;
    uint16_t drop_permille = 0;
    uint32_t sign_in_sp = 0;

    bool operator==(const RunningEvent&) const = default;
};

struct Rewards {
    uint64_t now = 0;  // the service's clock when it answered
    uint64_t day_ends = 0;
    uint16_t minutes = 0;  // played today
    std::vector<PlayStep> play;
    uint8_t play_claimed = 0;  // a bit for each step collected today
    std::vector<SignInDay> week;
    uint8_t week_at = 0;  // the day that the next sign-in pays
    bool signed_today = false;
    std::vector<QuestState> quests;
    uint32_t all_quests_sp = 0;
    uint8_t all_quests_box = no_box;
    bool all_claimed = false;
    std::array<uint16_t, box_count> boxes{};  // how many of each he has not opened
    std::vector<RunningEvent> events;
    std::vector<RewardTable> tables;

    static Rewards from_json(const eng::json::Value& value);
    eng::json::Value to_json() const;

    bool operator==(const Rewards&) const = default;
};

// The steps of play that play_claimed has a bit for: those past them, which no service of ours sends, can be neither
// collected nor shown as collected, so they are left out.
constexpr size_t claimable_play_steps = sizeof(Rewards::play_claimed) * 8;

}  // namespace brn::proto
