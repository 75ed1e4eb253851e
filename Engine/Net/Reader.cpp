// The bounds checks of Reader.
#include "Engine/Net/Reader.h"

namespace eng::net {

// Decodes variable-length numbers and counted runs of bytes, with each failure ending in the
// `fail` flag. The string and blob reads go through read_counted, which checks the length before
// read_view hands out the bytes to copy.
uint64_t Reader::read_long_varint() {
    uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += varint_group_bits) {
        const uint8_t byte = read_u8();
        // The bytes 0xAC 0x02 give 44 | (2 << 7) = 300.
        value |= static_cast<uint64_t>(byte & varint_group_mask) << shift;
        if (!(byte & varint_more)) return value;
    }
    fail = true;
    return 0;
}

bool Reader::read_bytes(void* destination, size_t count) {
    auto* out = static_cast<uint8_t*>(destination);
    const ByteSpan bytes = read_view(count);
    if (bytes.size() != count) {
        std::fill_n(out, count, uint8_t{0});
        return false;
    }
    std::copy(bytes.begin(), bytes.end(), out);
    return true;
}

std::string Reader::read_string(size_t max) {
    const ByteSpan bytes = read_counted(max);
    return {bytes.begin(), bytes.end()};
}

Bytes Reader::read_blob(size_t max) {
    const ByteSpan bytes = read_counted(max);
    return {bytes.begin(), bytes.end()};
}

ByteSpan Reader::read_counted(size_t max) {
    const uint64_t length = read_varint();
    // Refused here, the position stays just behind the length; read_view would move it to the end.
    if (length > max || length > remaining()) {
        fail = true;
        return {};
    }
    return read_view(length);
}

}  // namespace eng::net
