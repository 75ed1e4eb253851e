// A block holds 4 x 4 texels, row by row from its lowest bits:
//   BC1  u16 colour 0 | u16 colour 1 | 2 bits a texel
//   BC2  4 bits of alpha a texel | a BC1 block
//   BC3  u8 alpha 0 | u8 alpha 1 | 3 bits a texel | a BC1 block
#include "Engine/Core/BlockCompression.h"

#include <algorithm>
#include <array>

namespace eng {
namespace {

constexpr uint32_t block_side = 4;
constexpr size_t half_block_bytes = 8;
constexpr size_t alpha_channel = 3;

using Texel = std::array<uint8_t, 4>;
using Block = std::array<Texel, block_side * block_side>;

// For example, the bytes 0x34, 0x12 give 0x1234. count may be at most 8.
uint64_t little_endian(const uint8_t* bytes, int count) {
    uint64_t value = 0;
    for (int i = 0; i < count; ++i) {
        value |= uint64_t{bytes[i]} << (8 * i);
    }
    return value;
}

// colour must fit in 16 bits, as red is not masked. Multiplying before dividing makes a full
// channel exactly 255: 0xF800 gives 255, 0, 0.
Texel widen_565(uint64_t colour) {
    return {static_cast<uint8_t>((colour >> 11) * 255 / 31), static_cast<uint8_t>((colour >> 5 & 63) * 255 / 63),
            static_cast<uint8_t>((colour & 31) * 255 / 31), 255};
}

Block decode_colours(const uint8_t* bytes, bool may_cut_out) {
    const uint64_t first = little_endian(bytes, 2);
    const uint64_t second = little_endian(bytes + 2, 2);
    // The order of the two stored colours is itself a flag. Only BC1 heeds it; the colour half of
    // BC2 and BC3 has four colours in either order.
    const bool four_colours = first > second || !may_cut_out;
    std::array<Texel, 4> palette{widen_565(first), widen_565(second)};
    for (size_t channel = 0; channel < palette[0].size(); ++channel) {
        const int a = palette[0][channel];
        const int b = palette[1][channel];
        // With a = 255 and b = 0, four colours give 170 and 85 here, and three give 127 and 0. The
        // loop includes alpha, so the fourth entry of a three-colour block is transparent black,
        // while the others stay at 255.
        palette[2][channel] = static_cast<uint8_t>(four_colours ? (2 * a + b + 1) / 3 : (a + b) / 2);
        palette[3][channel] = static_cast<uint8_t>(four_colours ? (a + 2 * b + 1) / 3 : 0);
    }

    const uint64_t choices = little_endian(bytes + 4, 4);
    Block block;
    for (size_t texel = 0; texel < block.size(); ++texel) {
        // Texel 5, for example, takes bits 10 and 11.
        block[texel] = palette[choices >> (2 * texel) & 3];
    }
    return block;
}

void decode_explicit_alpha(const uint8_t* bytes, Block& block) {
    const uint64_t nibbles = little_endian(bytes, 8);
    for (size_t texel = 0; texel < block.size(); ++texel) {
        // 17 spreads 0 to 15 over the whole byte: 8 becomes 136 and 15 becomes 255.
        block[texel][alpha_channel] = static_cast<uint8_t>((nibbles >> (4 * texel) & 15) * 17);
    }
}

void decode_interpolated_alpha(const uint8_t* bytes, Block& block) {
    // The last two entries are preset to 0 and 255 for the five-step case, whose loop ends at
    // entry 5; with seven steps the loop overwrites them.
    std::array<uint8_t, 8> palette{bytes[0], bytes[1], 0, 0, 0, 0, 0, 255};
    const int steps = bytes[0] > bytes[1] ? 7 : 5;
    for (int n = 1; n < steps; ++n) {
        // Half of steps is added to round to the nearest. Alphas 255 and 0 take seven steps, and
        // entry 2 is (6 x 255 + 3) / 7 = 219; 0 and 255 take five, and entry 2 is (255 + 2) / 5 =
        // 51.
        palette[n + 1] = static_cast<uint8_t>(((steps - n) * bytes[0] + n * bytes[1] + steps / 2) / steps);
    }

    const uint64_t choices = little_endian(bytes + 2, 6);
    for (size_t texel = 0; texel < block.size(); ++texel) {
        block[texel][alpha_channel] = palette[choices >> (3 * texel) & 7];
    }
}

Block decode_block(BlockFormat format, const uint8_t* bytes) {
    if (format == BlockFormat::bc1) return decode_colours(bytes, true);
    // The colours are decoded first because they set every alpha to 255, which the alpha half at
    // the start of the block then replaces.
    Block block = decode_colours(bytes + half_block_bytes, false);
    if (format == BlockFormat::bc2) {
        decode_explicit_alpha(bytes, block);
    } else {
        decode_interpolated_alpha(bytes, block);
    }
    return block;
}

}  // namespace

Image decode_blocks(BlockFormat format, const uint8_t* blocks, size_t row_pitch, uint32_t width, uint32_t height) {
    const size_t block_bytes = format == BlockFormat::bc1 ? half_block_bytes : 2 * half_block_bytes;
    Image image = Image::blank(width, height);
    for (uint32_t top = 0; top < height; top += block_side) {
        for (uint32_t left = 0; left < width; left += block_side) {
            const Block block =
                decode_block(format, blocks + top / block_side * row_pitch + left / block_side * block_bytes);
            // Blocks at the right and bottom edges are decoded whole but copied only as far as the
            // picture goes: at a width of 6, the second block gives columns 4 and 5.
            for (uint32_t y = top; y < std::min(top + block_side, height); ++y) {
                for (uint32_t x = left; x < std::min(left + block_side, width); ++x) {
                    std::ranges::copy(block[(y - top) * block_side + (x - left)], image.at(x, y));
                }
            }
        }
    }
    return image;
}

}  // namespace eng
