// Reads bytes that came from outside without ever passing their end.
//
// A read that cannot be served sets `fail`, which stays set, and yields zero or nothing. So a caller reads all its
// fields and judges once, at the end.
#pragma once

#include <cstring>
#include <string>

#include "Engine/Net/Wire.h"

namespace eng::net {

struct Reader {
    const uint8_t* data = nullptr;  // not owned
    size_t size = 0;
    size_t pos = 0;
    bool fail = false;

    Reader() = default;
    explicit Reader(ByteSpan bytes) : data(bytes.data()), size(bytes.size()) {}

    size_t remaining() const { return size - pos; }
    bool at_end() const { return pos == size; }

    // Too few bytes move the position to the end.
    uint8_t read_u8() { return read<uint8_t>(); }
    uint16_t read_u16() { return read<uint16_t>(); }
    uint32_t read_u32() { return read<uint32_t>(); }
    uint64_t read_u64() { return read<uint64_t>(); }
    float read_f32() { return read<float>(); }
    // A length below 128, as most are, is one byte; the rest go the long way.
    uint64_t read_varint() {
        if (pos < size && !(data[pos] & varint_more)) return data[pos++];
        return read_long_varint();
    }

    // Copies the next `count` bytes, or fills the destination with zeros when they are not all there.
    bool read_bytes(void* destination, size_t count);

    // The next `count` bytes in place; empty when they are not all there.
    ByteSpan read_view(uint64_t count) {
        if (count > remaining()) {
            fail = true;
            pos = size;
            return {};
        }
        const ByteSpan bytes(data + pos, count);
        pos += count;
        return bytes;
    }

    // A length and that many bytes. A length above `max` or past the end is refused before anything is allocated.
    std::string read_string(size_t max);
    Bytes read_blob(size_t max);

private:
    // Inline, since a datagram's fields are read one number at a time; the failure is read_bytes's.
    template <class Number>
    Number read() {
        Number value{};
        if (sizeof value <= remaining()) {
            std::memcpy(&value, data + pos, sizeof value);
            pos += sizeof value;
        } else {
            read_bytes(&value, sizeof value);
        }
        return value;
    }

    uint64_t read_long_varint();
    ByteSpan read_counted(size_t max);
};

}  // namespace eng::net
