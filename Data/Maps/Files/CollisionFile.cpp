// Reads a level's collision pieces.
#include "Data/Maps/Files/CollisionFile.h"

#include "Data/Maps/Files/MapFileReader.h"

namespace qv {
namespace {

// Checks the version, then reads a capped list of pieces through one reader that carries the first
// error to the end. Within a piece the order matters: the point count bounds the indices, and the
// number of indices fixes how many normals must follow.
CollisionPiece read_piece(MapFileReader& in) {
    CollisionPiece piece;
    piece.name = in.read_string();
    piece.header_words = in.read<decltype(piece.header_words)>();
    const uint32_t point_count = in.read_count(max_map_points);
    piece.points_offset = in.position();
    piece.points = in.read_points(point_count);
    piece.indices = in.read_triangle_indices(point_count);
    piece.normals = in.read_face_normals(piece.indices.size());
    return piece;
}

}  // namespace

qv1::Error read_collision_file(ByteView bytes, CollisionFile& file) {
    MapFileReader in(bytes);
    // Filled apart from `file`, which `finish` replaces only after a read without error.
    CollisionFile read;
    read.version = in.read_u32();
    in.require(read.version == collision_file_version, qv1::Error::unsupported_version);
    read.pieces = in.read_list(max_map_records, read_piece);
    read.end_offset = in.position();
    read.file_size = bytes.size();
    return in.finish(read, file);
}

}  // namespace qv
