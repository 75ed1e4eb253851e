// The four shops. A thing on sale is known by its shop and its id in that shop's catalog.
#pragma once

#include <cstdint>

namespace brn {

// `item` is everything in the part table: worn parts, boosts and one-use items.
enum class ShopKind : uint8_t { weapon, force, item, spray };
constexpr int shop_kind_count = 4;

}  // namespace brn
