// Reading DDS files, and unpacking their blocks of 4 x 4 pixels:
//
//   BC1   u16 colour | u16 colour | 16 x 2-bit choice
//   BC2   16 x 4-bit alpha | a BC1 block
//   BC3   u8 alpha | u8 alpha | 16 x 3-bit choice | a BC1 block
#include "Data/Images/Dds.h"

#include <algorithm>
#include <optional>

#include "Data/Images/Failure.h"

namespace qv {
namespace {

using Pixel = std::array<uint8_t, 4>;

constexpr uint32_t block_side = 4;
constexpr size_t alpha = 3;
constexpr const char* cut_short = "the DDS file is cut short";

using Block = std::array<Pixel, block_side * block_side>;

// The bits under the mask, stretched to 0..255.
uint8_t channel_of(uint32_t value, uint32_t mask) {
    return mask == 0 ? 0 : static_cast<uint8_t>((uint64_t{value & mask} * 255 + mask / 2) / mask);
}

Pixel from_565(uint16_t colour) {
    return {channel_of(colour, 0xF800), channel_of(colour, 0x07E0), channel_of(colour, 0x001F), 255};
}

uint8_t between(int first, int second, int step, int steps) {
    return static_cast<uint8_t>((first * (steps - step) + second * step) / steps);
}

Block read_block(ByteReader& reader, PixelFormat format) {
    const uint64_t alpha_bits = format == PixelFormat::bc1 ? 0 : reader.read<uint64_t>();
    const uint16_t first = reader.u16();
    const uint16_t second = reader.u16();
    const uint32_t choices = reader.u32();
    const auto colours = dds_colour_palette(first, second, format == PixelFormat::bc1);
    const auto alphas = dds_alpha_palette(static_cast<uint8_t>(alpha_bits), static_cast<uint8_t>(alpha_bits >> 8));
    Block block;
    for (size_t index = 0; index < block.size(); ++index) {
        Pixel& pixel = block[index];
        pixel = colours[choices >> (2 * index) & 3];
        if (format == PixelFormat::bc2) pixel[alpha] = static_cast<uint8_t>((alpha_bits >> (4 * index) & 15) * 17);
        if (format == PixelFormat::bc3) pixel[alpha] = alphas[alpha_bits >> (16 + 3 * index) & 7];
    }
    return block;
}

std::optional<PixelFormat> block_format(uint32_t code) {
    switch (code) {
        case four_cc("DXT1"): return PixelFormat::bc1;
        case four_cc("DXT2"):
        case four_cc("DXT3"): return PixelFormat::bc2;
        case four_cc("DXT4"):
        case four_cc("DXT5"): return PixelFormat::bc3;
        default: return std::nullopt;
    }
}

bool read_compressed(ByteReader& reader, const DdsHeader& header, bool mips, TextureData& texture, std::string& error) {
    const std::optional<PixelFormat> format = block_format(header.four_cc);
    if (!format) return fail_with(error, "the DDS file's compression is not supported");
    texture.format = *format;

    const auto full_chain = static_cast<uint32_t>(std::bit_width(std::max(header.width, header.height)));
    const bool has_mips = mips && (header.flags & DdsHeader::has_mip_count);
    const uint32_t level_count = has_mips ? std::clamp(header.mip_count, 1u, full_chain) : 1;
    for (uint32_t level = 0; level < level_count && reader.holds(texture.level_size(level), 1); ++level) {
        const ByteView blocks = reader.bytes(texture.level_size(level));
        texture.levels.emplace_back(blocks.begin(), blocks.end());
    }
    return !texture.levels.empty() || fail_with(error, cut_short);
}

bool read_masked(ByteReader& reader, const DdsHeader& header, TextureData& texture, std::string& error) {
    const uint32_t pixel_bytes = header.bits_per_pixel / 8;
    const bool known =
        header.format_flags & (DdsHeader::has_rgb | DdsHeader::has_luminance | DdsHeader::has_only_alpha);
    if (!known || header.bits_per_pixel % 8 != 0 || pixel_bytes < 1 || pixel_bytes > sizeof(uint32_t)) {
        return fail_with(error, "the DDS file's pixel format is not supported");
    }
    const size_t pixel_count = size_t{header.width} * header.height;
    if (!reader.holds(pixel_count, pixel_bytes)) return fail_with(error, cut_short);

    std::array<uint32_t, 4> masks = header.masks;
    if (header.format_flags & DdsHeader::has_luminance) masks[1] = masks[2] = masks[0];
    const bool opaque = !(header.format_flags & (DdsHeader::has_alpha | DdsHeader::has_only_alpha)) || !masks[alpha];
    Bytes& pixels = texture.levels.emplace_back(texture.level_size(0));
    for (size_t index = 0; index < pixel_count; ++index) {
        uint32_t value = 0;
        std::memcpy(&value, reader.bytes(pixel_bytes).data(), pixel_bytes);
        uint8_t* pixel = &pixels[index * sizeof(Pixel)];
        std::ranges::transform(masks, pixel, [value](uint32_t mask) { return channel_of(value, mask); });
        if (opaque) pixel[alpha] = 255;
    }
    return true;
}

}  // namespace

std::array<Pixel, 4> dds_colour_palette(uint16_t first, uint16_t second, bool may_cut_out) {
    std::array<Pixel, 4> palette = {from_565(first), from_565(second)};
    const bool cut_out = may_cut_out && first <= second;
    for (size_t channel = 0; channel < sizeof(Pixel); ++channel) {
        palette[2][channel] = between(palette[0][channel], palette[1][channel], 1, cut_out ? 2 : 3);
        palette[3][channel] = cut_out ? 0 : between(palette[0][channel], palette[1][channel], 2, 3);
    }
    return palette;
}

std::array<uint8_t, 8> dds_alpha_palette(uint8_t first, uint8_t second) {
    std::array<uint8_t, 8> palette = {first, second, 0, 0, 0, 0, 0, 255};
    const int steps = first > second ? 7 : 5;
    for (int step = 1; step < steps; ++step) {
        palette[static_cast<size_t>(step) + 1] = between(first, second, step, steps);
    }
    return palette;
}

bool is_dds(ByteView file) {
    return ByteReader(file).u32() == DdsHeader().magic;
}

bool read_dds(ByteView file, TextureData& texture, bool mips, std::string& error) {
    ByteReader reader(file);
    const auto header = reader.read<DdsHeader>();
    if (!reader.ok()) return fail_with(error, cut_short);
    if (!check_picture_size(header.width, header.height, error)) return false;
    texture = {.width = header.width, .height = header.height};
    if (header.format_flags & DdsHeader::has_four_cc) return read_compressed(reader, header, mips, texture, error);
    return read_masked(reader, header, texture, error);
}

eng::Image expand_top_level(const TextureData& texture) {
    if (texture.format == PixelFormat::rgba8) return {texture.width, texture.height, texture.levels.front()};
    eng::Image image = eng::Image::blank(texture.width, texture.height);
    ByteReader reader(texture.levels.front());
    for (uint32_t top = 0; top < image.height; top += block_side) {
        for (uint32_t left = 0; left < image.width; left += block_side) {
            const Block block = read_block(reader, texture.format);
            const size_t row_bytes = std::min(block_side, image.width - left) * sizeof(Pixel);
            for (uint32_t row = 0; row < block_side && top + row < image.height; ++row) {
                std::memcpy(image.at(left, top + row), &block[row * block_side], row_bytes);
            }
        }
    }
    return image;
}

}  // namespace qv
