// The decoder that stands in for a card without compressed textures.
#include "Engine/Core/BlockCompression.h"

#include <gtest/gtest.h>

#include <array>

namespace eng {
namespace {

using Rgba = std::array<int, 4>;

// The texel's four bytes as ints, which a failed comparison prints as numbers. x and y must lie
// within the image, as nothing checks them here.
Rgba at(const Image& image, uint32_t x, uint32_t y) {
    const uint8_t* pixel = &image.pixels[(size_t{y} * image.width + x) * Image::bytes_per_pixel];
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

// A colour block with c0, c1 and one index for all sixteen texels.
std::array<uint8_t, 8> colour_block(uint16_t c0, uint16_t c1, uint32_t index) {
    uint32_t indices = 0;
    for (int texel = 0; texel < 16; ++texel) {
        // Two bits a texel, so the index must be 0 to 3: index 2 fills the word with 0xAAAAAAAA.
        indices |= index << (2 * texel);
    }
    // Low byte first, whatever the machine's own order: 0xF800 is stored as 00 F8.
    return {static_cast<uint8_t>(c0),
            static_cast<uint8_t>(c0 >> 8),
            static_cast<uint8_t>(c1),
            static_cast<uint8_t>(c1 >> 8),
            static_cast<uint8_t>(indices),
            static_cast<uint8_t>(indices >> 8),
            static_cast<uint8_t>(indices >> 16),
            static_cast<uint8_t>(indices >> 24)};
}

// With c0 > c1, BC1 has two colours between the ends; otherwise it has one, their mean, and index
// 3 is a transparent hole. BC2 and BC3 have alpha of their own and use four colours in either
// order.
TEST(BlockCompression, ColourPalettesFollowTheOrderOfTheEndsInBc1Only) {
    struct Case {
        const char* name;
        BlockFormat format;
        uint16_t c0, c1;
        uint32_t index;
        Rgba texel;
    };
    constexpr uint16_t white = 0xFFFF;
    constexpr uint16_t black = 0x0000;
    // The ends are 5-6-5 bits. From white to black, index 2 is (2 * 255 + 0) / 3 = 170 and index 3
    // is 85; from black to white in BC1, index 2 is 255 / 2 = 127.
    const Case cases[] = {
        {"bc1 first end", BlockFormat::bc1, 0xF800, black, 0, {255, 0, 0, 255}},
        {"bc1 four steps", BlockFormat::bc1, white, black, 2, {170, 170, 170, 255}},
        {"bc1 four steps, the last", BlockFormat::bc1, white, black, 3, {85, 85, 85, 255}},
        {"bc1 three steps", BlockFormat::bc1, black, white, 2, {127, 127, 127, 255}},
        {"bc1 three steps, a hole", BlockFormat::bc1, black, white, 3, {0, 0, 0, 0}},
        {"bc1 equal ends, a hole", BlockFormat::bc1, 0x07E0, 0x07E0, 3, {0, 0, 0, 0}},
        {"bc3 always four steps", BlockFormat::bc3, black, white, 3, {170, 170, 170, 255}},
        {"bc2 always four steps", BlockFormat::bc2, black, white, 2, {85, 85, 85, 255}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        std::vector<uint8_t> block;
        if (each.format != BlockFormat::bc1) {
            // Opaque: BC3's two alpha ends at 255, or BC2's sixteen nibbles of 15.
            block.assign(8, 0xFF);
        }
        const auto colour = colour_block(each.c0, each.c1, each.index);
        // The colour half comes after the alpha half, so a BC2 or BC3 block has 16 bytes and a BC1
        // block 8.
        block.insert(block.end(), colour.begin(), colour.end());
        const Image image = decode_blocks(each.format, block.data(), block.size(), 4, 4);
        ASSERT_EQ(image.width, 4u);
        EXPECT_EQ(at(image, 0, 0), each.texel);
        // The last texel's index is in the top bits of the last byte, so the two corners cover
        // both ends of the index word.
        EXPECT_EQ(at(image, 3, 3), each.texel);
    }
}

TEST(BlockCompression, AlphaComesInNibblesOrInEightOrSixSteps) {
    // BC2: texel k takes nibble k, low nibble first.
    std::vector<uint8_t> bc2 = {0x1F, 0, 0, 0, 0, 0, 0, 0};
    // Both ends are white, so the colour has no part in what differs here.
    const auto colour = colour_block(0xFFFF, 0xFFFF, 0);
    bc2.insert(bc2.end(), colour.begin(), colour.end());
    const Image nibbles = decode_blocks(BlockFormat::bc2, bc2.data(), bc2.size(), 4, 4);
    // A nibble times 17 spreads 0 to 15 over 0 to 255. In 0x1F the low nibble F belongs to the
    // first texel and the 1 to the second.
    EXPECT_EQ(at(nibbles, 0, 0)[3], 15 * 17);
    EXPECT_EQ(at(nibbles, 1, 0)[3], 1 * 17);
    EXPECT_EQ(at(nibbles, 2, 0)[3], 0);

    // BC3: three bits a texel; a0 > a1 gives eight steps, a0 <= a1 six and then 0 and 255.
    const auto bc3_alpha = [&](uint8_t a0, uint8_t a1, uint64_t value) {
        // Sixteen texels of three bits are 48 bits, the six bytes that follow the two ends.
        uint64_t bits = 0;
        for (int texel = 0; texel < 16; ++texel) {
            bits |= value << (3 * texel);
        }
        std::vector<uint8_t> block = {a0, a1};
        for (int byte = 0; byte < 6; ++byte) {
            block.push_back(static_cast<uint8_t>(bits >> (8 * byte)));
        }
        block.insert(block.end(), colour.begin(), colour.end());
        // All texels share the value, so this one, away from the edges, speaks for the block.
        return at(decode_blocks(BlockFormat::bc3, block.data(), block.size(), 4, 4), 2, 1)[3];
    };
    EXPECT_EQ(bc3_alpha(200, 60, 0), 200);
    EXPECT_EQ(bc3_alpha(200, 60, 1), 60);
    // Seven steps from a0 to a1, and the 3 rounds to the nearest: 1263 / 7 gives 180.
    EXPECT_EQ(bc3_alpha(200, 60, 2), (6 * 200 + 1 * 60 + 3) / 7);
    // Five steps here, as values 6 and 7 are taken by 0 and 255: 442 / 5 gives 88.
    EXPECT_EQ(bc3_alpha(60, 200, 2), (4 * 60 + 1 * 200 + 2) / 5);
    EXPECT_EQ(bc3_alpha(60, 200, 6), 0);
    EXPECT_EQ(bc3_alpha(60, 200, 7), 255);
}

TEST(BlockCompression, APictureThatIsNotWholeBlocksDropsTheTexelsOutsideIt) {
    // Four blocks, two to a row with four blocks' room between rows: red, green / blue, white.
    std::vector<uint8_t> blocks(2 * 32);
    const std::array<uint16_t, 4> colours = {0xF800, 0x07E0, 0x001F, 0xFFFF};
    for (size_t i = 0; i < colours.size(); ++i) {
        const auto block = colour_block(colours[i], colours[i], 0);
        // The second row of blocks starts at byte 32 although the first fills only 16, so a
        // decoder that took the rows as packed would read zeros for it.
        std::ranges::copy(block, blocks.begin() + static_cast<ptrdiff_t>((i / 2) * 32 + (i % 2) * 8));
    }
    // 6 texels need two blocks each way, which hold 8 by 8; the last two columns and rows are left
    // out of the image.
    const Image image = decode_blocks(BlockFormat::bc1, blocks.data(), 32, 6, 6);
    ASSERT_EQ(image.width, 6u);
    ASSERT_EQ(image.height, 6u);
    ASSERT_EQ(image.pixels.size(), 6u * 6 * 4);
    // The last texel of the first block, then one from each of the others, so a block put in the
    // wrong place shows.
    EXPECT_EQ(at(image, 3, 3), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(at(image, 5, 0), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(at(image, 0, 5), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(at(image, 5, 5), (Rgba{255, 255, 255, 255}));
}

}  // namespace
}  // namespace eng
