// The reader of the model container. Everything is little-endian.
//
//   file    "LMA " and 3 bytes, or "FXA " / "FXM " and 2 bytes | chunks up to the end
//   chunk   u32 type | u32 size | u32 version | size bytes
//
// Below, "text" is a u32 length and that many bytes, and a bare number stands for bytes that are not read.
#include "Data/Models/ModelFile.h"

#include <algorithm>
#include <cmath>

#include "Data/Archives/Bytes.h"
#include "Engine/Core/Text.h"

namespace qv {
namespace {

constexpr std::size_t lma_head_size = 7;
constexpr std::size_t fxa_head_size = 6;
constexpr std::size_t chunk_header_size = 12;
constexpr std::size_t old_name_size = 40;
constexpr std::size_t old_node_size = 184;
constexpr std::size_t old_motion_part_size = 80;
constexpr std::size_t position_key_size = 16;
constexpr std::size_t rotation_key_size = 20;
constexpr std::size_t bare_vertex_size = 28;
constexpr std::size_t coordinate_pair_size = 8;

// The first chunk version with the new layout.
constexpr std::uint32_t new_node_version = 3;
constexpr std::uint32_t new_motion_part_version = 3;
constexpr std::uint32_t new_material_version = 5;
constexpr std::uint32_t new_texture_version = 4;

constexpr std::uint32_t max_submeshes = 4096;
constexpr std::uint32_t max_coordinate_sets = 8;
constexpr std::uint32_t max_influences = 8;
constexpr std::size_t smallest_influence_list = 9;  // a count byte and one influence
constexpr std::uint32_t material_index_mask = 0xFF;

// Reads one chunk. A field that does not fit gives zero and stays unread; that, or a number that is not finite,
// leaves the cursor failed.
class ChunkCursor {
public:
    explicit ChunkCursor(ByteView data) : reader_(data) {}

    bool ok() const { return ok_; }
    std::size_t left() const { return reader_.left(); }

    std::uint8_t u8() { return read<std::uint8_t>(); }
    std::uint16_t u16() { return read<std::uint16_t>(); }
    std::uint32_t u32() { return read<std::uint32_t>(); }

    float f32() {
        const float value = read<float>();
        if (std::isfinite(value)) return value;
        ok_ = false;
        return 0.0f;
    }

    eng::Vec3 vec3() { return {f32(), f32(), f32()}; }
    Quat quat() { return {f32(), f32(), f32(), f32()}; }

    void skip(std::size_t count) {
        if (fits(count)) reader_.skip(count);
    }

    std::string text_field(std::size_t size) { return fits(size) ? std::string(reader_.text(size)) : std::string(); }

    // A length that runs past the chunk is cut, and no error by itself.
    std::string counted_text() {
        const std::size_t length = u32();
        return text_field(std::min(length, left()));
    }

private:
    bool fits(std::size_t count) {
        if (count > left()) ok_ = false;
        return count <= left();
    }

    template <class T>
    T read() {
        return fits(sizeof(T)) ? reader_.read<T>() : T{};
    }

    ByteReader reader_;
    bool ok_ = true;
};

// Each read_ function answers false after storing the reason.
class Parser {
public:
    bool read_file(ByteView bytes) {
        const std::string_view text = as_text(bytes);
        fxa_ = text.starts_with("FXA ") || text.starts_with("FXM ");
        ByteReader reader(bytes);
        reader.skip(fxa_ ? fxa_head_size : lma_head_size);
        if (!reader.ok() || !(fxa_ || text.starts_with("LMA "))) return fail("not an LMA, FXA or FXM file");

        while (reader.left() >= chunk_header_size) {
            const std::size_t offset = reader.position();
            const std::uint32_t type = reader.u32();
            const std::uint32_t size = reader.u32();
            const std::uint32_t version = reader.u32();
            ChunkCursor chunk(reader.bytes(size));
            if (!reader.ok()) return fail(eng::stringf("chunk %u at %zu runs past the end", type, offset));
            if (!read_chunk(static_cast<ModelChunk>(type), version, chunk)) return false;
        }
        return reader.left() == 0 || fail(eng::stringf("%zu trailing bytes", reader.left()));
    }

    ModelFile take_file() { return std::move(file_); }
    const std::string& error() const { return error_; }

private:
    bool fail(std::string reason) {
        error_ = std::move(reason);
        return false;
    }

    bool read_chunk(ModelChunk type, std::uint32_t version, ChunkCursor& chunk) {
        switch (type) {
            case ModelChunk::node: return read_node(chunk, fxa_ || version >= new_node_version);
            case ModelChunk::motion_part: return read_motion_part(chunk, fxa_ && version >= new_motion_part_version);
            case ModelChunk::track: return read_track(chunk);
            case ModelChunk::mesh: return read_mesh(chunk);
            case ModelChunk::skin: return read_skin(chunk);
            case ModelChunk::material: add_material(chunk, fxa_ || version >= new_material_version); break;
            case ModelChunk::texture: add_texture(chunk, fxa_ || version >= new_texture_version); break;
        }
        return true;
    }

