// The layouts are drawn beside their readers, in Data/Models/ModelFile.cpp and CarriedModel.cpp.
#include "Tools/SampleData/Models/ModelWriter.h"

namespace sample::models {
namespace {

using qv::ByteWriter;
using qv::ModelChunk;

// At this version nodes have their new layout, and motion parts, materials and textures their old one.
constexpr uint32_t chunk_version = 3;
// Motion names sit in a field of fixed width, while node names carry their length in front.
constexpr size_t motion_name_size = 40;
constexpr size_t cartridge_head_size = 255;

// Writes a chunk's header, and its size when the block ends.
class Chunk {
public:
    // The place of the size is noted before anything is written: it follows the four bytes of the
    // type. For the first chunk of a model file, after a head of 7 bytes, the type is at 7, the
    // size at 11, the version at 15 and the data from 19.
    Chunk(ByteWriter& out, ModelChunk type) : out_(out), size_field_(out.size() + sizeof(uint32_t)) {
        out.write(type);
        out.u32(0);
        out.u32(chunk_version);
        data_start_ = out.size();
    }
    // Counts the data only, without the header. The chunk has to be a named local that lives until
    // its last byte is written; an unnamed one would end at once with size 0. Whatever is written
    // before it ends counts as its data, so chunks that follow each other must not overlap in
    // scope.
    ~Chunk() { out_.patch_u32(size_field_, static_cast<uint32_t>(out_.size() - data_start_)); }
    // A copy would patch the same size field a second time, at its own end.
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;

private:
    ByteWriter& out_;
    size_t size_field_;
    size_t data_start_ = 0;
};

void write_count(ByteWriter& out, size_t count) {
    out.u32(static_cast<uint32_t>(count));
}

void write_node(ByteWriter& out, const qv::FileNode& node) {
    const Chunk chunk(out, ModelChunk::node);
    out.write(node.position);
    out.write(node.rotation);
    // The filled bytes stand for fields that get no value here, but they hold the later fields at
    // their offsets.
    out.fill(16);
    out.write(node.scale);
    out.fill(12);
    write_count(out, node.name.size());
    out.text(node.name);
    write_count(out, node.parent.size());
    out.text(node.parent);
}

void write_text_chunk(ByteWriter& out, ModelChunk type, std::string_view text) {
    const Chunk chunk(out, type);
    // No length goes in front, since the size of the chunk already tells where the text ends.
    out.text(text);
}

void write_submesh(ByteWriter& out, const qv::FileSubmesh& submesh) {
    out.u32(submesh.material);
    // The counts come as indices, then vertices, but the data below comes the other way round.
    write_count(out, submesh.indices.size());
    write_count(out, submesh.vertices.size());
    for (const qv::FileVertex& vertex : submesh.vertices) {
        out.u32(vertex.influence);
        out.write(vertex.position);
        out.write(vertex.normal);
        out.f32(vertex.u);
        out.f32(vertex.v);
    }
    for (const uint32_t index : submesh.indices) {
        out.u32(index);
    }
}

void write_mesh(ByteWriter& out, const qv::FileMesh& mesh) {
    // The totals stand in front of the submeshes, so they are summed before the chunk is opened.
    size_t vertex_count = 0;
    size_t index_count = 0;
    for (const qv::FileSubmesh& submesh : mesh.submeshes) {
        vertex_count += submesh.vertices.size();
        index_count += submesh.indices.size();
    }

    constexpr uint32_t coordinate_sets = 1;
    const Chunk chunk(out, ModelChunk::mesh);
    out.u32(mesh.node);
    // The number of lists, not of single influences. It is 0 for a rigid mesh, and the skin chunk
    // does not repeat it.
    write_count(out, mesh.influences.size());
    write_count(out, vertex_count);
    write_count(out, index_count);
    write_count(out, mesh.submeshes.size());
    out.u32(coordinate_sets);
    out.fill(4);
    for (const qv::FileSubmesh& submesh : mesh.submeshes) {
        write_submesh(out, submesh);
    }
}

void write_skin(ByteWriter& out, const qv::FileMesh& mesh) {
    const Chunk chunk(out, ModelChunk::skin);
    out.u32(mesh.node);
    // The position of a list is the number that the vertices hold in `influence`, so the lists
    // must not be sorted or merged here.
    for (const std::vector<qv::Influence>& list : mesh.influences) {
        // The count has one byte and the node index two, which limits a list to 255 entries and
        // the indices to 65535. A corner shared by two bones takes 1 + 2 * 8 = 17 bytes.
        out.u8(static_cast<uint8_t>(list.size()));
        for (const qv::Influence& influence : list) {
            out.u16(static_cast<uint16_t>(influence.node));
            out.fill(2);
            out.f32(influence.weight);
        }
    }
}

void write_motion_part(ByteWriter& out, const qv::MotionPart& part) {
    const Chunk chunk(out, ModelChunk::motion_part);
    out.text(part.name, motion_name_size);
    out.write(part.position);
    out.write(part.rotation);
    out.write(part.scale);
}

template <class Value>
void write_track(ByteWriter& out, const std::vector<float>& times, const std::vector<Value>& values) {
    // Without keys there is no chunk at all, and the part keeps its base value. Position and
    // rotation tracks use the same chunk type and differ only in the values they hold, which must
    // be at least as many as the times.
    if (times.empty()) return;
    const Chunk chunk(out, ModelChunk::track);
    write_count(out, times.size());
    out.fill(4);
    for (size_t key = 0; key < times.size(); ++key) {
        out.f32(times[key]);
        out.write(values[key]);
    }
}

}  // namespace

qv::Bytes write_model_file(const qv::ModelFile& file) {
    ByteWriter out;
    out.text("LMA ");
    out.fill(3);
    // Meshes and influences refer to nodes by number, so the nodes are written in the order of the
    // list.
    for (const qv::FileNode& node : file.nodes) {
        write_node(out, node);
    }
    for (const qv::FileMaterial& material : file.materials) {
        write_text_chunk(out, ModelChunk::material, material.name);
        // Nothing in a texture chunk names its material; it belongs to the one written just
        // before.
        for (const std::string& texture : material.textures) {
            write_text_chunk(out, ModelChunk::texture, texture);
        }
    }
    for (const qv::FileMesh& mesh : file.meshes) {
        write_mesh(out, mesh);
        // Called after write_mesh has returned and its chunk is closed, so the skin is a chunk of
        // its own beside the mesh.
        if (!mesh.influences.empty()) write_skin(out, mesh);
    }
    for (const qv::MotionPart& part : file.motion_parts) {
        // The tracks carry no name either and have to follow their part directly, positions first.
        write_motion_part(out, part);
        write_track(out, part.position_times, part.positions);
        write_track(out, part.rotation_times, part.rotations);
    }
    return out.take();
}

qv::Bytes write_cartridge_file(std::span<const qv::FileVertex> corners) {
    ByteWriter out;
    out.text("1.0", cartridge_head_size);
    write_count(out, corners.size());
    // Every corner is a vertex of its own, so the indices simply count up: 0 1 2 for the first
    // triangle, 3 4 5 for the next. They have 16 bits, enough for 65536 corners.
    for (size_t index = 0; index < corners.size(); ++index) {
        out.u16(static_cast<uint16_t>(index));
    }
    for (const qv::FileVertex& corner : corners) {
        out.write(corner.position);
        out.f32(corner.u);
        out.f32(corner.v);
    }
    return out.take();
}

}  // namespace sample::models
