// Which map a starting match plays, given what the room asked for and what the server and the channel allow.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "Common/Rules/GamesConfig.h"
#include "Common/Rules/MapCaps.h"

namespace brns {

struct MapRequest {
    brn::GameMode mode;
    const std::string& map;  // a name, or one of the two random entries
    const brn::GamesConfig& games;
    std::span<const std::string> channel_maps;  // empty when the channel allows all
};

// `game_types` is empty on a server without map data, which has to take names on trust. Empty when no map fits.
std::string choose_among(std::span<const brn::MapCaps> game_types, const MapRequest& request, uint64_t& random);

bool contains_nocase(std::span<const std::string> names, std::string_view name);

}  // namespace brns
