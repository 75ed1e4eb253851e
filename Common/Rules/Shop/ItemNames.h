// The names of the things on sale: a code for shop.cfg, a key for JSON, and words for the player.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Common/Rules/Shop/Prizes.h"
#include "Common/Rules/Shop/ShopKind.h"

namespace brn {

// "weapon", "force", "item", "spray"; "?" for an unknown kind.
const char* shop_kind_key(ShopKind kind);
std::optional<ShopKind> parse_shop_kind(std::string_view key);  // ignoring case

// "Weapon", "Boost", "Spray", "SP", "Coins"; "?" for an unknown kind.
const char* prize_kind_name(PrizeKind kind);

// "A013", "artc", "B3892", "E131", or a pack thing's code; empty when there is no such thing.
std::string item_code(ShopKind kind, uint16_t id);
// Built-in codes are found ignoring case, those of mounted packs byte for byte.
std::optional<uint16_t> parse_item_code(ShopKind kind, std::string_view code);

// A pack thing's code, "x:<pack>:<name>"; empty for everything else.
std::string custom_item_name(ShopKind kind, uint16_t id);

// A weapon's code; for every other kind the id in decimal, whether or not it names anything.
std::string item_key(ShopKind kind, uint16_t id);
std::optional<uint16_t> parse_item_key(ShopKind kind, std::string_view key);

// "?" when there is no such thing.
std::string item_display_name(ShopKind kind, uint16_t id);

// "a day", "7 days"
std::string days_text(uint16_t days);
// "One use", "For good", "1 day", "7 days"
std::string rental_text(ShopKind kind, uint16_t id, uint16_t days);
// "AK-74 for good", "500 - 1,500 SP"
std::string describe_prize(const Prize& prize);

}  // namespace brn
