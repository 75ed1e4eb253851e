// The "_c.cft" file: the triangle meshes that a level collides with.
//
//   u32 6 | u32 pieces | pieces
//   piece: name | 3 words | u32 n | n points | u32 n | n u16 indices | u32 n | n face normals
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Data/Archives/Bytes.h"
#include "Data/Archives/Error.h"
#include "Engine/Math/Vec3.h"

namespace qv {

constexpr uint32_t collision_file_version = 6;

struct CollisionPiece {
    std::string name;
    std::array<uint32_t, 3> header_words{};
    size_t points_offset = 0;
    std::vector<eng::Vec3> points;
    std::vector<uint16_t> indices;
    std::vector<eng::Vec3> normals;  // one a triangle
};

struct CollisionFile {
    uint32_t version = collision_file_version;
    std::vector<CollisionPiece> pieces;
    size_t end_offset = 0;  // bytes after it are allowed and not read
    size_t file_size = 0;
};

qv1::Error read_collision_file(ByteView bytes, CollisionFile& file);

}  // namespace qv
