// Writing PNG files, for screenshots.
#pragma once

#include "Engine/Core/Image.h"

namespace eng {

// The bytes of the file; none for an empty picture.
std::vector<uint8_t> encode_png(const Image& image);

}  // namespace eng
