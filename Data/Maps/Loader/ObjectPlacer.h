// Bakes placed objects into a map: as triangles, billboards or moving objects, with their lamps and their collision.
#pragma once

#include <string>
#include <unordered_map>

#include "Data/Maps/Loader/MapTextures.h"
#include "Data/Maps/Loader/ObjectTypes.h"
#include "Data/Maps/Loader/Triangles.h"
#include "Engine/Math/Mat4.h"

namespace qv {

class ObjectPlacer {
public:
    ObjectPlacer(Map& map, MapTextures& textures, MapParts parts);

    // `transform` leads from the object's space to the map file's.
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

    Map& map_;
    MapTextures& textures_;
    MapParts parts_;
    IndexLists index_lists_;
    std::unordered_map<std::string, uint16_t> piece_numbers_;  // of `piece_names`, which may hold 65535
};

}  // namespace qv
