// Which maps the area archives hold, and loading one by its name. Nothing is cached; any thread may call these.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Data/Archives/AssetManager.h"
#include "Data/Maps/Map.h"

namespace qv {

struct MapEntry {
    std::string name;
    std::string path;  // of the geometry file
    std::string title;
    bool has_script = false;  // a map without a world script cannot be played
};

// What a load reads.
enum class MapParts : uint8_t {
    render = 1,     // geometry, textures, lightmaps, sky and the objects' meshes
    collision = 2,  // the level's collision and the objects'
    script = 4,     // spawns, objectives and the world script's other lists
    server = collision | script,
    all = render | collision | script,
};

constexpr bool includes(MapParts parts, MapParts part) {
    return (static_cast<uint8_t>(parts) & static_cast<uint8_t>(part)) != 0;
}

// "ground/qv_m_Dock.map" is "dock"; the same file in the pack folder "x/Pack1/" is "x-pack1-dock".
std::string map_name_of(std::string_view path);

// Sorted by name. Of several files with one name, the one under "ground/" wins.
std::vector<MapEntry> list_maps(const qv1::data::AssetManager& assets);

// `name` is a catalog name in any case, with or without "qv_m_", or a path that ends in ".map". Only a missing or
// damaged geometry file or texture table fails a load; whatever else is missing is left out. Logs nothing.
std::optional<Map> load_map(const qv1::data::AssetManager& assets, std::string_view name, MapParts parts,
                            std::string* error = nullptr);

}  // namespace qv
