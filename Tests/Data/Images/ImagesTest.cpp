// Decoding pictures, their colour keys, and preparing them as textures.
#include <gtest/gtest.h>

#include <algorithm>

#include "Data/Images/Dds.h"
#include "Data/Images/Decode.h"
#include "Data/Images/TextureData.h"
#include "Engine/Core/Files.h"
#include "Tools/SampleData/Kit/Encoders.h"

namespace qv {
namespace {

using sample::DdsFormat;

// Every channel changes differently, so that a swap or a flip shows.
eng::Image ramp(uint32_t width, uint32_t height, bool with_alpha) {
    // The formulas below hold a byte only while x stays at 28 or less and y at 20 or less: at x =
    // 28 the alpha is 255 - 252 = 3, and a larger x would wrap. The 18 by 12 picture reaches alpha
    // 102 and green 118.
    eng::Image image = eng::Image::blank(width, height);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t channels[] = {20 + 4 * x, 250 - 12 * y, 90, with_alpha ? 255 - 9 * x : 255};
            std::ranges::copy(channels, image.at(x, y));
        }
    }
    return image;
}

// Gives one row with a pixel for each alpha, in order. The colours stay as blank() left them, so
// whatever differs between two results comes from the alphas.
eng::Image with_alphas(const std::vector<uint8_t>& alphas) {
    eng::Image image = eng::Image::blank(static_cast<uint32_t>(alphas.size()), 1);
    for (uint32_t x = 0; x < image.width; ++x) {
        image.at(x, 0)[3] = alphas[x];
    }
    return image;
}

// Writes the 18 header bytes of a TGA picture 2 pixels wide and 1 high, then the palette, then the
// pixels. The palette length goes into a single byte as a count of 3-byte entries, so a palette
// may hold 255 entries at most. No palette gives 0 for both the colour map flag and the count.
Bytes tga(uint8_t type, uint8_t bits, uint8_t descriptor, const Bytes& pixels, const Bytes& palette = {}) {
    ByteWriter out;
    out.bytes(Bytes{0, !palette.empty(), type, 0, 0, static_cast<uint8_t>(palette.size() / 3), 0, 24});
    out.bytes(Bytes{0, 0, 0, 0, 2, 0, 1, 0, bits, descriptor});
    out.bytes(palette);
    out.bytes(pixels);
    return out.take();
}

// Round trip: a known picture is encoded, decoded and compared byte by byte. The width of 18 is no
// multiple of 4, so the block formats have to drop the columns by which their last blocks overhang
// the picture.
TEST(Decode, EveryFormatGivesBackItsPicture) {
    const eng::Image opaque = ramp(18, 12, false);
    const eng::Image see_through = ramp(18, 12, true);
    const struct {
        const char* name;
        const eng::Image& picture;
        Bytes file;
        // Largest difference allowed for a channel. It is 0 where the format keeps bytes exactly;
        // JPEG and the block formats lose some detail and get 12 and 14.
        int tolerance;
    } cases[] = {
        {"png", see_through, eng::encode_png(see_through), 0},
        {"tga", see_through, sample::encode_tga(see_through), 0},
        {"bmp", opaque, sample::encode_bmp(opaque), 0},
        {"jpeg", opaque, sample::encode_jpeg(opaque), 12},
        {"dds", see_through, sample::encode_dds(see_through, DdsFormat::rgba8), 0},
        {"bc1", opaque, sample::encode_dds(opaque, DdsFormat::bc1), 14},
        {"bc3", see_through, sample::encode_dds(see_through, DdsFormat::bc3), 14},
    };
    for (const auto& [name, picture, file, tolerance] : cases) {
        eng::Image decoded;
        std::string error;
        ASSERT_TRUE(decode_image(file, decoded, error)) << name << ": " << error;
        ASSERT_EQ(decoded.width, picture.width) << name;
        // Must hold before the loop below, which indexes both pixel arrays with the same number.
        ASSERT_EQ(decoded.pixels.size(), picture.pixels.size()) << name;
        for (size_t index = 0; index < picture.pixels.size(); ++index) {
            ASSERT_NEAR(decoded.pixels[index], picture.pixels[index], tolerance) << name << " at " << index;
        }
    }
}

