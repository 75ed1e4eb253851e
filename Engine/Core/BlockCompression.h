// Decoding of the block-compressed picture formats BC1 to BC3 (DXT1, DXT3 and DXT5).
#pragma once

#include <cstddef>
#include <cstdint>

#include "Engine/Core/Image.h"

namespace eng {

enum class BlockFormat { bc1, bc2, bc3 };

// `blocks` must hold (height + 3) / 4 rows of (width + 3) / 4 blocks, the rows `row_pitch` bytes apart.
Image decode_blocks(BlockFormat format, const uint8_t* blocks, size_t row_pitch, uint32_t width, uint32_t height);

}  // namespace eng
