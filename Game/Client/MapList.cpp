/*
 * Answers what each map is called and which modes it suits. The catalogue and name rows come in
 * through publish; capabilities are read from the map scripts at the first question and kept.
 * Whatever replaces the catalogue must also drop that cache, or the answers would describe the old
 * maps. The lists for the screens filter the capabilities by mode and then sort by title, which
 * goes through map_title.
 */
#include "Game/Client/MapList.h"

#include <algorithm>

#include "Common/Rules/Names.h"
#include "Common/Rules/PackRegistry.h"
#include "Engine/Core/Text.h"

namespace brn {
namespace {

constexpr std::string_view map_file_prefix = "qv_m_";
// The hot random choice is offered when one of these is.
constexpr std::string_view hot_maps[] = {"shanghai", "missile", "desertcamp", "satellite", "canyon"};

// "QV_M_Snow_Camp.map" gives "snowcamp".
std::string key_of_file_name(std::string_view file_name) {
    std::string name = eng::lower_ascii(file_name);
    if (name.starts_with(map_file_prefix)) name.erase(0, map_file_prefix.size());
    // The prefix is cut off before normalising, since that strips the underscores it is matched
    // by. Without a dot, find gives npos and substr keeps the whole name.
    return normalise_map_name(name.substr(0, name.find('.')));
}

}  // namespace

std::string normalise_map_name(std::string_view name) {
    std::string key = eng::lower_ascii(name);
    // Spaces, underscores and bytes outside ASCII all go, so "Snow Camp" and "snow_camp" share the
    // key "snowcamp".
    std::erase_if(key, [](char c) { return !(c >= 'a' && c <= 'z') && !(c >= '0' && c <= '9'); });
    return key;
}

std::vector<qv::MapEntry> playable_maps(const qv1::data::AssetManager& assets) {
    std::vector<qv::MapEntry> maps = qv::list_maps(assets);
    std::erase_if(maps, [](const qv::MapEntry& map) { return !map.has_script; });
    return maps;
}

void MapList::publish(std::vector<qv::MapEntry> entries, std::vector<qv::MapName> names) {
    maps = std::move(entries);
    map_names = std::move(names);
    map_capabilities.reset();
}

void MapList::refresh_maps() {
    maps = playable_maps(assets_);
    // Only the catalogue is read again here; the name rows stay as publish left them.
    map_capabilities.reset();
}

// The first matching row wins. The pointer leads into map_names, so it must not be kept across a
// publish.
const qv::MapName* MapList::find_map(std::string_view name) const {
    const std::string key = normalise_map_name(name);
    const auto row = std::ranges::find_if(map_names, [&](const qv::MapName& candidate) {
        return key_of_file_name(candidate.name) == key || normalise_map_name(candidate.title) == key;
    });
    return row == map_names.end() ? nullptr : &*row;
}

std::string MapList::map_title(std::string_view name) const {
    // A pack's title comes first, then the name row, then the catalogue's title, and last the name
    // itself. The catalogue is searched by exact name, unlike the rows.
    if (const pack::PackMap* map = pack::find_map(name)) return map->title;
    if (const qv::MapName* row = find_map(name)) return row->title;
    const auto entry = std::ranges::find(maps, name, &qv::MapEntry::name);
    return entry == maps.end() ? std::string(name) : entry->title;
}

MissionKind MapList::map_mission(std::string_view name) const {
    const auto caps = std::ranges::find(capabilities(), name, &MapCaps::name);
    // The first call has filled the cache, so both calls return the same vector and the iterators
    // may be compared.
    return caps == capabilities().end() ? MissionKind::none : caps->mission;
}

std::vector<std::string> MapList::maps_for_mode(GameMode mode, bool all) const {
    std::vector<std::string> names;
    for (const MapCaps& caps : capabilities()) {
        if (map_suits_mode(mode, caps) && (all || games_.map_on(caps.name))) names.push_back(caps.name);
    }
    sort_by_title(names);
    // A random choice is added only when there are at least two maps to choose from.
    if (names.size() < 2) return names;

    // Both go in at the front, the hot choice first, so the finished order is all random, hot
    // random, then the maps.
    if (std::ranges::find_first_of(names, hot_maps) != names.end()) names.emplace(names.begin(), hot_random_map);
    names.emplace(names.begin(), all_random_map);
    return names;
}

std::vector<std::string> MapList::all_maps() const {
    std::vector<std::string> names;
    for (const MapCaps& caps : capabilities()) {
        for (int mode = 0; mode < game_mode_count; ++mode) {
            if (!map_suits_mode(static_cast<GameMode>(mode), caps)) continue;
            names.push_back(caps.name);
            // One suitable mode is enough; going on would list the map once per mode.
            break;
        }
    }
    sort_by_title(names);
    return names;
}

const std::vector<MapCaps>& MapList::capabilities() const {
    if (map_capabilities) return *map_capabilities;
    std::vector<MapCaps>& list = map_capabilities.emplace();
    for (const qv::MapEntry& entry : maps) {
        // A name listed twice is loaded once.
        if (std::ranges::find(list, entry.name, &MapCaps::name) != list.end()) continue;
        const std::optional<qv::Map> map = qv::load_map(assets_, entry.name, qv::MapParts::script);
        // A map whose script does not load gets no entry, so no mode offers it and map_mission
        // gives none for it.
        if (map) list.push_back(map_caps(*map));
    }
    return list;
}

// The screens ask every frame, so each title is looked up once.
void MapList::sort_by_title(std::vector<std::string>& names) const {
    std::vector<std::pair<std::string, std::string>> titled;
    for (std::string& name : names) {
        // The title is taken before the name is moved away, as the lookup needs the name. Maps
        // with equal titles end up ordered by name.
        std::string title = map_title(name);
        titled.emplace_back(std::move(title), std::move(name));
    }
    std::ranges::sort(titled);
    for (size_t i = 0; i < names.size(); ++i) {
        names[i] = std::move(titled[i].second);
    }
}

}  // namespace brn
