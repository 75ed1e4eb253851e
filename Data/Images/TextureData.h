// A picture made ready for the graphics card: its mip levels, and what its alpha asks of the renderer.
#pragma once

#include <string>

#include "Data/Archives/Bytes.h"
#include "Engine/Core/Image.h"

namespace qv {

enum class PixelFormat : uint8_t { rgba8, bc1, bc2, bc3 };

struct TextureData {
    PixelFormat format = PixelFormat::rgba8;
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<Bytes> levels;  // the largest first; each halves the sides of the one before, down to 1

    // At most one of these is set; none for an opaque picture.
    bool alpha_test = false;   // it has cut-out pixels
    bool alpha_blend = false;  // much of what shows is partly transparent
    bool transparent = false;  // every pixel has alpha 0

    uint32_t level_width(size_t level) const;
    uint32_t level_height(size_t level) const;

    // Bytes from one row to the next; for the block formats, from one row of 4 x 4 blocks to the next.
    uint32_t row_pitch(size_t level) const;
    size_t level_size(size_t level) const;
};

// RGBA8; with `mips`, the whole chain of 2 x 2 averages down to one pixel.
TextureData make_texture_data(const eng::Image& image, bool mips);

// A compressed DDS file stays compressed and keeps its own levels; any other picture goes through make_texture_data.
bool decode_texture_data(ByteView file, TextureData& texture, bool mips, std::string& error);

}  // namespace qv
