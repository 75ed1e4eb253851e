// Bakes placed objects into a map: as triangles, billboards or moving objects, with their lamps and their collision.
#pragma once

#include <string>
#include <unordered_map>

#include "Data/Maps/Loader/GeometryBudget.h"
#include "Data/Maps/Loader/MapTextures.h"
#include "Data/Maps/Loader/ObjectTypes.h"
#include "Data/Maps/Loader/Triangles.h"
#include "Engine/Math/Mat4.h"

namespace qv {

class ObjectPlacer {
public:
    ObjectPlacer(Map& map, MapTextures& textures, MapParts parts, const GeometryBudget& budget = {});

    // `transform` leads from the object's space to the map file's. A placement is not drawn when that would take the
    // map past its budget of drawn geometry, and does not collide when it would take it past that of collision.
    void place_object(ObjectType& type, const eng::Mat4& transform);

    // Turns the triangles of all the objects that stand still into batches. Call it once, after the last placement.
    void finish() { append_batches(map_, index_lists_, no_lightmap); }

private:
    void draw(ObjectType& type, const eng::Mat4& transform);
    void place_static(const ObjectType& type, uint32_t material, const eng::Mat4& transform);
    void place_billboard(const ObjectType& type, uint32_t material, const eng::Mat4& transform);
    void place_moving(const ObjectMesh& mesh, uint32_t material, const eng::Mat4& transform);
    void collide(const ObjectType& type, const eng::Mat4& transform);
    uint32_t object_material(ObjectType& type);
    uint16_t piece_of(const std::string& name);
    bool afford_drawing(const ObjectType& type, bool moves);

    Map& map_;
    MapTextures& textures_;
    MapParts parts_;
    GeometryBudget budget_;
    uint64_t drawn_vertices_ = 0;  // the map's, and its moving objects' frames
    uint64_t drawn_indices_ = 0;   // the map's, and those waiting in `index_lists_`
    IndexLists index_lists_;
    std::unordered_map<std::string, uint16_t> piece_numbers_;  // of `piece_names`, which may hold 65535
};

}  // namespace qv