    //   old   name[40] | parent[40] | position | rotation | scale | 64
    //   new   position | rotation | 16 | scale | 12 | text name | text parent
    bool read_node(ChunkCursor& chunk, bool new_layout) {
        FileNode node;
        if (new_layout) {
            node.position = chunk.vec3();
            node.rotation = chunk.quat();
            chunk.skip(16);
            node.scale = chunk.vec3();
            chunk.skip(12);
            node.name = chunk.counted_text();
            node.parent = chunk.counted_text();
        } else {
            if (chunk.left() < old_node_size) return true;
            node.name = chunk.text_field(old_name_size);
            node.parent = chunk.text_field(old_name_size);
            node.position = chunk.vec3();
            node.rotation = chunk.quat();
            node.scale = chunk.vec3();
        }
        if (!chunk.ok()) return fail("truncated node");
        file_.nodes.push_back(std::move(node));
        return true;
    }

    //   old   name[40] | position | rotation | scale
    //   new   position | rotation | scale | 40 | text name
    bool read_motion_part(ChunkCursor& chunk, bool new_layout) {
        if (!new_layout && chunk.left() < old_motion_part_size) return true;
        MotionPart part;
        if (!new_layout) part.name = chunk.text_field(old_name_size);
        part.position = chunk.vec3();
        part.rotation = chunk.quat();
        part.scale = chunk.vec3();
        if (new_layout) {
            chunk.skip(40);
            part.name = chunk.counted_text();
        }
        if (!chunk.ok()) return fail("truncated motion part");
        file_.motion_parts.push_back(std::move(part));
        return true;
    }

    //   u32 key count | 4 | keys: f32 time and a position or a rotation, told apart by their size alone
    bool read_track(ChunkCursor& chunk) {
        if (file_.motion_parts.empty()) return fail("track before any motion part");
        const std::uint32_t count = chunk.u32();
        chunk.skip(4);
        if (!chunk.ok() || count == 0) return fail("empty track");
        if (chunk.left() % count != 0) return fail("track does not divide into its keys");

        MotionPart& part = file_.motion_parts.back();
        const std::size_t key_size = chunk.left() / count;
        if (key_size == position_key_size) {
            read_position_keys(chunk, count, part);
        } else if (key_size == rotation_key_size) {
            read_rotation_keys(chunk, count, part);
        } else {
            return fail(eng::stringf("track key is %zu bytes", key_size));
        }
        return chunk.ok() || fail("truncated track");
    }

    // Only a part's first track of this size holds positions; later ones are checked and dropped.
    static void read_position_keys(ChunkCursor& chunk, std::uint32_t count, MotionPart& part) {
        const bool first = part.positions.empty();
        for (std::uint32_t key = 0; key < count; ++key) {
            const float time = chunk.f32();
            const eng::Vec3 position = chunk.vec3();
            if (!first) continue;
            part.position_times.push_back(time);
            part.positions.push_back(position);
        }
    }

    static void read_rotation_keys(ChunkCursor& chunk, std::uint32_t count, MotionPart& part) {
        part.rotation_times.resize(count);
        part.rotations.resize(count);
        for (std::uint32_t key = 0; key < count; ++key) {
            part.rotation_times[key] = chunk.f32();
            part.rotations[key] = chunk.quat();
        }
    }

    //   u32 node | u32 influence lists | u32 vertices | u32 indices | u32 submeshes | u32 coordinate sets | 4
    //   | submeshes
    bool read_mesh(ChunkCursor& chunk) {
        FileMesh mesh;
        mesh.node = chunk.u32();
        mesh.skinned_vertex_count = chunk.u32();
        const std::uint32_t vertex_count = chunk.u32();
        const std::uint32_t index_count = chunk.u32();
        const std::uint32_t submesh_count = chunk.u32();
        const std::uint32_t coordinate_sets = chunk.u32();
        chunk.skip(4);
        if (!chunk.ok() || submesh_count > max_submeshes || coordinate_sets > max_coordinate_sets) {
            return fail("bad mesh header");
        }

        // These cannot wrap: all that they count lies inside one chunk.
        std::uint32_t vertex_sum = 0;
        std::uint32_t index_sum = 0;
        for (std::uint32_t index = 0; index < submesh_count; ++index) {
            FileSubmesh& submesh = mesh.submeshes.emplace_back();
            if (!read_submesh(chunk, coordinate_sets, submesh)) return false;
            vertex_sum += static_cast<std::uint32_t>(submesh.vertices.size());
            index_sum += static_cast<std::uint32_t>(submesh.indices.size());
        }
        if (vertex_sum != vertex_count || index_sum != index_count) {
            return fail(eng::stringf("submeshes hold %u/%u vertices and %u/%u indices", vertex_sum, vertex_count,
                                     index_sum, index_count));
        }
        file_.meshes.push_back(std::move(mesh));
        return true;
    }

