// Capsule machines and duffle bags: boxes that give one of their prizes, drawn by weight.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace brn {

enum class PrizeKind : uint8_t { weapon, boost, spray, sp, coins };
constexpr int prize_kind_count = 5;

constexpr uint16_t any_spray = 0;  // as a prize's item
constexpr uint16_t max_prize_days = 365;
constexpr uint16_t max_prize_weight = 1000;
constexpr uint32_t max_prize_sp = 1'000'000;
constexpr uint32_t max_prize_coins = 100;

struct Prize {
    PrizeKind kind = PrizeKind::weapon;
    uint16_t item = 0;  // a weapon, a boost item or a spray
    uint16_t days = 0;  // only a weapon can be won for good, with 0
    uint32_t lo = 0;    // the least and the most SP or coins
    uint32_t hi = 0;
    uint16_t weight = 1;

    bool operator==(const Prize&) const = default;
};

constexpr size_t max_prize_boxes = 32;
constexpr size_t max_box_prizes = 16;
constexpr size_t max_box_name = 40;
constexpr size_t max_box_picture = 64;
constexpr uint8_t max_turn_coins = 20;

struct PrizeBox {
    uint16_t id = 0;  // from 1; machines and bags are numbered apart
    std::string name;
    std::string picture;  // in the lobby archive
    uint8_t coins = 1;    // what one turn of a machine costs
    bool listed = true;
    std::vector<Prize> prizes;
    uint32_t price = 0;  // what a bag costs, in SP

    bool operator==(const PrizeBox&) const = default;
};

// The machines of a shop that has none of its own.
std::vector<PrizeBox> default_capsules();

// Removes the prizes that name nothing that can be given.
void drop_invalid_prizes(std::vector<Prize>& prizes);

// Brings a list of machines, or of bags, within its limits, and gives every box an id of its own.
void clean_prize_boxes(std::vector<PrizeBox>& boxes, bool bags);

}  // namespace brn
