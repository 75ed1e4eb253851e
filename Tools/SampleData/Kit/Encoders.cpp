// Writers of TGA, BMP, JPEG and DDS files.
#include "Tools/SampleData/Kit/Encoders.h"

#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cstring>

#define STB_DXT_IMPLEMENTATION
#include <stb_dxt.h>

#include "Data/Images/Dds.h"

namespace sample {
namespace {

constexpr int rgba_channels = 4;
constexpr uint32_t block_side = 4;

// Matches the callback that stb_image_write expects: `writer` is the context pointer handed over
// with it. The library may deliver a file in several pieces, so each call appends to the same
// ByteWriter.
void append_to_writer(void* writer, void* data, int size) {
    static_cast<qv::ByteWriter*>(writer)->bytes({static_cast<const uint8_t*>(data), static_cast<size_t>(size)});
}

// Cuts one mip level into blocks of 4 x 4 pixels, going along each row of blocks from the top, and
// appends each block as soon as it is packed.
void write_compressed_level(qv::ByteWriter& out, const qv::TextureData& source, size_t level, DdsFormat format) {
    const bool with_alpha = format == DdsFormat::bc3;
    const uint32_t width = source.level_width(level);
    const uint32_t height = source.level_height(level);
    for (uint32_t top = 0; top < height; top += block_side) {
        for (uint32_t left = 0; left < width; left += block_side) {
            std::array<uint8_t, block_side * block_side * rgba_channels> pixels;
            for (uint32_t index = 0; index < block_side * block_side; ++index) {
                // Blocks that reach past the right or bottom edge repeat the last column or row.
                // In a level 2 pixels wide, index 3 gives min(0 + 3, 1) = 1. Without this, the
                // smallest levels would read outside their pixels.
                const size_t x = std::min(left + index % block_side, width - 1);
                const size_t y = std::min(top + index / block_side, height - 1);
                std::copy_n(&source.levels[level][(y * width + x) * rgba_channels], rgba_channels,
                            &pixels[index * rgba_channels]);
                // stb_dxt compares whole 32-bit pixels to recognise a block of a single colour, so
                // leftover alpha values could hide one in the opaque format.
                if (!with_alpha) pixels[index * rgba_channels + 3] = 255;
            }
            std::array<uint8_t, 16> block;
            stb_compress_dxt_block(block.data(), pixels.data(), with_alpha, STB_DXT_NORMAL);
            // BC3 puts 8 bytes of alpha before 8 bytes of colour, while BC1 has the colour part
            // only: 8 bytes for 16 pixels, or 4 bits each.
            out.bytes(std::span(block).first(with_alpha ? 16 : 8));
        }
    }
}

}  // namespace

qv::Bytes encode_tga(const eng::Image& image) {
    qv::ByteWriter out;
    stbi_write_tga_to_func(append_to_writer, &out, static_cast<int>(image.width), static_cast<int>(image.height),
                           rgba_channels, image.pixels.data());
    return out.take();
}

qv::Bytes encode_bmp(const eng::Image& image) {
    qv::Bytes colours;
    colours.reserve(image.pixels.size());
    // Copies three bytes of every four, so two pixels shrink from 8 bytes to 6. The step relies on
    // the pixel data being a whole number of RGBA groups; otherwise the iterator would run past
    // the end.
    for (auto pixel = image.pixels.begin(); pixel != image.pixels.end(); pixel += rgba_channels) {
        colours.insert(colours.end(), pixel, pixel + 3);
    }
    qv::ByteWriter out;
    stbi_write_bmp_to_func(append_to_writer, &out, static_cast<int>(image.width), static_cast<int>(image.height), 3,
                           colours.data());
    return out.take();
}

qv::Bytes encode_jpeg(const eng::Image& image, int quality) {
    qv::ByteWriter out;
    // The JPEG writer accepts four channels and ignores the last, so no stripped copy is needed as
    // it is for BMP.
    stbi_write_jpg_to_func(append_to_writer, &out, static_cast<int>(image.width), static_cast<int>(image.height),
                           rgba_channels, image.pixels.data(), quality);
    return out.take();
}

qv::Bytes encode_dds(const eng::Image& image, DdsFormat format) {
    const bool compressed = format != DdsFormat::rgba8;
    const qv::TextureData source = qv::make_texture_data(image, compressed);

    qv::DdsHeader header;
    header.width = image.width;
    header.height = image.height;
    // Taken from the same list of levels that the loop below writes, so that the header and the
    // block data agree for the compressed formats.
    header.mip_count = static_cast<uint32_t>(source.levels.size());
    if (compressed) {
        header.format_flags = qv::DdsHeader::has_four_cc;
        header.four_cc = qv::four_cc(format == DdsFormat::bc1 ? "DXT1" : "DXT5");
    } else {
        header.format_flags = qv::DdsHeader::has_rgb | qv::DdsHeader::has_alpha;
        header.bits_per_pixel = 32;
        // The masks apply to a little-endian 32-bit value. Bytes 11 22 33 44 in memory read as
        // 0x44332211, and the first mask picks 0x11, the red byte, so the pixels can be written
        // without reordering.
        header.masks = {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000};
    }

    qv::ByteWriter out;
    out.write(header);
    if (!compressed) out.bytes(image.pixels);
    // With rgba8 the condition is false from the start, and the image's own pixels are the whole
    // payload.
    for (size_t level = 0; compressed && level < source.levels.size(); ++level) {
        write_compressed_level(out, source, level, format);
    }
    return out.take();
}

}  // namespace sample
