// Bytes as hexadecimal and base64 text.
#pragma once

#include <string>
#include <string_view>

#include "Engine/Core/Bytes.h"

namespace eng {

std::string to_hex(ByteSpan bytes);
// The text must fill `out` exactly. Either case is read.
bool from_hex(std::string_view text, std::span<std::uint8_t> out);

// The standard alphabet is padded with "=", the URL-safe one is not.
std::string base64_encode(ByteSpan bytes, bool url_safe);
// Reads either alphabet, and stops at the first "=".
bool base64_decode(std::string_view text, Bytes& out);

}  // namespace eng
