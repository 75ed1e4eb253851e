// Finds the pictures that a map names, and keeps the map's lists of materials, lightmaps and sky faces.
#pragma once

#include <map>
#include <unordered_map>

#include "Data/Maps/Files/GeometryFile.h"
#include "Data/Maps/Files/TextureTable.h"
#include "Data/Maps/Loader/MapSource.h"
#include "Data/Maps/Map.h"

namespace qv {

class MapTextures {
public:
    enum class Owner { level, object };

    MapTextures(const MapSource& source, Map& map) : source_(source), map_(map) {}

    // The material of each of the table's entries.
    std::vector<uint32_t> resolve_textures(const TextureTable& table, std::string_view table_name);

    // The one material of this texture and owner, made on first use. Without a `sound` it sounds like the level's
    // texture of the same stem, or else like its surface.
    uint32_t add_material(const ObjectTexture& texture, SurfaceKind surface, Owner owner,
                          std::optional<Material> sound = std::nullopt);

    // An index into the map's lightmaps, or `no_lightmap`.
    int32_t lightmap_of(const MeshGroup& group);

    void find_sky(const std::vector<std::string>& sky_names);

private:
    MapSource::Found find_texture(std::string_view name, const std::vector<uint32_t>& table_archives);

    const MapSource& source_;
    Map& map_;
    std::map<std::pair<std::string, Owner>, uint32_t> material_index_;
    std::unordered_map<std::string, Material> sounds_by_stem_;
    std::unordered_map<std::string, int32_t> lightmap_index_;  // of `Map::lightmaps`, which thousands of groups share
};

}  // namespace qv
