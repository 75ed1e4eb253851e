// Single values of the account service's JSON. Each reader takes any value: what is missing or of another type gives
// the default, and what is too large is cut.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "Common/Rules/Loadout.h"
#include "Engine/Core/Json.h"

namespace brn {

// A negative number gives the default too.
template <std::unsigned_integral Number>
Number json_number(const eng::json::Value& value, Number fallback = 0) {
    return static_cast<Number>(std::min<uint64_t>(value.as_uint64(fallback), std::numeric_limits<Number>::max()));
}

// Printable ASCII only, at most `max` characters, trimmed.
std::string json_text(const eng::json::Value& value, size_t max);

// A weapon travels as its code, and `no_weapon` as the empty text.
uint16_t json_weapon_id(const eng::json::Value& value);
eng::json::Value weapon_to_json(uint16_t id);

Loadout loadout_from_json(const eng::json::Value& value);
eng::json::Value loadout_to_json(const Loadout& loadout);

}  // namespace brn
