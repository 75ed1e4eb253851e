// Reading from a map's world script what can be played on it.
#include "Common/Rules/MapCaps.h"

#include <algorithm>

#include "Common/Rules/PackRegistry.h"
#include "Data/Maps/Map.h"
#include "Engine/Core/Text.h"

namespace brn {
namespace {

// Compared byte for byte in `is_horror_map`, so these stay in lower case.
constexpr std::string_view horror_maps[] = {"nervegashorror", "plasmahorror", "shanghaihorror", "villagehorror"};
constexpr std::string_view horror_ending = "horror";

// The one sniper map whose script does not say so.
constexpr std::string_view unmarked_sniper_map = "artcenter";

// Occupy's consoles are mission objects too, but cannot be carried.
bool is_console(const qv::MapMissionObject& object) {
    return eng::lower_ascii(object.file).find("silolcd") != std::string::npos;
}

// Expects `type` in lower case, and caps whose bomb sites, targets and spawns are already counted.
// A type whose needs are not met falls through to none.
MissionKind mission_of(std::string_view type, const MapCaps& caps) {
    // Some of Quorvale's scripts misspell it.
    if ((type == "destroy" || type == "destory") && caps.bomb_sites > 0) return MissionKind::destroy;
    // Destroy is settled above and needs no such spawn; every mission below needs at least one
    // that is not blue.
    if (!caps.spawns_other) return MissionKind::none;
    if (type == "takeback" && caps.targets) return MissionKind::takeback;
    if (type == "escape") return MissionKind::escape;
    if (type == "dual" && caps.targets && caps.spawns_team1) return MissionKind::dual;
    return MissionKind::none;
}

}  // namespace

MapCaps map_caps(const qv::Map& map) {
    MapCaps caps;
    caps.name = map.name;
    for (const qv::MapMissionObject& object : map.mission_objects) {
        // A bomb object marks a site to attack, so it raises the count and does not make the map
        // one with targets.
        if (eng::equal_nocase(object.type, "bomb")) {
            ++caps.bomb_sites;
        } else if (!is_console(object)) {
            caps.targets = true;
        }
    }
    // Every team but blue counts as other, personal spawns included.
    for (const qv::MapSpawn& spawn : map.spawns) {
        (spawn.team == qv::SpawnTeam::blue ? caps.spawns_team1 : caps.spawns_other) = true;
    }

    const std::string type = eng::lower_ascii(map.objective_type);
    // Both kinds of spawn must be there. This comes before `horror`, which is ruled out by it, so
    // a map is never both.
    caps.horror2 = !map.zombie_spawns.empty() && !map.human_spawns.empty();
    // The ending alone is not enough: a map named just "horror" has nothing before it and does not
    // count.
    caps.horror = !caps.horror2 && map.name.ends_with(horror_ending) && map.name != horror_ending;
    caps.sniper = type == "sniper" || map.name == unmarked_sniper_map;
    caps.occupy = type == "occupy";
    caps.pirate = type == "pirateship";
    caps.deathmatch = type == "deathmatch";
    // This must follow both loops, since `mission_of` reads what they counted.
    caps.mission = mission_of(type, caps);
    return caps;
}

bool map_suits_mode(GameMode mode, const MapCaps& caps) {
    const bool haunted = caps.horror || caps.horror2;
    const bool ordinary = !haunted && !caps.pirate;
    switch (mode) {
        case GameMode::team_battle: return ordinary && caps.mission != MissionKind::none;
        case GameMode::team_deathmatch:
        case GameMode::single_battle:
        case GameMode::capture_the_captain:
        case GameMode::captain:
        case GameMode::team_slayer: return ordinary;
        case GameMode::sniper: return caps.sniper;
        case GameMode::horror: return caps.horror;
        // Training asks less than `ordinary`: a pirate map will do.
        case GameMode::training: return !haunted;
        case GameMode::occupy: return caps.occupy;
        case GameMode::horror2: return caps.horror2;
        case GameMode::pirate: return caps.pirate;
    }
    // Reached only by a number that is no listed mode, which suits no map.
    return false;
}

bool is_horror_map(std::string_view name) {
    if (std::ranges::count(horror_maps, name) > 0) return true;
    // `find_map` gives a bare pointer into the mounted snapshot. The hold keeps that snapshot
    // alive until `night` has been read, even if another thread mounts new content meanwhile.
    const pack::Hold hold;
    const pack::PackMap* map = pack::find_map(name);
    return map && map->night;
}

}  // namespace brn
