// How every player is paid outside the match itself. Staff edit it in the game and the account service keeps it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Common/Rules/Rewards/Boxes.h"
#include "Common/Rules/Rewards/Events.h"
#include "Common/Rules/Rewards/Quests.h"

namespace brn {

constexpr uint32_t max_reward_pay = 100'000;  // SP or XP for one quest, step or day
constexpr uint16_t max_draw_weight = 1000;    // of a quest or of a box's prize
constexpr size_t max_play_steps = 6;
constexpr uint16_t min_step_minutes = 5;
constexpr uint16_t max_step_minutes = 1440;
constexpr size_t sign_in_days = 7;
constexpr size_t max_pool_quests = 48;
constexpr uint8_t max_quests_a_day = 5;
constexpr size_t max_events = 64;

// Paid once a day, for so many minutes of matches played to their end.
struct PlayStep {
    uint16_t minutes = 60;
    uint32_t sp = 0;
    uint8_t box = no_box;

    static PlayStep from_json(const eng::json::Value& value);
    eng::json::Value to_json() const;

    bool operator==(const PlayStep&) const = default;
};

struct SignInDay {
    uint32_t sp = 0;
    uint8_t box = no_box;

    static SignInDay from_json(const eng::json::Value& value);
    eng::json::Value to_json() const;

    bool operator==(const SignInDay&) const = default;
};

struct RewardsConfig {
    std::vector<RewardTable> boxes;  // once normalised, one for each box, in order
    std::vector<PlayStep> play;
    std::vector<SignInDay> week;
    std::vector<Quest> quests;  // the pool
    uint8_t quests_a_day = 3;
    uint32_t all_quests_sp = 800;  // for finishing all of the day's quests
    uint8_t all_quests_box = gift_box;
    uint8_t day_starts = 0;  // the hour, UTC, at which quests, play and sign-in turn over
    std::vector<EventDef> events;

    // The account service's clock when it sent the configuration; not part of the JSON form.
    uint64_t service_time = 0;

    static RewardsConfig defaults();

    // Brings everything within its limits, and gives every quest and event an id of its own.
    void normalize();

    // Gives a normalised configuration. False, with `config` as it was, for what is no object.
    static bool from_json(const eng::json::Value& value, RewardsConfig& config);
    eng::json::Value to_json() const;

    bool operator==(const RewardsConfig&) const = default;
};

}  // namespace brn
