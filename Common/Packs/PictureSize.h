// A picture's size from its header alone, so that a huge one is refused before anything decodes it.
#pragma once

#include "Engine/Core/Bytes.h"

namespace brn::pack {

// False unless the bytes are a picture of the kind that the extension names, with neither side 0.
bool picture_size(std::string_view extension, eng::ByteSpan bytes, uint32_t& width, uint32_t& height);

}  // namespace brn::pack
