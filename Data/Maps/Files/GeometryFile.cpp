// Reads a level's drawn geometry.
#include "Data/Maps/Files/GeometryFile.h"

#include "Data/Maps/Files/MapFileReader.h"

namespace qv {
namespace {

// Reads the two leading words, all group headers, all named meshes and then the geometry of each
// group, in one pass over the bytes. A group is therefore filled in two steps: its header creates
// it, and `read_group_geometry` adds vertices and faces later. Errors stay in the shared reader
// until `finish`, so the steps between need no checks of their own.
MeshGroup read_group_header(MapFileReader& in) {
    MeshGroup group;
    group.name = in.read_string();
    group.header_words = in.read<decltype(group.header_words)>();
    group.entries = in.read_array<MeshGroup::Entry>(in.read_count(max_map_records));
    group.lightmap_names = in.read_name_list(max_map_records);
    return group;
}

NamedMesh read_named_mesh(MapFileReader& in) {
    NamedMesh mesh;
    mesh.name = in.read_string();
    mesh.points = in.read_points(in.read_count(max_map_points));
    // The points must be read first, because their number is the limit for the indices.
    mesh.indices = in.read_triangle_indices(mesh.points.size());
    mesh.trailing_words = in.read<decltype(mesh.trailing_words)>();
    return mesh;
}

GeometryVertex read_vertex(MapFileReader& in) {
    GeometryVertex vertex;
    vertex.position = in.read_point();
    // Read without the finite check that the other fields get, so an odd normal does not fail the
    // file.
    vertex.normal = in.read<eng::Vec3>();
    vertex.u = in.read_finite();
    vertex.v = in.read_finite();
    vertex.lu = in.read_finite();
    vertex.lv = in.read_finite();
    return vertex;
}

FaceList read_face_list(MapFileReader& in, size_t vertex_count) {
    FaceList faces;
    faces.texture_index = in.read<int32_t>();
    faces.indices = in.read_triangle_indices(vertex_count);
    faces.face_normals = in.read_face_normals(faces.indices.size());
    return faces;
}

void read_group_geometry(MapFileReader& in, MeshGroup& group) {
    const uint32_t count = in.read_count(max_map_points);
    // Tested before the resize, so a false count cannot allocate: 1,000 vertices need 40,000 bytes
    // still unread.
    if (!in.holds(count, sizeof(GeometryVertex))) return;
    group.vertices_offset = in.position();
    group.vertices.resize(count);
    for (GeometryVertex& vertex : group.vertices) {
        vertex = read_vertex(in);
    }
    // Every face list of the group indexes the same vertices, so each gets the group's vertex
    // count as its limit.
    group.face_lists = in.read_list(max_map_records, [&](MapFileReader& list) { return read_face_list(list, count); });
}

}  // namespace

qv1::Error read_geometry_file(ByteView bytes, GeometryFile& file) {
    MapFileReader in(bytes);
    GeometryFile read;
    read.version = in.read_u32();
    read.second_word = in.read_u32();
    in.require(read.version == geometry_file_version && read.second_word == geometry_file_second_word,
               qv1::Error::unsupported_version);
    read.groups = in.read_list(max_map_records, read_group_header);
    read.named_meshes = in.read_list(max_map_records, read_named_mesh);
    // The geometry blocks carry no names; they belong to the groups by order alone.
    for (MeshGroup& group : read.groups) {
        read_group_geometry(in, group);
    }
    read.end_offset = in.position();
    read.file_size = bytes.size();
    return in.finish(read, file);
}

}  // namespace qv
