// The ".val" file: the mesh of a placed object, with a texture animation or a vertex animation.
//
//   8 bytes | u32 vertex frames | 4 bytes | u32 ms a vertex frame | 276 bytes | u32 ms a texture frame
//           | u32 0, 1, ..., last texture frame | 16 bytes | block | a block for each further vertex frame
//   block:  u32 vertices | u32 indices | vertices | u16 indices | 4 bytes
//   vertex: position | normal | u32 colour | u, v
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Data/Archives/Bytes.h"
#include "Engine/Math/Vec3.h"

namespace qv {

namespace val {
constexpr size_t vertex_frames_at = 8;
constexpr size_t vertex_frame_ms_at = 16;
constexpr size_t texture_frame_ms_at = 296;
constexpr size_t frame_table_at = 300;
constexpr size_t gap_after_table_bytes = 16;
constexpr size_t block_tail_bytes = 4;
}  // namespace val

struct ObjectVertex {
    eng::Vec3 position;
    eng::Vec3 normal;
    float u = 0, v = 0;
};

struct MorphFrame {
    std::vector<ObjectVertex> vertices;
    std::vector<uint16_t> indices;
};

struct ObjectMesh {
    std::vector<ObjectVertex> vertices;
    std::vector<uint16_t> indices;  // whole triangles, in range, never empty
    int32_t param = -1;             // the first vertex's ARGB colour
    uint32_t texture_frames = 1;
    float texture_frame_time = 0;  // seconds
    std::vector<MorphFrame> morph_frames;
    float morph_frame_time = 0;  // seconds
};

std::optional<ObjectMesh> parse_val(ByteView bytes);

}  // namespace qv
