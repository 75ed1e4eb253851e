// Numbers in the byte order of the engine's small file formats. The caller has checked that the bytes are there.
#pragma once

#include <bit>
#include <cstring>
#include <type_traits>

#include "Engine/Core/Bytes.h"

namespace eng {

static_assert(std::endian::native == std::endian::little);

template <class Number>
Number load_little_endian(ByteSpan bytes, std::size_t offset) {
    Number number;
    std::memcpy(&number, bytes.data() + offset, sizeof number);
    return number;
}

// The width is never deduced: it is part of the format.
template <class Number>
void append_little_endian(Bytes& bytes, std::type_identity_t<Number> number) {
    const auto* first = reinterpret_cast<const std::uint8_t*>(&number);
    bytes.insert(bytes.end(), first, first + sizeof number);
}

inline void append_bytes(Bytes& bytes, ByteSpan more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
}

}  // namespace eng
