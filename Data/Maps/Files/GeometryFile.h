// The ".map" file: a level's drawn geometry, in groups that each share a lightmap.
//
//   u32 6 | u32 1 | u32 groups | group headers | u32 named meshes | named meshes | each group's geometry
//   group header: name | 4 words | u32 n | n x 20 bytes | u32 n | n lightmap names
//   named mesh:   name | u32 n | n points | u32 n | n u16 indices | 6 words
//   geometry:     u32 n | n vertices | u32 n | n x (i32 texture | u32 n | n u16 indices | u32 n | n face normals)
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Data/Archives/Bytes.h"
#include "Data/Archives/Error.h"
#include "Engine/Math/Vec3.h"

namespace qv {

constexpr uint32_t geometry_file_version = 6;
constexpr uint32_t geometry_file_second_word = 1;

struct GeometryVertex {
    eng::Vec3 position;
    eng::Vec3 normal;  // may hold anything
    float u = 0, v = 0;
    float lu = 0, lv = 0;
};
static_assert(sizeof(GeometryVertex) == 40, "as in the file");

// Triangles that share one texture.
struct FaceList {
    int32_t texture_index = -1;  // into the texture table; -1 for none
    std::vector<uint16_t> indices;
    std::vector<eng::Vec3> face_normals;
};

struct MeshGroup {
    using Entry = std::array<uint8_t, 20>;  // meaning unknown

    std::string name;
    std::array<uint32_t, 4> header_words{};
    std::vector<Entry> entries;
    std::vector<std::string> lightmap_names;
    size_t vertices_offset = 0;
    std::vector<GeometryVertex> vertices;
    std::vector<FaceList> face_lists;
};

struct NamedMesh {
    std::string name;
    std::vector<eng::Vec3> points;
    std::vector<uint16_t> indices;
    std::array<uint32_t, 6> trailing_words{};
};

struct GeometryFile {
    uint32_t version = geometry_file_version;
    uint32_t second_word = geometry_file_second_word;
    std::vector<MeshGroup> groups;
    std::vector<NamedMesh> named_meshes;
    size_t end_offset = 0;  // bytes after it are allowed and not read
    size_t file_size = 0;
};

qv1::Error read_geometry_file(ByteView bytes, GeometryFile& file);

}  // namespace qv
