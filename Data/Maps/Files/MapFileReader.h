// The cursor that the binary map files are read with. It remembers its first error and from then on gives only zeros
// and empty lists, so a reader can be written as the plain list of its file's fields and checked once.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Data/Archives/Bytes.h"
#include "Data/Archives/Error.h"
#include "Engine/Math/Mat4.h"

namespace qv {

constexpr size_t map_name_bytes = 256;

// With the check of every count against the bytes left, these bound what a damaged file can make us allocate.
constexpr uint32_t max_map_records = 10'000;
constexpr uint32_t max_map_entries = 100'000;
constexpr uint32_t max_map_points = 1'000'000;
constexpr uint32_t max_map_indices = 10'000'000;

// Asked of `read_bytes`: every byte that is left.
constexpr uint64_t all_bytes_left = ~uint64_t{0};

class MapFileReader {
public:
    explicit MapFileReader(ByteView bytes) : in_(bytes) {}

    bool ok() const { return error() == qv1::Error::ok; }
    qv1::Error error() const;
    size_t position() const { return in_.position(); }
    size_t left() const { return in_.left(); }

    // Fails with `error` unless the condition holds or an earlier read has failed. Returns `ok()`.
    bool require(bool condition, qv1::Error error);

    // Hands over a record that was read without error, and otherwise leaves `result` as it is.
    template <class Record>
    qv1::Error finish(Record& record, Record& result) const {
        if (ok()) result = std::move(record);
        return error();
    }

    template <class T>
    T read() {
        return ok() ? in_.read<T>() : T{};
    }
    uint32_t read_u32() { return read<uint32_t>(); }
    uint32_t read_count(uint32_t cap);
    // `count` bytes, or with `all_bytes_left` the rest of the file; a short read when fewer are left.
    ByteView read_bytes(uint64_t count);
    std::string read_string(size_t width = map_name_bytes);

    // Whether so many records are left; fails with a short read if not.
    bool holds(uint32_t count, size_t size);

    template <class T>
    std::vector<T> read_array(uint32_t count) {
        std::vector<T> values(holds(count, sizeof(T)) ? count : 0);
        for (T& value : values) {
            value = in_.read<T>();
        }
        return values;
    }

    // A count, then that many records of any length, each read by `read_record(reader)`.
    template <class ReadRecord>
    auto read_list(uint32_t cap, ReadRecord read_record) {
        std::vector<decltype(read_record(*this))> records;
        const uint32_t count = read_count(cap);
        while (ok() && records.size() < count) {
            records.push_back(read_record(*this));
        }
        return records;
    }

    // These refuse numbers that are not finite.
    float read_finite();
    eng::Vec3 read_point();
    eng::Mat4 read_matrix();
    std::vector<eng::Vec3> read_points(uint32_t count);

    // These begin with their own count.
    std::vector<std::string> read_name_list(uint32_t cap);
    std::vector<uint16_t> read_triangle_indices(size_t vertex_count);
    std::vector<eng::Vec3> read_face_normals(size_t index_count);

private:
    ByteReader in_;
    qv1::Error error_ = qv1::Error::ok;
};

}  // namespace qv
