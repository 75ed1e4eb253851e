// The TGA picture format: true colour, grey or a palette, plain or run-length packed, starting in any corner.
#pragma once

#include "Data/Images/Decode.h"

namespace qv {

bool decode_tga(ByteView file, eng::Image& image, std::string& error);

}  // namespace qv
