// What a map offers, and so which game modes can be played on it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Common/Rules/Modes.h"

namespace qv {
struct Map;
}

namespace brn {

struct MapCaps {
    std::string name;
    MissionKind mission = MissionKind::none;
    int32_t bomb_sites = 0;
    bool targets = false;       // it has something to carry off
    bool spawns_other = false;  // red or personal spawns
    bool spawns_team1 = false;  // blue spawns
    bool sniper = false;
    bool horror = false;
    bool horror2 = false;
    bool occupy = false;
    bool pirate = false;
    bool deathmatch = false;
};

MapCaps map_caps(const qv::Map& map);
bool map_suits_mode(GameMode mode, const MapCaps& caps);

// Whether the map is baked for night: Quorvale's four horror maps, and the pack maps that say so.
bool is_horror_map(std::string_view name);

}  // namespace brn
