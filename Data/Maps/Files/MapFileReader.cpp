// The checked reads that the binary map files have in common.
#include "Data/Maps/Files/MapFileReader.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qv {

using qv1::Error;

// Wraps a byte cursor so that every read passes through one error state. `require` records a
// failure, `ok` gates the reads after it, and the list readers are built from a checked count
// followed by checked elements. Callers can go on reading after a failure and ask for the error at
// the end.
Error MapFileReader::error() const {
    return in_.ok() ? error_ : Error::short_read;
}

bool MapFileReader::require(bool condition, Error error) {
    // Only the first error is stored; later failures, often mere results of it, do not replace it.
    if (ok() && !condition) error_ = error;
    return ok();
}

bool MapFileReader::holds(uint32_t count, size_t size) {
    return require(in_.holds(count, size), Error::short_read);
}

uint32_t MapFileReader::read_count(uint32_t cap) {
    const uint32_t count = read_u32();
    // A count above the cap becomes 0, so that no caller loops or allocates by it.
    return require(count <= cap, Error::count_out_of_range) ? count : 0;
}

ByteView MapFileReader::read_bytes(uint64_t count) {
    if (!ok()) return {};
    return in_.bytes(count == all_bytes_left ? in_.left() : count);
}

std::string MapFileReader::read_string(size_t width) {
    return ok() ? std::string(in_.text(width)) : std::string();
}

float MapFileReader::read_finite() {
    const float value = read<float>();
    return require(std::isfinite(value), Error::non_finite) ? value : 0;
}

eng::Vec3 MapFileReader::read_point() {
    return {read_finite(), read_finite(), read_finite()};  // braces fix the order of the calls
}

eng::Mat4 MapFileReader::read_matrix() {
    std::array<float, 16> values;
    for (float& value : values) {
        value = read_finite();
    }
    return std::bit_cast<eng::Mat4>(values);
}

std::vector<eng::Vec3> MapFileReader::read_points(uint32_t count) {
    // One size check covers all the points. A number that is not finite keeps the vector's length,
    // but gives zeros from there on.
    std::vector<eng::Vec3> points(holds(count, sizeof(eng::Vec3)) ? count : 0);
    for (eng::Vec3& point : points) {
        point = read_point();
    }
    return points;
}

std::vector<std::string> MapFileReader::read_name_list(uint32_t cap) {
    return read_list(cap, [](MapFileReader& in) { return in.read_string(); });
}

std::vector<uint16_t> MapFileReader::read_triangle_indices(size_t vertex_count) {
    const uint32_t count = read_count(max_map_indices);
    // A failure here also makes `read_array` return an empty list, so the range check then has
    // nothing to test.
    require(count % 3 == 0, Error::malformed_record);
    std::vector<uint16_t> indices = read_array<uint16_t>(count);
    // With 4 vertices the indices 0 to 3 pass and 4 fails.
    const auto in_range = [&](uint16_t index) { return index < vertex_count; };
    require(std::ranges::all_of(indices, in_range), Error::index_out_of_range);
    return indices;
}

std::vector<eng::Vec3> MapFileReader::read_face_normals(size_t index_count) {
    const uint32_t count = read_count(max_map_points);
    // One normal a triangle: 36 indices call for exactly 12 normals.
    require(count == index_count / 3, Error::malformed_record);
    return read_points(count);
}

}  // namespace qv
