// One load of one map: the one place that knows which files make a map and which of them may be missing.
#pragma once

#include "Data/Maps/Files/WorldFile.h"
#include "Data/Maps/Loader/GeometryBudget.h"
#include "Data/Maps/Loader/MapTextures.h"
#include "Data/Maps/MapCatalog.h"

namespace qv {

class MapLoader {
public:
    MapLoader(const MapSource& source, MapParts parts, Map& map, const GeometryBudget& budget = {})
        : source_(source), parts_(parts), map_(map), budget_(budget), textures_(source, map) {}

    // A run that fails leaves the map half filled, and the reason in `error`. Geometry that would take the map past
    // its budget is left out, a mesh group, a collision piece or an object placement at a time.
    bool run();
    const std::string& error() const { return error_; }

private:
    bool fail(std::string_view reason);
    void load_script();
    bool load_geometry();
    bool group_fits(const MeshGroup& group, const std::vector<uint32_t>& materials) const;
    void add_group(const MeshGroup& group, const std::vector<uint32_t>& materials);
    void load_collision();
    void load_objects(const WorldFile& world);

    const MapSource& source_;
    MapParts parts_;
    Map& map_;
    GeometryBudget budget_;
    MapTextures textures_;
    std::string error_;
};

}  // namespace qv