TEST(Decode, TheKindsOfTgaAndMaskedDds) {
    DdsHeader header = {.height = 1, .width = 2, .format_flags = DdsHeader::has_rgb, .bits_per_pixel = 16};
    // Red 5 bits, green 6, blue 5 and no alpha mask; without one the pixels are expected to come
    // back opaque.
    header.masks = {0xF800, 0x07E0, 0x001F, 0};
    ByteWriter dds;
    dds.write(header);
    // Two little-endian pixels: 0xF800 fills the red mask and 0x001F the blue one.
    dds.bytes(Bytes{0x00, 0xF8, 0x1F, 0x00});

    // TGA stores blue first, so the bytes 0, 0, 255 are red. Descriptor 0x10 stores the row from
    // right to left, hence the swapped pixels in that row of the table. In 16 bits red is 0x7C00.
    // The palette case holds blue, then red, and its indices 1, 0 turn them round. The byte 0xFF
    // starts a run of 128 pixels, of which the picture takes 2.
    const Bytes red_then_blue = {255, 0, 0, 255, 0, 0, 255, 255};
    const std::pair<Bytes, Bytes> cases[] = {
        {dds.take(), red_then_blue},
        {tga(2, 24, 0, {0, 0, 255, 255, 0, 0}), red_then_blue},
        {tga(2, 24, 0x10, {255, 0, 0, 0, 0, 255}), red_then_blue},
        {tga(2, 16, 0, {0x00, 0x7C, 0x1F, 0x00}), red_then_blue},
        {tga(1, 8, 0, {1, 0}, {255, 0, 0, 0, 0, 255}), red_then_blue},
        {tga(11, 8, 0, {0xFF, 7}), {7, 7, 7, 255, 7, 7, 7, 255}},  // a run that is longer than the picture
    };
    for (const auto& [file, pixels] : cases) {
        eng::Image decoded;
        EXPECT_TRUE(decode_image(file, decoded));
        EXPECT_EQ(decoded.pixels, pixels);
    }
}

// The stored DDS file and the pixels expected from it lie side by side in the folder that
// PREMULTIPLIED names.
Bytes premultiplied_file(const std::string& name) {
    return eng::read_file(eng::path_from_utf8(PREMULTIPLIED) / name).value();
}

// Colours that were multiplied by their alpha come back divided, so that every reader gets straight alpha.
TEST(Decode, PremultipliedBlocksComeBackStraight) {
    // ImageMagick's DXT5 of a picture whose colours it had multiplied by their alpha, marked DXT4; beside it, what
    // ImageMagick decodes the DXT5 file to, divided by alpha again.
    const Bytes dxt4 = premultiplied_file("dxt4.dds");
    const Bytes straight = premultiplied_file("dxt4.rgba");
    eng::Image image;
    std::string error;
    ASSERT_TRUE(decode_image(dxt4, image, error)) << error;
    ASSERT_EQ(image.pixels.size(), straight.size());
    // Our 5 and 6 bits widen by integer division and our alphas mix by other rounding, at most one from ImageMagick's,
    // which a small alpha magnifies.
    for (size_t at = 0; at < straight.size(); at += eng::Image::bytes_per_pixel) {
        // The allowance for colours depends on this alpha. Dividing by it turns one step of a
        // multiplied colour into 255 / alpha steps: at alpha 8 the limit is 1 + 31 = 32, at alpha
        // 255 it is 2. At alpha 0 there is no colour to recover and the division would be by zero,
        // so just the alpha is compared.
        const int alpha = straight[at + 3];
        ASSERT_LE(std::abs(image.pixels[at + 3] - alpha), 1) << at;
        for (size_t channel = 0; channel < 3 && alpha > 0; ++channel) {
            EXPECT_LE(std::abs(image.pixels[at + channel] - straight[at + channel]), 1 + 255 / alpha) << at + channel;
        }
    }

    // A DXT2 block: alpha 8 of 15 everywhere, and one colour, red 16 of 31 and green 16 of 63.
    Bytes dxt2 = sample::encode_dds(ramp(4, 4, true), DdsFormat::bc3);
    // Bytes 84 to 87 of a DDS file hold the format's four letters. The encoder supplies a valid
    // header and level layout, and the new letters declare the colours multiplied by alpha.
    std::ranges::copy(std::string_view("DXT2"), dxt2.begin() + 84);
    // The first 8 bytes give every pixel alpha 8 of 15, which is 8 * 17 = 136. Then come two equal
    // colours, 0x8200 in little-endian order, and zero indices that choose the first of them.
    const Bytes block = {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x00, 0x82, 0x00, 0x82, 0, 0, 0, 0};
    // Overwrites the blocks of the smaller levels too. Levels of 4, 2 and 1 pixels take one
    // 16-byte block each, so the steps end exactly at the end of the file.
    for (size_t at = sizeof(DdsHeader); at < dxt2.size(); at += block.size()) {
        std::ranges::copy(block, dxt2.begin() + static_cast<ptrdiff_t>(at));
    }
    TextureData texture;
    ASSERT_TRUE(decode_texture_data(dxt2, texture, true, error)) << error;
    // The colours have to be divided by alpha, so the blocks cannot be passed on as they are and
    // the texture comes out as plain pixels.
    EXPECT_EQ(texture.format, PixelFormat::rgba8);
    EXPECT_EQ(texture.levels.size(), 3u);
    // Red 16 of 31 widens to 131, and 131 * 255 / 136 rounds to 246. Green 16 of 63 widens to 64,
    // and 64 * 255 / 136 is 120.
    EXPECT_EQ(Bytes(texture.levels[0].begin(), texture.levels[0].begin() + 4), (Bytes{246, 120, 0, 136}));
    EXPECT_TRUE(texture.alpha_blend);
}

