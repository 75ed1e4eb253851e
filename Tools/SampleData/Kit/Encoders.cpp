// Writers of TGA, BMP, JPEG and DDS files.
#include "Tools/SampleData/Kit/Encoders.h"

#include <stb_image_write.h>

#include <algorithm>
#include <array>

#include "Data/Images/Dds.h"

namespace sample {
namespace {

constexpr int rgba_channels = 4;
constexpr uint32_t block_side = 4;

using Rgb = std::array<int, 3>;
using Block = std::array<const uint8_t*, block_side * block_side>;

void append_to_writer(void* writer, void* data, int size) {
    static_cast<qv::ByteWriter*>(writer)->bytes({static_cast<const uint8_t*>(data), static_cast<size_t>(size)});
}

uint16_t pack_565(const Rgb& colour) {
    const auto scaled = [](int value, int top) { return (value * top + 127) / 255; };
    return static_cast<uint16_t>(scaled(colour[0], 31) << 11 | scaled(colour[1], 63) << 5 | scaled(colour[2], 31));
}

// The corners of the block's colour box, on the diagonal that its colours lie along.
std::array<Rgb, 2> colour_range(const Block& block) {
    Rgb low = {255, 255, 255};
    Rgb high = {0, 0, 0};
    size_t widest = 0;
    for (size_t channel = 0; channel < low.size(); ++channel) {
        for (const uint8_t* pixel : block) {
            low[channel] = std::min<int>(low[channel], pixel[channel]);
            high[channel] = std::max<int>(high[channel], pixel[channel]);
        }
        if (high[channel] - low[channel] > high[widest] - low[widest]) widest = channel;
    }
    for (size_t channel = 0; channel < low.size(); ++channel) {
        int covariance = 0;
        for (const uint8_t* pixel : block) {
            covariance +=
                (2 * pixel[channel] - low[channel] - high[channel]) * (2 * pixel[widest] - low[widest] - high[widest]);
        }
        if (covariance < 0) std::swap(low[channel], high[channel]);
    }
    return {high, low};
}

// The index of the palette entry with the least error.
template <class Palette, class ErrorOf>
uint64_t closest(const Palette& palette, ErrorOf error_of) {
    return static_cast<uint64_t>(std::ranges::min_element(palette, {}, error_of) - palette.begin());
}

void write_colour_block(qv::ByteWriter& out, const Block& block) {
    const std::array<Rgb, 2> range = colour_range(block);
    const uint16_t first = std::max(pack_565(range[0]), pack_565(range[1]));
    const uint16_t second = std::min(pack_565(range[0]), pack_565(range[1]));
    const auto palette = qv::dds_colour_palette(first, second, false);
    uint64_t choices = 0;
    for (size_t index = 0; index < block.size() && first != second; ++index) {
        const auto error_of = [pixel = block[index]](const auto& entry) {
            const Rgb apart = {entry[0] - pixel[0], entry[1] - pixel[1], entry[2] - pixel[2]};
            return apart[0] * apart[0] + apart[1] * apart[1] + apart[2] * apart[2];
        };
        choices |= closest(palette, error_of) << (2 * index);
    }
    out.u16(first);
    out.u16(second);
    out.u32(static_cast<uint32_t>(choices));
}

void write_alpha_block(qv::ByteWriter& out, const Block& block) {
    const auto [faintest, strongest] = std::ranges::minmax(block, {}, [](const uint8_t* pixel) { return pixel[3]; });
    const auto palette = qv::dds_alpha_palette(strongest[3], faintest[3]);
    uint64_t choices = 0;
    for (size_t index = 0; index < block.size(); ++index) {
        choices |= closest(palette, [&](uint8_t entry) { return std::abs(entry - block[index][3]); }) << (3 * index);
    }
    out.write<uint64_t>(choices << 16 | uint64_t{faintest[3]} << 8 | strongest[3]);
}

void write_compressed_level(qv::ByteWriter& out, const qv::TextureData& source, size_t level, DdsFormat format) {
    const uint32_t width = source.level_width(level);
    const uint32_t height = source.level_height(level);
    for (uint32_t top = 0; top < height; top += block_side) {
        for (uint32_t left = 0; left < width; left += block_side) {
            Block block;
            for (uint32_t index = 0; index < block.size(); ++index) {
                const size_t x = std::min(left + index % block_side, width - 1);
                const size_t y = std::min(top + index / block_side, height - 1);
                block[index] = &source.levels[level][(y * width + x) * rgba_channels];
            }
            if (format == DdsFormat::bc3) write_alpha_block(out, block);
            write_colour_block(out, block);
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
    header.mip_count = static_cast<uint32_t>(source.levels.size());
    if (compressed) {
        header.format_flags = qv::DdsHeader::has_four_cc;
        header.four_cc = qv::four_cc(format == DdsFormat::bc1 ? "DXT1" : "DXT5");
    } else {
        header.format_flags = qv::DdsHeader::has_rgb | qv::DdsHeader::has_alpha;
        header.bits_per_pixel = 32;
        header.masks = {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000};
    }

    qv::ByteWriter out;
    out.write(header);
    if (!compressed) out.bytes(image.pixels);
    for (size_t level = 0; compressed && level < source.levels.size(); ++level) {
        write_compressed_level(out, source, level, format);
    }
    return out.take();
}

}  // namespace sample
