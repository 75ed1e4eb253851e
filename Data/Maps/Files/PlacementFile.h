// The "_obj.env" file: the objects of a map whose world file places none.
//
//   u32 records | records of 640 bytes, to the very end
//   record: name | object name | 2 x 3 floats | 12 bytes | 16 floats | 28 bytes
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Data/Archives/Bytes.h"
#include "Data/Archives/Error.h"
#include "Engine/Math/Mat4.h"

namespace qv {

constexpr size_t placement_gap_bytes = 12;
constexpr size_t placement_tail_bytes = 28;

struct PlacedObject {
    size_t offset = 0;
    std::string first_name;
    std::string object_name;
    eng::Vec3 first_triple, second_triple;  // meaning unknown
    eng::Mat4 transform;                    // from the object's space to the map file's
};

struct PlacementFile {
    std::vector<PlacedObject> objects;
    size_t file_size = 0;
};

qv1::Error read_placement_file(ByteView bytes, PlacementFile& file);

// The object type of a placement's name: "tree_03_SECTOR" and "tree_sector" are both "tree".
std::string_view strip_sector_suffix(std::string_view name);

}  // namespace qv
