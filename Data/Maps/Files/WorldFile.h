// The ".wld" file: a map's sectors with their objects and lights, and the names of its sky.
//
//   u8 15 | name | u32 n | n object names | u32 sectors | sectors | u32 n | n names | u32 n | n bytes of text
//         | u32 sky flag | 6 names when it is set | for each sector: light block, 4 words
//   sector:      name of 100 bytes | u32 n | n placements | u32 n | n x 116 bytes | 3 index groups
//   placement:   3 floats | 6 words | 16 floats | 2 x 3 floats | u32 name index
//   light block: u32 lights | 50 x (u32 kind | 25 floats) | 4 bytes
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Data/Archives/Bytes.h"
#include "Data/Archives/Error.h"
#include "Engine/Math/Mat4.h"

namespace qv {

constexpr uint8_t world_file_version = 15;
constexpr size_t sector_name_bytes = 100;
constexpr size_t world_placement_bytes = 128;
constexpr size_t light_block_bytes = 5208;
constexpr size_t sky_face_count = 6;

// Bytes of the file that are held as they are.
struct WorldBlob {
    size_t offset = 0;
    Bytes bytes;
};

// Lists of indices that are checked for their shape and skipped.
struct WorldIndexGroup {
    bool present = true;
    uint32_t count = 0;
    size_t offset = 0;
    size_t length = 0;
};

enum class LightKind : uint32_t { point = 1, spot = 2, directional = 3 };

struct WorldLight {
    static constexpr size_t colour_at = 0;
    static constexpr size_t direction_at = 15;

    size_t offset = 0;
    LightKind kind = LightKind::directional;
    std::array<float, 25> values{};

    eng::Vec3 colour() const { return triple(colour_at); }
    eng::Vec3 direction() const { return triple(direction_at); }  // the way the light travels

private:
    eng::Vec3 triple(size_t at) const { return {values[at], values[at + 1], values[at + 2]}; }
};

struct WorldPlacement {
    size_t offset = 0;
    eng::Vec3 first_triple;  // the triples' and words' meaning is unknown
    std::array<uint32_t, 6> words{};
    eng::Mat4 transform;  // from the object's space to the map file's
    eng::Vec3 second_triple, third_triple;
    uint32_t name_index = 0;  // into `WorldFile::names`; not checked
};

struct WorldSector {
    std::string name;
    size_t begin_offset = 0, end_offset = 0;
    std::vector<WorldBlob> placements;  // left raw, so that one bad placement does not cost the file
    std::vector<WorldBlob> entries;
    std::array<WorldIndexGroup, 3> index_groups;
    std::vector<WorldLight> lights;
    WorldBlob light_block;
    std::array<uint32_t, 4> trailing_words{};
};

struct WorldFile {
    uint8_t version = world_file_version;
    std::string name;
    std::vector<std::string> names;  // of object types
    std::vector<WorldSector> sectors;
    std::vector<std::string> second_names;
    std::string text;
    uint32_t sky_flag = 0;
    std::vector<std::string> sky_names;  // six, or none
    size_t sky_offset = 0, end_offset = 0;
};

qv1::Error read_world_file(ByteView bytes, WorldFile& file);
qv1::Error read_world_placement(const WorldBlob& entry, WorldPlacement& placement);
qv1::Error read_world_lights(const WorldBlob& block, std::vector<WorldLight>& lights);

}  // namespace qv