TEST(Decode, TruncatedAndOversizedFilesAreRefused) {
    const eng::Image picture = ramp(4, 4, true);
    const auto refused = [](ByteView file) {
        eng::Image decoded;
        std::string error;
        // Refusal counts only together with a message, so a decoder that fails silently does not
        // satisfy the checks below.
        return !decode_image(file, decoded, error) && !error.empty();
    };
    Bytes blocks = sample::encode_dds(picture, DdsFormat::bc3);
    // A file without its smaller levels still decodes, since the picture needs the largest one
    // alone. With the rest cut off, losing any further byte damages that level.
    blocks.resize(sizeof(DdsHeader) + 16);  // the largest level alone
    for (const Bytes& file : {sample::encode_tga(picture), sample::encode_dds(picture, DdsFormat::rgba8), blocks}) {
        EXPECT_FALSE(refused(file));
        // Tries each shorter length, from the empty file to one byte less than the whole.
        for (size_t size = 0; size < file.size(); ++size) {
            EXPECT_TRUE(refused(Bytes(file.data(), file.data() + size))) << size;
        }
    }
    Bytes huge = tga(10, 24, 0, {0xFF, 1, 2, 3});
    // These are the high bytes of width and height, which become 0x3F02 and 0x3F01, or 16130 by
    // 16129 pixels. The file holds one run of 128 pixels for more than 260 million.
    huge[13] = huge[15] = 0x3F;
    EXPECT_TRUE(refused(huge));
    // Twenty bytes end inside the PNG header chunk, just after the width: 8 of signature, 8 of
    // chunk length and type, 4 of width.
    EXPECT_TRUE(refused(std::span<const uint8_t>(eng::encode_png(picture)).first(20)));

    // A chunk that claims gigabytes is refused before any decoder sets room aside for it.
    Bytes png = eng::encode_png(picture);
    // 8 bytes of signature and 25 of the header chunk: length 4, type 4, data 13, checksum 4.
    constexpr size_t first_chunk_after_header = 33;
    ASSERT_EQ(eng::text_of(ByteView(png).subspan(first_chunk_after_header + 4, 4)), "IDAT");
    // The chunk length is big-endian, so this is its highest byte. It now claims at least
    // 0x7F000000 bytes, still below the 2^31 - 1 that PNG permits; the refusal must come from
    // comparing it with the file's size.
    png[first_chunk_after_header] = 0x7F;
    eng::Image decoded;
    std::string error;
    EXPECT_FALSE(decode_image(png, decoded, error));
    EXPECT_EQ(error, "the picture cannot be decoded: a PNG chunk runs past the end of the file");
}

TEST(TextureData, MipsAverageDownToOnePixel) {
    const TextureData texture = make_texture_data(ramp(5, 2, false), true);
    ASSERT_EQ(texture.levels.size(), 3u);
    // Each pixel averages a 2 by 2 square: red 20 and 24 give 22, 28 and 32 give 30, green 250 and
    // 238 give 244. Half of 5 rounds down to 2, so the fifth column, red 36, has no part in it.
    EXPECT_EQ(texture.levels[1], (Bytes{22, 244, 90, 255, 30, 244, 90, 255}));
    EXPECT_EQ(texture.levels[2], (Bytes{26, 244, 90, 255}));
    EXPECT_EQ(make_texture_data(ramp(5, 2, false), false).levels.size(), 1u);
}

