// Writes the binary files of a map. Their layouts are drawn in the readers' headers.
#include <cmath>

#include "Data/Maps/Files/MapFileReader.h"
#include "Tools/SampleData/Maps/Writers/MapWriters.h"

namespace sample {
namespace {

using qv::ByteWriter;

// Serialises map records field by field into a ByteWriter, in the order their readers expect.
// Lists go out as a 32-bit count and then their elements, while blocks with a fixed place are
// filled up to a known offset. Nothing is sorted or checked against other fields, so the order of
// the calls is the file format, and moving one shifts everything after it.
void write_count(ByteWriter& out, size_t count) {
    out.u32(static_cast<uint32_t>(count));
}

template <class T>
void write_list(ByteWriter& out, const std::vector<T>& values) {
    write_count(out, values.size());
    // Copies the elements as they lie in memory, so T must be trivially copyable and match the
    // file's layout, padding and byte order included.
    out.bytes({reinterpret_cast<const uint8_t*>(values.data()), values.size() * sizeof(T)});
}

void write_name(ByteWriter& out, std::string_view name) {
    out.text(name, qv::map_name_bytes);
}

void write_names(ByteWriter& out, const std::vector<std::string>& names) {
    write_count(out, names.size());
    for (const std::string& name : names) {
        write_name(out, name);
    }
}

void write_blobs(ByteWriter& out, const std::vector<qv::WorldBlob>& blobs) {
    write_count(out, blobs.size());
    for (const qv::WorldBlob& blob : blobs) {
        // No length is written, so a reader has to work out from the bytes themselves where a blob
        // ends.
        out.bytes(blob.bytes);
    }
}

void pad_to(ByteWriter& out, size_t offset) {
    // The offset must not lie behind what has been written: the subtraction is unsigned and would
    // wrap to a huge fill.
    out.fill(offset - out.size());
}

void write_lights(ByteWriter& out, const std::vector<qv::WorldLight>& lights) {
    // Taken before the count, which is therefore part of the block. The count and all lights
    // together must fit in light_block_bytes.
    const size_t end = out.size() + qv::light_block_bytes;
    write_count(out, lights.size());
    for (const qv::WorldLight& light : lights) {
        out.write(light.kind);
        out.write(light.values);
    }
    pad_to(out, end);
}

// Both counts come before the vertices, and the one colour is repeated in every vertex because a
// frame's vertices are written without one of their own.
void write_block(ByteWriter& out, const qv::MorphFrame& frame, int32_t colour) {
    write_count(out, frame.vertices.size());
    write_count(out, frame.indices.size());
    for (const qv::ObjectVertex& vertex : frame.vertices) {
        out.write(vertex.position);
        out.write(vertex.normal);
        out.i32(colour);
        out.f32(vertex.u);
        out.f32(vertex.v);
    }
    for (const uint16_t index : frame.indices) {
        out.u16(index);
    }
    out.fill(qv::val::block_tail_bytes);
}

uint32_t milliseconds(float seconds) {
    // Rounds to nearest, so 0.0667 seconds becomes 67 where a plain cast would give 66.
    return static_cast<uint32_t>(std::lround(seconds * 1000));
}

}  // namespace

qv::Bytes write_geometry_file(const qv::GeometryFile& file) {
    ByteWriter out;
    out.u32(file.version);
    out.u32(file.second_word);
    write_count(out, file.groups.size());
    for (const qv::MeshGroup& group : file.groups) {
        write_name(out, group.name);
        out.write(group.header_words);
        write_list(out, group.entries);
        write_names(out, group.lightmap_names);
    }
    write_count(out, file.named_meshes.size());
    for (const qv::NamedMesh& mesh : file.named_meshes) {
        write_name(out, mesh.name);
        write_list(out, mesh.points);
        write_list(out, mesh.indices);
        out.write(mesh.trailing_words);
    }
    // A second pass over the groups, after the named meshes. The group count is not repeated, so
    // the order must be that of the first pass.
    for (const qv::MeshGroup& group : file.groups) {
        write_list(out, group.vertices);
        write_count(out, group.face_lists.size());
        for (const qv::FaceList& faces : group.face_lists) {
            out.i32(faces.texture_index);
            write_list(out, faces.indices);
            write_list(out, faces.face_normals);
        }
    }
    return out.take();
}

qv::Bytes write_collision_file(const qv::CollisionFile& file) {
    ByteWriter out;
    out.u32(file.version);
    write_count(out, file.pieces.size());
    for (const qv::CollisionPiece& piece : file.pieces) {
        write_name(out, piece.name);
        out.write(piece.header_words);
        write_list(out, piece.points);
        write_list(out, piece.indices);
        write_list(out, piece.normals);
    }
    return out.take();
}

qv::Bytes write_placement_file(const qv::PlacementFile& file) {
    ByteWriter out;
    write_count(out, file.objects.size());
    for (const qv::PlacedObject& object : file.objects) {
        write_name(out, object.first_name);
        write_name(out, object.object_name);
        out.write(object.first_triple);
        out.write(object.second_triple);
        out.fill(qv::placement_gap_bytes);
        out.write(object.transform);
        out.fill(qv::placement_tail_bytes);
    }
    return out.take();
}

qv::Bytes write_world_file(const qv::WorldFile& file) {
    ByteWriter out;
    out.u8(file.version);
    write_name(out, file.name);
    write_names(out, file.names);
    write_count(out, file.sectors.size());
    for (const qv::WorldSector& sector : file.sectors) {
        out.text(sector.name, qv::sector_name_bytes);
        write_blobs(out, sector.placements);
        write_blobs(out, sector.entries);
        // Just the number of index groups matters here: three of them take up 12 bytes of filler.
        out.fill(sector.index_groups.size() * sizeof(uint32_t));
    }
    write_names(out, file.second_names);
    // The text's length stands in front of it, unlike the names, which are written with a set
    // width.
    write_count(out, file.text.size());
    out.text(file.text);
    // A flag and not a count: five sky names still write 1, and the names follow directly.
    out.u32(file.sky_names.empty() ? 0 : 1);
    for (const std::string& name : file.sky_names) {
        write_name(out, name);
    }
    // Lights wait until every sector's placements and entries are out, and follow in the same
    // sector order without a new count.
    for (const qv::WorldSector& sector : file.sectors) {
        write_lights(out, sector.lights);
        out.write(sector.trailing_words);
    }
    return out.take();
}

qv::WorldBlob write_world_placement(const qv::WorldPlacement& placement) {
    ByteWriter out;
    out.write(placement.first_triple);
    out.write(placement.words);
    out.write(placement.transform);
    out.write(placement.second_triple);
    out.write(placement.third_triple);
    out.u32(placement.name_index);
    // The first member stays 0, since write_blobs takes nothing but the bytes.
    return {0, out.take()};
}

qv::Bytes write_val(const qv::ObjectMesh& mesh) {
    ByteWriter out;
    // The header is reached by offsets, which must rise from one pad_to to the next and leave room
    // for the 4-byte value written in between.
    pad_to(out, qv::val::vertex_frames_at);
    // The mesh's own vertices count as the first frame: three morph frames write 4, matching the
    // four blocks at the end.
    write_count(out, mesh.morph_frames.size() + 1);
    pad_to(out, qv::val::vertex_frame_ms_at);
    out.u32(milliseconds(mesh.morph_frame_time));
    pad_to(out, qv::val::texture_frame_ms_at);
    out.u32(milliseconds(mesh.texture_frame_time));
    // The table sends each texture frame to itself: three frames give 0, 1, 2, and none gives an
    // empty table.
    for (uint32_t frame = 0; frame < mesh.texture_frames; ++frame) {
        out.u32(frame);
    }
    out.fill(qv::val::gap_after_table_bytes);
    write_block(out, {mesh.vertices, mesh.indices}, mesh.param);
    for (const qv::MorphFrame& frame : mesh.morph_frames) {
        write_block(out, frame, mesh.param);
    }
    return out.take();
}

}  // namespace sample
