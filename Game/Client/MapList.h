// The maps that this client can play: what they are called, and which modes they suit. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Common/Rules/GamesConfig.h"
#include "Common/Rules/MapCaps.h"
#include "Data/Lobby/MapNames.h"
#include "Data/Maps/MapCatalog.h"

namespace brn {

// Lower-case letters and digits only.
std::string normalise_map_name(std::string_view name);

// Those that have a world script. Any thread may ask.
std::vector<qv::MapEntry> playable_maps(const qv1::data::AssetManager& assets);

class MapList {
public:
    // `games` is the joined server's, and is looked at anew for every question.
    MapList(const qv1::data::AssetManager& assets, const GamesConfig& games) : assets_(assets), games_(games) {}

    void publish(std::vector<qv::MapEntry> entries, std::vector<qv::MapName> names);
    // After packs were mounted or unmounted.
    void refresh_maps();

    // The map's row of MapName.txt, found by name or by title; null when it has none.
    const qv::MapName* find_map(std::string_view name) const;
    std::string map_title(std::string_view name) const;
    MissionKind map_mission(std::string_view name) const;

    // Sorted by title, after the random choices. Without `all`, what the server has switched off is left out.
    std::vector<std::string> maps_for_mode(GameMode mode, bool all = false) const;
    // Every map that suits some mode, sorted by title.
    std::vector<std::string> all_maps() const;

private:
    const std::vector<MapCaps>& capabilities() const;
    void sort_by_title(std::vector<std::string>& names) const;

    const qv1::data::AssetManager& assets_;
    const GamesConfig& games_;
    std::vector<qv::MapEntry> maps;
    std::vector<qv::MapName> map_names;
    // Built on first use, since it reads every map's world script.
    mutable std::optional<std::vector<MapCaps>> map_capabilities;
};

}  // namespace brn
