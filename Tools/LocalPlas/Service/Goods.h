// What a soldier owns, as kept under "record" of his account: weapons by code with their term and condition, forces by
// number, items (parts, boosts, one-use items) and sprays as lists.
#pragma once

#include <cstdint>
#include <string>

#include "Common/Rules/Shop/Prizes.h"
#include "Common/Rules/Shop/ShopKind.h"
#include "Engine/Core/Json.h"

namespace brn::localplas {

constexpr std::uint64_t day_seconds = 24 * 3600;

// A thing of the base game, as a shop sells it.
struct Ware {
    ShopKind kind = ShopKind::weapon;
    std::uint16_t id = 0;
};

enum class Grant : std::uint8_t {
    added,
    extended,      // a rental that had days left got more
    for_good,      // a rental became the soldier's for good
    already_owned  // he has it for good: nothing changed
};

// Renting again adds the days to what is left; days 0 is for good. A one-use item adds one to its count.
Grant grant(eng::json::Value& record, ShopKind kind, std::uint16_t id, std::uint16_t days, std::uint64_t now);

// 0 when not owned; else when it runs out, with `for_good` meaning it does not.
struct Holding {
    bool owned = false;
    bool for_good = false;
    std::uint64_t expires = 0;
};
Holding holding(const eng::json::Value& record, ShopKind kind, std::uint16_t id, std::uint64_t now);

// Takes it away, from the loadout and the worn parts too.
void take(eng::json::Value& record, ShopKind kind, std::uint16_t id);

// A weapon's condition in percent, 100 for one not owned.
std::uint8_t condition(const eng::json::Value& record, std::uint16_t weapon);

// From 0 to 999.
int random_roll();
// A prize drawn by weight. `roll` from 0 to 999 fixes the draw; -1 draws at random.
const Prize* draw(const PrizeBox& box, int roll);
// The amount between a prize's least and most.
std::uint32_t draw_amount(const Prize& prize, int roll);

}  // namespace brn::localplas
