// The bounds on what a pack defines, and how its numbers are read. Both the rules and the manifest's reader use them.
#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string_view>

#include "Common/Rules/Weapons.h"
#include "Engine/Core/Json.h"

namespace brn::pack {

// `fallback` for what is missing, no number, or no finite float.
inline float get_float(const eng::json::Value& object, std::string_view key, float fallback) {
    const double value = object.get(key).as_double(fallback);
    return std::fabs(value) <= FLT_MAX ? static_cast<float>(value) : fallback;
}

// A number of an item: its key, its default and the range that it must lie in.
template <class Number>
struct Limit {
    const char* key;
    Number fallback;
    Number low;
    Number high;

    Number of(const eng::json::Value& item) const {
        if constexpr (std::is_floating_point_v<Number>) {
            return get_float(item, key, fallback);
        } else {
            return item.get(key).as_int64(fallback);
        }
    }
    Number clamped(const eng::json::Value& item) const { return std::clamp(of(item), low, high); }
    bool admits(Number value) const { return value >= low && value <= high; }
    bool holds_for(const eng::json::Value& item) const { return admits(of(item)); }
};

namespace limits {

constexpr Limit<int64_t> price{"price", 0, 1, 10'000'000};

constexpr Limit<int64_t> weapon_class{"class", -1, 0, weapon_class_count - 1};
constexpr Limit<int64_t> pellets{"pellets", 1, 1, max_pellets};
constexpr Limit<int64_t> magazine{"magazine", 30, 0, 300};
constexpr Limit<int64_t> reserve{"reserve", 90, 0, 999};
constexpr Limit<int64_t> grip{"grip", 2, 1, 10};
constexpr Limit<float> rpm{"rpm", 600, 1, 1200};
constexpr Limit<float> damage{"damage", 30, 0, 500};
constexpr Limit<float> blast_radius{"blast_radius", 0, 0, 2000};
constexpr Limit<float> move_speed{"move_speed", 0.95f, FLT_TRUE_MIN, 1.5f};

constexpr Limit<float> run_speed{"speed", 1, 0.8f, 1.04f};
constexpr Limit<float> upper_defense{"upper_defense", 0, 0, 0.05f};
constexpr Limit<float> lower_defense{"lower_defense", 0, 0, 0.05f};
constexpr Limit<float> avoid_headshot{"avoid_headshot", 0, 0, 0.05f};
constexpr Limit<int64_t> bones{"bones", 0, 1, 128};
constexpr Limit<float> height{"height", 0, 150, 200};
constexpr Limit<float> width{"width", 0, 30, 220};

constexpr Limit<float> part_speed{"speed", 0, 0, 1};

constexpr size_t longest_map_id = 32;

}  // namespace limits

inline bool has_valid_grip(const eng::json::Value& weapon) {
    constexpr int64_t grip_without_clips = 8;
    return limits::grip.holds_for(weapon) && limits::grip.of(weapon) != grip_without_clips;
}

// A weapon's "model" that begins so borrows a base weapon's.
constexpr std::string_view base_model_prefix = "base:";

// Said of what a character claims, and again of its model when that is measured.
constexpr const char* bones_rule = "its skeleton has more than 128 bones, or none";
constexpr const char* size_rule = "much bigger or smaller than every soldier's hitboxes (PK-6)";

// What the animation code plays on every soldier.
constexpr std::string_view required_clips[] = {"l_us",     "l_ud",     "l_ds",    "l_urf_01", "l_urb_01",
                                               "l_uwf_01", "l_dwf_01", "l_uj_00", "l_uj_01"};

}  // namespace brn::pack
