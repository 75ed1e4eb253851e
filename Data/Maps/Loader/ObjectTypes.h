// What a placed object's name stands for: up to three files, read once in a load however often the object is placed.
#pragma once

#include <unordered_map>

#include "Data/Maps/Files/ObjectMesh.h"
#include "Data/Maps/Loader/GeometryBudget.h"
#include "Data/Maps/Loader/MapSource.h"
#include "Data/Maps/Map.h"
#include "Data/Maps/MapCatalog.h"

namespace qv {

enum class Billboard : uint8_t { none, facing, upright };

struct ObjectType {
    std::string name;  // in lower case
    std::optional<ObjectMesh> mesh;
    std::optional<ObjectMesh> collision_mesh;  // without one, `mesh` collides
    bool collides = true;
    bool ignored = false;  // particles and lights
    SurfaceKind surface{};
    // The first texture, resolved.
    std::string texture;
    qv1::data::EntryRef texture_entry;
    bool texture_found = false;
    bool blended = false;
    bool unlit = false;
    std::string status = "no files";  // why it may lack a mesh
    std::vector<ObjectTexture> frame_textures;
    Billboard billboard = Billboard::none;
    std::optional<uint32_t> material;  // of its texture animation, once a placement has made it

    bool has_texture_animation() const { return frame_textures.size() > 1; }
};

class ObjectTypes {
public:
    ObjectTypes(const MapSource& source, MapParts parts, const GeometryBudget& budget = {})
        : source_(source), parts_(parts), mesh_bytes_left_(budget.type_mesh_bytes) {}

    // The reference stays valid for as long as this lives. A type whose files are missing has no mesh, and nor has one
    // whose mesh would take the types past their budget.
    ObjectType& object_type(std::string_view name);

private:
    const MapSource& source_;
    MapParts parts_;
    uint64_t mesh_bytes_left_;
    std::unordered_map<std::string, ObjectType> types_;
};

eng::Box bounds_of(const ObjectMesh& mesh);

}  // namespace qv
