/*
 * Picks a match's map by narrowing the names to those that the mode, the server's games and the
 * channel allow, then taking the requested one or a random one. Without map data the mode cannot
 * be tested, and choose_on_trust goes by the names alone.
 */
#include "Server/Maps/MapChoice.h"

#include <algorithm>
#include <vector>

#include "Common/Rules/Names.h"
#include "Engine/Core/Text.h"
#include "Engine/Math/Random.h"

namespace brns {
namespace {

using Names = std::vector<std::string>;

constexpr const char* hot_maps[] = {"shanghai", "missile", "desertcamp", "satellite", "canyon"};

template <class Range, class Test>
Names those_of(const Range& names, Test test) {
    Names kept;
    std::copy_if(std::begin(names), std::end(names), std::back_inserter(kept), test);
    return kept;
}

bool contains(const Names& names, std::string_view name) {
    return std::ranges::find(names, name) != names.end();
}

// Advances the caller's random state, except for an empty list, which gives an empty name and
// avoids a remainder by zero.
std::string pick(const Names& names, uint64_t& random) {
    return names.empty() ? std::string() : names[eng::xorshift64_star(random) % names.size()];
}

bool channel_allows(const MapRequest& request, std::string_view name) {
    return request.channel_maps.empty() || contains_nocase(request.channel_maps, name);
}

// Tries the requested map, then the maps on the channel's list, and last the hot maps. That last
// step ignores the channel's list, since nothing on it could be played.
std::string choose_on_trust(const MapRequest& request, uint64_t& random) {
    const auto is_played = [&](std::string_view name) {
        return !brn::is_random_map(name) && request.games.map_on(name);
    };
    if (is_played(request.map) && channel_allows(request, request.map)) return request.map;
    const Names listed = those_of(request.channel_maps, is_played);
    return pick(listed.empty() ? those_of(hot_maps, is_played) : listed, random);
}

// The channel's list gives way when nothing on it suits the mode.
Names allowed_maps(std::span<const brn::MapCaps> game_types, const MapRequest& request) {
    Names eligible;
    for (const brn::MapCaps& caps : game_types) {
        if (brn::map_suits_mode(request.mode, caps) && request.games.map_on(caps.name)) eligible.push_back(caps.name);
    }
    const Names listed = those_of(eligible, [&](std::string_view name) { return channel_allows(request, name); });
    return listed.empty() ? eligible : listed;
}

}  // namespace

std::string choose_among(std::span<const brn::MapCaps> game_types, const MapRequest& request, uint64_t& random) {
    if (game_types.empty()) return choose_on_trust(request, random);

    const Names allowed = allowed_maps(game_types, request);
    if (allowed.empty()) return {};
    if (request.map == brn::hot_random_map) {
        // When no hot map is allowed, the request falls through to a pick from all the allowed
        // ones.
        const Names hot = those_of(hot_maps, [&](std::string_view name) { return contains(allowed, name); });
        if (!hot.empty()) return pick(hot, random);
    }
    // A named map that is switched off is treated like a random request.
    if (brn::is_random_map(request.map) || !request.games.map_on(request.map)) return pick(allowed, random);
    // A map that is on but not among the allowed ones gives way to the first of them, without
    // drawing a random number. With a, b and c allowed and d requested, a is played.
    return contains(allowed, request.map) ? request.map : allowed.front();
}

// An empty list gives false, so channel_allows tests for emptiness itself.
bool contains_nocase(std::span<const std::string> names, std::string_view name) {
    return std::ranges::any_of(names, [&](const std::string& listed) { return eng::equal_nocase(listed, name); });
}

}  // namespace brns