    //   u32 material | u32 index count | u32 vertex count | vertices | u32 indices
    bool read_submesh(ChunkCursor& chunk, std::uint32_t coordinate_sets, FileSubmesh& submesh) {
        submesh.material = chunk.u32() & material_index_mask;
        const std::uint64_t index_count = chunk.u32();
        const std::uint64_t vertex_count = chunk.u32();
        if (!chunk.ok() || index_count % 3 != 0) return fail("bad submesh header");
        const std::uint64_t vertex_size = bare_vertex_size + coordinate_pair_size * coordinate_sets;
        if (chunk.left() < vertex_count * vertex_size + index_count * sizeof(std::uint32_t)) {
            return fail("submesh is bigger than the chunk");
        }

        submesh.vertices.resize(vertex_count);
        for (FileVertex& vertex : submesh.vertices) {
            vertex = read_vertex(chunk, coordinate_sets);
        }
        submesh.indices.resize(index_count);
        for (std::uint32_t& index : submesh.indices) {
            index = chunk.u32();
            if (index >= vertex_count) return fail("submesh index out of range");
        }
        return chunk.ok() || fail("truncated submesh");
    }

    //   u32 influence list | position | normal | (f32 u, f32 v) for each coordinate set
    static FileVertex read_vertex(ChunkCursor& chunk, std::uint32_t coordinate_sets) {
        FileVertex vertex;
        vertex.influence = chunk.u32();
        vertex.position = chunk.vec3();
        vertex.normal = chunk.vec3();
        if (coordinate_sets > 0) {
            vertex.u = chunk.f32();
            vertex.v = chunk.f32();
            chunk.skip(coordinate_pair_size * (coordinate_sets - 1));
        }
        return vertex;
    }

    //   u32 node of the mesh | lists: u8 count, then (u16 node, 2, f32 weight) that many times
    bool read_skin(ChunkCursor& chunk) {
        const std::uint32_t node = chunk.u32();
        const auto mesh = std::find_if(file_.meshes.rbegin(), file_.meshes.rend(),
                                       [node](const FileMesh& candidate) { return candidate.node == node; });
        if (mesh == file_.meshes.rend()) return fail("skin for a mesh that is not there");

        // Nothing else bounds this count, and every list has at least its count byte. The lists are made as they are
        // read: one that is held in memory is many times the size of its count byte.
        if (mesh->skinned_vertex_count > chunk.left()) return fail("bad influence count");
        std::vector<std::vector<Influence>> lists;
        lists.reserve(std::min<std::size_t>(mesh->skinned_vertex_count, chunk.left() / smallest_influence_list));
        for (std::uint32_t list = 0; list < mesh->skinned_vertex_count; ++list) {
            if (!read_influences(chunk, lists.emplace_back())) return false;
        }
        if (!chunk.ok() || chunk.left() != 0) return fail("skin does not cover its mesh exactly");
        mesh->influences = std::move(lists);
        return true;
    }

    bool read_influences(ChunkCursor& chunk, std::vector<Influence>& list) {
        const std::uint32_t count = chunk.u8();
        if (!chunk.ok() || count == 0 || count > max_influences) return fail("bad influence count");
        list.resize(count);
        for (Influence& influence : list) {
            influence.node = chunk.u16();
            chunk.skip(2);
            influence.weight = chunk.f32();
            if (influence.node >= file_.nodes.size()) return fail("influence on a node that is not there");
        }
        return true;
    }

    //   old   the name and nothing else
    //   new   68 | text name
    void add_material(ChunkCursor& chunk, bool new_layout) {
        if (new_layout) chunk.skip(68);
        file_.materials.emplace_back().name = new_layout ? chunk.counted_text() : chunk.text_field(chunk.left());
    }

    //   old   the file name and nothing else; it belongs to the last material
    //   new   2 | u16 material | 24 | text file name
    void add_texture(ChunkCursor& chunk, bool new_layout) {
        if (file_.materials.empty()) return;
        if (!new_layout) {
            file_.materials.back().textures.push_back(chunk.text_field(chunk.left()));
            return;
        }
        chunk.skip(2);
        const std::size_t material = std::min<std::size_t>(chunk.u16(), file_.materials.size() - 1);
        chunk.skip(24);
        file_.materials[material].textures.push_back(chunk.counted_text());
    }

    bool fxa_ = false;
    ModelFile file_;
    std::string error_;
};

}  // namespace

std::optional<ModelFile> parse_model_file(std::span<const std::uint8_t> bytes, std::string* error) {
    Parser parser;
    if (parser.read_file(bytes)) return parser.take_file();
    if (error) *error = parser.error();
    return std::nullopt;
}

}  // namespace qv
