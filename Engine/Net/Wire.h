// Appending values to a byte string the way they travel: little-endian, unaligned, lengths as LEB128.
// Reader.h reads them back.
#pragma once

#include <algorithm>
#include <bit>

#include "Engine/Core/Bytes.h"

namespace eng::net {

static_assert(std::endian::native == std::endian::little, "numbers are copied to and from the wire as they are");

// LEB128: seven bits a byte, the lowest group first, the high bit set when another byte follows.
constexpr int varint_group_bits = 7;
constexpr uint8_t varint_group_mask = 0x7F;
constexpr uint8_t varint_more = 0x80;

inline Bytes reserved_buffer(size_t capacity) {
    Bytes buffer;
    buffer.reserve(capacity);
    return buffer;
}

inline void put_bytes(Bytes& out, const void* data, size_t size) {
    const auto* first = static_cast<const uint8_t*>(data);
    out.insert(out.end(), first, first + size);
}

inline void put_bytes(Bytes& out, ByteSpan bytes) {
    put_bytes(out, bytes.data(), bytes.size());
}

inline void put_u8(Bytes& out, uint8_t value) {
    out.push_back(value);
}

inline void put_u16(Bytes& out, uint16_t value) {
    put_bytes(out, &value, sizeof value);
}

inline void put_u32(Bytes& out, uint32_t value) {
    put_bytes(out, &value, sizeof value);
}

inline void put_u64(Bytes& out, uint64_t value) {
    put_bytes(out, &value, sizeof value);
}

inline void put_f32(Bytes& out, float value) {
    put_bytes(out, &value, sizeof value);
}

inline void put_varint(Bytes& out, uint64_t value) {
    for (; value > varint_group_mask; value >>= varint_group_bits) {
        put_u8(out, static_cast<uint8_t>(value | varint_more));
    }
    put_u8(out, static_cast<uint8_t>(value));
}

// How many bytes put_varint appends for the value.
constexpr size_t varint_size(uint64_t value) {
    size_t size = 1;
    for (; value > varint_group_mask; value >>= varint_group_bits) {
        ++size;
    }
    return size;
}

// A length and that many bytes; whatever lies past the first `max` is left out.
inline void put_blob(Bytes& out, ByteSpan bytes, size_t max = SIZE_MAX) {
    const size_t size = std::min(bytes.size(), max);
    put_varint(out, size);
    put_bytes(out, bytes.first(size));
}

inline void put_string(Bytes& out, std::string_view text, size_t max = SIZE_MAX) {
    put_blob(out, bytes_of(text), max);
}

}  // namespace eng::net
