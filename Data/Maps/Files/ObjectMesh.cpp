// Reads an object's mesh. Nothing in the file says which of its two layouts it has: one with a texture animation is
// known by fitting the file's size exactly.
#include "Data/Maps/Files/ObjectMesh.h"

#include <algorithm>
#include <cmath>

#include "Data/Maps/Files/MapFileReader.h"

namespace qv {
namespace {

// Finds the first block of vertices and indices, whose place depends on the length of the texture
// frame table before it, and turns it into the mesh. If some table length makes that block end
// exactly at the file's end, the file has texture frames; otherwise a length of 1 is assumed and
// further blocks are read as vertex frames. A bad first block means no mesh, while a bad later one
// only cuts the animation short.
constexpr size_t vertex_bytes = 36;
constexpr size_t counts_bytes = 8;
// The position and the normal come before it, 12 bytes each.
constexpr size_t colour_in_vertex = 24;
// As many as a 16-bit index can reach, 0 to 65535.
constexpr uint32_t max_vertices = 65536;
constexpr uint32_t max_indices = 3'000'000;
constexpr uint32_t max_texture_frames = 64;
constexpr uint32_t max_vertex_frames = 256;
constexpr float max_coordinate = 1e6f;
constexpr uint32_t unset_colour = 0xCDCDCDCD;

// A time that lies outside its range is taken for garbage.
struct FrameTime {
    size_t at;
    uint32_t min_ms, max_ms, fallback_ms;
};
constexpr FrameTime texture_frame_time{val::texture_frame_ms_at, 10, 60'000, 500};
constexpr FrameTime vertex_frame_time{val::vertex_frame_ms_at, 10, 5'000, 33};

// 0 when it lies past the end.
uint32_t word_at(ByteView bytes, size_t offset) {
    ByteReader in(bytes);
    in.skip(offset);
    return in.u32();
}

float seconds_of(ByteView bytes, FrameTime time) {
    const uint32_t ms = word_at(bytes, time.at);
    // For a texture frame, 250 gives 0.25 seconds, while 5 is below the minimum of 10 and gives
    // the fallback, 0.5 seconds.
    return static_cast<float>(ms >= time.min_ms && ms <= time.max_ms ? ms : time.fallback_ms) / 1000;
}

// Where one set of vertices and indices lies.
struct Block {
    size_t offset;
    uint32_t vertex_count, index_count;

    // Three vertices and three indices take 8 + 108 + 6 bytes and the tail. The products are made
    // in 64 bits because the counts come straight from the file and could overflow 32.
    uint64_t end() const {
        return offset + counts_bytes + uint64_t{vertex_count} * vertex_bytes +
               uint64_t{index_count} * sizeof(uint16_t) + val::block_tail_bytes;
    }
    bool has_triangles() const {
        return vertex_count > 0 && vertex_count <= max_vertices && index_count > 0 && index_count % 3 == 0;
    }
    bool suits_first() const { return has_triangles() && index_count <= max_indices; }
};

Block block_at(ByteView bytes, size_t offset) {
    return {offset, word_at(bytes, offset), word_at(bytes, offset + sizeof(uint32_t))};
}

Block first_block(ByteView bytes, uint32_t texture_frames) {
    return block_at(bytes, val::frame_table_at + texture_frames * sizeof(uint32_t) + val::gap_after_table_bytes);
}

// The length of the frame table with which the first block ends the file; none when no length does that.
std::optional<uint32_t> count_texture_frames(ByteView bytes) {
    // The table must count up from 0. With the words 0, 1, 2, 7 the lengths 1, 2 and 3 are tried,
    // and the 7 ends the search.
    for (uint32_t last = 0; last < max_texture_frames; ++last) {
        if (word_at(bytes, val::frame_table_at + last * sizeof(uint32_t)) != last) break;
        const Block block = first_block(bytes, last + 1);
        if (block.suits_first() && block.end() == bytes.size()) return last + 1;
    }
    return std::nullopt;
}

std::optional<MorphFrame> read_block(ByteView bytes, const Block& block) {
    // Both tests come before the resize, so the counts are known to fit the file before memory is
    // taken for them.
    if (!block.has_triangles() || block.end() > bytes.size()) return std::nullopt;
    MapFileReader in(bytes.subspan(block.offset + counts_bytes));
    MorphFrame frame;
    frame.vertices.resize(block.vertex_count);
    for (ObjectVertex& vertex : frame.vertices) {
        vertex.position = in.read_point();
        vertex.normal = in.read<eng::Vec3>();
        // Steps over the colour, which `parse_val` fetches for the first vertex alone.
        in.read_u32();
        vertex.u = in.read<float>();
        vertex.v = in.read<float>();
    }
    frame.indices = in.read_array<uint16_t>(block.index_count);
    // `max` needs a list that is not empty: `has_triangles` rules out a count of 0, and testing
    // `ok` first rules out a failed read.
    if (!in.ok() || std::ranges::max(frame.indices) >= block.vertex_count) return std::nullopt;
    return frame;
}

void zero_bad_texture_coordinates(std::vector<ObjectVertex>& vertices) {
    for (ObjectVertex& vertex : vertices) {
        // Both are cleared even if only one is bad. Such a vertex is kept, whereas a position that
        // is not finite has already failed in `read_point`.
        if (!std::isfinite(vertex.u) || !std::isfinite(vertex.v)) vertex.u = vertex.v = 0;
    }
}

// Drops each triangle that has a corner more than `max_coordinate` from zero on some axis. The
// vertices themselves stay, so the remaining indices need no renumbering.
std::vector<uint16_t> triangles_in_reach(const MorphFrame& frame) {
    const auto in_reach = [&](uint16_t index) {
        const eng::Vec3 point = frame.vertices[index].position;
        return std::max({std::abs(point.x), std::abs(point.y), std::abs(point.z)}) <= max_coordinate;
    };
    std::vector<uint16_t> kept;
    for (auto triangle = frame.indices.begin(); triangle != frame.indices.end(); triangle += 3) {
        if (std::all_of(triangle, triangle + 3, in_reach)) kept.insert(kept.end(), triangle, triangle + 3);
    }
    return kept;
}

// A damaged frame ends the animation and costs nothing else.
void read_vertex_frames(ByteView bytes, Block block, ObjectMesh& mesh) {
    // The number includes the first block: 5 asks for four more frames, and 0 or 1 for none.
    const uint32_t frames_with_first = word_at(bytes, val::vertex_frames_at);
    if (frames_with_first > max_vertex_frames) return;
    while (mesh.morph_frames.size() + 1 < frames_with_first) {
        // Blocks follow one another directly, so each is found from the end of the one before.
        block = block_at(bytes, block.end());
        std::optional<MorphFrame> frame = read_block(bytes, block);
        if (!frame) break;
        mesh.morph_frames.push_back(std::move(*frame));
    }
    if (!mesh.morph_frames.empty()) mesh.morph_frame_time = seconds_of(bytes, vertex_frame_time);
}

}  // namespace

std::optional<ObjectMesh> parse_val(ByteView bytes) {
    const std::optional<uint32_t> texture_frames = count_texture_frames(bytes);
    ObjectMesh mesh;
    // 1 here can mean a table of one entry or no fit at all; `texture_frames` itself keeps the two
    // apart for the test further down.
    mesh.texture_frames = texture_frames.value_or(1);

    const Block block = first_block(bytes, mesh.texture_frames);
    std::optional<MorphFrame> first = block.suits_first() ? read_block(bytes, block) : std::nullopt;
    if (!first) return std::nullopt;
    // Must run before the vertices are moved out of `first`, since it looks up their positions.
    mesh.indices = triangles_in_reach(*first);
    if (mesh.indices.empty()) return std::nullopt;
    mesh.vertices = std::move(first->vertices);
    zero_bad_texture_coordinates(mesh.vertices);

    const uint32_t colour = word_at(bytes, block.offset + counts_bytes + colour_in_vertex);
    // The fill value leaves `param` at its default.
    if (colour != unset_colour) mesh.param = static_cast<int32_t>(colour);
    if (mesh.texture_frames > 1) mesh.texture_frame_time = seconds_of(bytes, texture_frame_time);
    // Where the first block fits exactly, nothing follows it that could hold a vertex frame.
    if (!texture_frames) read_vertex_frames(bytes, block, mesh);
    return mesh;
}

}  // namespace qv
