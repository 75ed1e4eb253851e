// The lengths, in bytes, of the names that many records carry, and how a map's name is cleaned.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brn {

constexpr size_t max_code_name = 16;
constexpr size_t max_clan_name = 12;
constexpr size_t max_clan_label = 24;  // the room that is left for a clan's name beside a soldier's
constexpr size_t max_map_name = 32;
constexpr size_t max_whereabouts = 96;  // the account service's words for where a soldier is

// Two entries of every map list, which stand for a map that the server draws.
constexpr std::string_view all_random_map = "allrandom";
constexpr std::string_view hot_random_map = "hotrandom";

constexpr bool is_random_map(std::string_view map) {
    return map == all_random_map || map == hot_random_map;
}

// Printable, trimmed, in lower case and no longer than a map's name may be.
std::string clean_map_name(std::string_view name);

}  // namespace brn