TEST(TextureData, BlocksStayCompressedWhenTheyFillThePicture) {
    TextureData texture;
    std::string error;
    ASSERT_TRUE(decode_texture_data(sample::encode_dds(ramp(16, 8, true), DdsFormat::bc3), texture, true, error));
    EXPECT_EQ(texture.format, PixelFormat::bc3);
    ASSERT_EQ(texture.levels.size(), 5u);
    // 16 pixels are 4 blocks of 16 bytes. The last level, a single pixel, still takes one whole
    // block.
    EXPECT_EQ(texture.row_pitch(0), 64u);
    EXPECT_EQ(texture.levels[4].size(), 16u);
    EXPECT_TRUE(texture.alpha_blend);

    // A width of 6 does not fill its second block, so the picture is unpacked to plain pixels.
    ASSERT_TRUE(decode_texture_data(sample::encode_dds(ramp(6, 8, false), DdsFormat::bc1), texture, true, error));
    EXPECT_EQ(texture.format, PixelFormat::rgba8);
}

// The choice depends on how many pixels are partly clear, not merely on whether there are some: 60
// and 160 among eight pixels, five of them fully clear, still give the alpha test, while the same
// two among four give blending. A fully clear picture has a mark of its own.
TEST(TextureData, AlphaChoosesTheDrawPass) {
    const std::pair<Bytes, std::string> cases[] = {
        {{255, 255, 250}, ""},        {{255, 255, 180}, ""},          {{0, 0, 0}, "transparent"},
        {{0, 0, 0, 255}, "test"},     {{0, 0, 90, 255, 255}, "test"}, {{0, 0, 0, 0, 0, 60, 160, 255}, "test"},
        {{0, 60, 160, 255}, "blend"}, {{100, 100, 100}, "blend"},     {{0, 5, 10}, "blend"},
    };
    for (const auto& [alphas, pass] : cases) {
        const TextureData texture = make_texture_data(with_alphas(alphas), false);
        // Joining the names also shows that no two flags are set together: "testblend" would match
        // no row.
        EXPECT_EQ(std::string(texture.transparent ? "transparent" : "") + (texture.alpha_test ? "test" : "") +
                      (texture.alpha_blend ? "blend" : ""),
                  pass)
            << testing::PrintToString(alphas);
    }
}

TEST(ColourKey, FromTheEdgesItSparesWhatIsEnclosed) {
    // Blue, with a grey ring round its middle pixel.
    eng::Image image = eng::Image::blank(5, 5);
    for (uint32_t y = 0; y < 5; ++y) {
        for (uint32_t x = 0; x < 5; ++x) {
            // True for the eight pixels around the middle one: x and y from 1 to 3, without (2,
            // 2). The blue is 12 away from the key 0, 0, 255 in red and in blue, exactly the
            // tolerance used below.
            const bool ring = x % 4 != 0 && y % 4 != 0 && !(x == 2 && y == 2);
            std::ranges::copy(ring ? Bytes{80, 80, 80, 255} : Bytes{12, 0, 243, 255}, image.at(x, y));
        }
    }
    // Reads the picture as it is at the time of the call, so the same helper serves after each
    // change.
    const auto pixel = [&](uint32_t x, uint32_t y) { return Bytes(image.at(x, y), image.at(x, y) + 4); };
    image.colour_key_from_edges(0, 0, 255, 12);
    EXPECT_EQ(pixel(0, 0), (Bytes{0, 0, 0, 0}));
    // A cleared pixel takes the colour of a grey pixel that shares a side with it, here (3, 2).
    // The corner (0, 0) meets the ring only diagonally and turns black.
    EXPECT_EQ(pixel(4, 2), (Bytes{80, 80, 80, 0}));
    EXPECT_EQ(pixel(2, 2), (Bytes{12, 0, 243, 255}));
    // The narrower tolerance has to come first: once 12 has cleared the pixel, 11 could no longer
    // show that it spares it.
    image.colour_key(0, 0, 255, 11);
    EXPECT_EQ(pixel(2, 2)[3], 255);
    image.colour_key(0, 0, 255, 12);
    // Unlike the key from the edges, this one reaches enclosed pixels, and it clears the alpha but
    // keeps the colour, though grey lies all around.
    EXPECT_EQ(pixel(2, 2), (Bytes{12, 0, 243, 0}));
}

}  // namespace
}  // namespace qv
