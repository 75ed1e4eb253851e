// The files that make a map: geometry, collision, placements, the world file with its placements and lights, the
// script, the texture table, and the objects' descriptions and meshes. The first byte picks the reader.
#include <string>

#include "Data/Maps/Files/CollisionFile.h"
#include "Data/Maps/Files/GeometryFile.h"
#include "Data/Maps/Files/ObjectDescription.h"
#include "Data/Maps/Files/ObjectMesh.h"
#include "Data/Maps/Files/PlacementFile.h"
#include "Data/Maps/Files/TextureTable.h"
#include "Data/Maps/Files/WorldFile.h"
#include "Data/Maps/Files/WorldScript.h"

namespace {

// Sends the input, less its first byte, to one of the readers of map files. A reader's errors are
// ignored, because refusing bad bytes is a normal outcome here. The world and description readers
// go a level deeper: what the first parse yields is handed to further readers, which are reached
// only when that parse succeeds.
enum class Reader : uint8_t { geometry, collision, placement, world, script, textures, description, mesh, count };

void read_world(qv::ByteView bytes) {
    qv::WorldFile world;
    if (qv::read_world_file(bytes, world) != qv1::Error::ok) return;
    for (const qv::WorldSector& sector : world.sectors) {
        // The blobs are still undecoded after the file is read, so each is decoded here by itself.
        // One that fails does not stop the next.
        for (const qv::WorldBlob& blob : sector.placements) {
            qv::WorldPlacement placement;
            qv::read_world_placement(blob, placement);
        }
        std::vector<qv::WorldLight> lights;
        qv::read_world_lights(sector.light_block, lights);
    }
}

void read_description(qv::ByteView bytes) {
    std::string text;
    // The lookups below work on the text this call produces, not on the raw bytes.
    if (qv::parse_oqv(bytes, text) != qv1::Error::ok) return;
    qv::oqv_value(text, "TYPE");
    qv::oqv_flag(text, "CRASH");
    qv::oqv_crash_data(text);
    qv::oqv_texture_list(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // Needs the size check above: with no bytes, size - 1 would wrap round. An input of one byte
    // gives its reader an empty view.
    const qv::ByteView bytes(data + 1, size - 1);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The remainder keeps the value below count: a first byte of 11 gives 11 % 8 = 3, the world
    // reader.
    switch (static_cast<Reader>(data[0] % static_cast<uint8_t>(Reader::count))) {
        case Reader::geometry: {
            qv::GeometryFile file;
            qv::read_geometry_file(bytes, file);
            break;
        }
        case Reader::collision: {
            qv::CollisionFile file;
            qv::read_collision_file(bytes, file);
            break;
        }
        case Reader::placement: {
            qv::PlacementFile file;
            qv::read_placement_file(bytes, file);
            break;
        }
        case Reader::world: read_world(bytes); break;
        case Reader::script: qv::parse_world_script(text); break;
        case Reader::textures: {
            qv::TextureTable table;
            qv::read_texture_table(bytes, table);
            break;
        }
        case Reader::description: read_description(bytes); break;
        case Reader::mesh: qv::parse_val(bytes); break;
        case Reader::count: break;
    }
    return 0;
}
