// Little-endian reading and writing of binary files that are held in memory.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>

#include "Engine/Core/Bytes.h"

namespace qv {

static_assert(std::endian::native == std::endian::little, "values are copied to and from files as they lie in memory");

using eng::Bytes;
using ByteView = eng::ByteSpan;

inline std::string_view as_text(ByteView bytes) {
    return eng::text_of(bytes);
}

// A read past the end gives zeros and leaves the reader failed for good, so that a run of reads needs one check.
class ByteReader {
public:
    explicit ByteReader(ByteView bytes) : bytes_(bytes) {}

    bool ok() const { return !failed_; }
    size_t position() const { return position_; }
    size_t left() const { return bytes_.size() - position_; }

    // Whether `count` records of `size` bytes are still there. Ask before allocating for a count read from the file.
    bool holds(uint64_t count, size_t size) const { return !failed_ && count <= left() / size; }

    // The next `count` bytes; empty when there are fewer.
    ByteView bytes(uint64_t count) {
        if (!holds(count, 1)) {
            failed_ = true;
            position_ = bytes_.size();
            return {};
        }
        position_ += count;
        return bytes_.subspan(position_ - count, count);
    }

    void skip(uint64_t count) { bytes(count); }

    // A text field of fixed size, up to its first zero.
    std::string_view text(size_t field_size) {
        const std::string_view field = eng::text_of(bytes(field_size));
        return field.substr(0, field.find('\0'));
    }

    template <class T>
    requires std::is_trivially_copyable_v<T> T read() {
        T value{};
        const ByteView source = bytes(sizeof(T));
        if (!source.empty()) std::memcpy(static_cast<void*>(&value), source.data(), sizeof(T));
        return value;
    }

    uint8_t u8() { return read<uint8_t>(); }
    uint16_t u16() { return read<uint16_t>(); }
    uint32_t u32() { return read<uint32_t>(); }
    int32_t i32() { return read<int32_t>(); }
    float f32() { return read<float>(); }

private:
    ByteView bytes_;
    size_t position_ = 0;
    bool failed_ = false;
};

class ByteWriter {
public:
    size_t size() const { return bytes_.size(); }
    Bytes take() { return std::move(bytes_); }

    void bytes(ByteView source) {
        const size_t start = size();
        fill(source.size());
        if (!source.empty()) std::memcpy(&bytes_[start], source.data(), source.size());
    }

    void fill(size_t count, uint8_t value = 0) { bytes_.resize(size() + count, value); }

    // The bare characters, with no length and no zero.
    void text(std::string_view source) { bytes(eng::bytes_of(source)); }

    // A text field of fixed size: cut to fit, then padded with zeros.
    void text(std::string_view source, size_t field_size) {
        source = source.substr(0, field_size);
        text(source);
        fill(field_size - source.size());
    }

    template <class T>
    requires std::is_trivially_copyable_v<T>
    void write(const T& value) { bytes({reinterpret_cast<const uint8_t*>(&value), sizeof(T)}); }

    void u8(uint8_t value) { bytes_.push_back(value); }
    void u16(uint16_t value) { write(value); }
    void u32(uint32_t value) { write(value); }
    void i32(int32_t value) { write(value); }
    void f32(float value) { write(value); }

    // Overwrites a word written earlier, for a length that is known only afterwards.
    void patch_u32(size_t position, uint32_t value) { std::memcpy(&bytes_[position], &value, sizeof value); }

private:
    Bytes bytes_;
};

}  // namespace qv
