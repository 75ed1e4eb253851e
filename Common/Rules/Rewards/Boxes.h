// The reward boxes that promotions, quests and events give, and the rewards in them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Json.h"

namespace brn {

// A box is known by its number everywhere: in the configuration, in a player's counts and in requests.
enum BoxNumber : uint8_t {
    duffle_a_box,
    duffle_b_box,
    duffle_c_box,
    duffle_d_box,
    gift_box,
    horror_box,
    rabbit_box,
    pirate_box,
    devil_box,
    tiger_box,
};
constexpr uint8_t box_count = 10;
constexpr uint8_t no_box = 255;

struct BoxInfo {
    const char* key;
    const char* name;
    const char* picture;  // in the lobby archive
    const char* description;
};

// An unknown box reads as the first.
const BoxInfo& box_info(uint8_t box);
// The number of the box with this key, ignoring case, or -1.
int box_index(std::string_view key);
// The duffle bag that a promotion to this rank brings: A up to Sergeant, B the sergeants above, C the lieutenants and
// captains, D Major and up.
BoxNumber promotion_box(int rank);

enum class RewardKind : uint8_t {
    sp,      // `lo` to `hi` SP
    xp,      // `lo` to `hi` XP
    boost,   // a boost item for `lo` to `hi` days
    part,    // a character part for `lo` to `hi` days
    weapon,  // a gun for good that costs at most `lo` (0 for any), or `hi` SP for a soldier who owns them all
    box,     // `lo` to `hi` boxes whose key is `match`
};
constexpr int reward_kind_count = 6;

const char* reward_kind_name(RewardKind kind);

constexpr size_t max_reward_words = 80;
constexpr size_t max_table_prizes = 16;

struct Reward {
    RewardKind kind = RewardKind::sp;
    uint16_t weight = 1;
    uint32_t lo = 0;
    uint32_t hi = 0;
    std::string match;  // words from the names of what may be picked: "Straw Hat|Snorkel"; empty for anything

    bool operator==(const Reward&) const = default;
};

// The most that `lo` and `hi` may be.
uint32_t reward_cap(RewardKind kind);

// "300 - 900" or "35,000", then the unit.
std::string amount_text(const Reward& reward, std::string_view unit);
// "a character part for 3 days (Rabbit)"
std::string describe_reward(const Reward& reward);

// What one kind of box holds. Opening it gives one prize, drawn by weight.
struct RewardTable {
    uint8_t box = 0;
    std::vector<Reward> prizes;

    static RewardTable from_json(const eng::json::Value& value);
    eng::json::Value to_json() const;

    bool operator==(const RewardTable&) const = default;
};

}  // namespace brn
