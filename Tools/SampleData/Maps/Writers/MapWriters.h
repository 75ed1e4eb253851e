// The inverse of the readers in Data/Maps/Files: each takes a reader's record, in the file's own units, and gives the
// file. Offsets and sizes in the records are not looked at, and whatever the game skips is written as empty.
#pragma once

#include "Data/Maps/Files/CollisionFile.h"
#include "Data/Maps/Files/GeometryFile.h"
#include "Data/Maps/Files/ObjectMesh.h"
#include "Data/Maps/Files/PlacementFile.h"
#include "Data/Maps/Files/TextureTable.h"
#include "Data/Maps/Files/WorldFile.h"
#include "Data/Maps/Files/WorldScript.h"

namespace sample {

qv::Bytes write_geometry_file(const qv::GeometryFile& file);
qv::Bytes write_collision_file(const qv::CollisionFile& file);
qv::Bytes write_placement_file(const qv::PlacementFile& file);
qv::Bytes write_world_file(const qv::WorldFile& file);
qv::WorldBlob write_world_placement(const qv::WorldPlacement& placement);

// A mesh may have a texture animation or a vertex animation, but not both.
qv::Bytes write_val(const qv::ObjectMesh& mesh);

std::string write_texture_table(const qv::TextureTable& table);

// The objective, the spawns, the zones and the mission objects.
std::string write_world_script(const qv::WorldScript& script);

struct ObjectDescription {
    std::string mesh_file;
    std::string type;
    std::vector<std::string> textures;
    bool collides = true;
    bool blended = false;
    bool lit = true;
};
std::string write_oqv(const ObjectDescription& description);

}  // namespace sample
