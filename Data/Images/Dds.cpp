// Reading DDS files.
#include "Data/Images/Dds.h"

#include <algorithm>
#include <optional>

#include "Data/Images/Failure.h"
#include "Engine/Core/BlockCompression.h"

namespace qv {
namespace {

// Turns a DDS file into TextureData. read_dds reads the header, bounds the claimed size and resets
// the texture; a four-character code then leads to read_compressed, which keeps the blocks level
// by level, and anything else to read_masked, which spreads bit-masked pixels into one RGBA8
// level. Premultiplied block pictures are expanded and leave as RGBA8 too. Both paths ask the
// reader whether the bytes are there before they set memory aside for them.
constexpr size_t alpha = 3;
constexpr const char* cut_short = "the DDS file is cut short";

// The bits under the mask, stretched to 0..255.
uint8_t channel_of(uint32_t value, uint32_t mask) {
    // Dividing by the mask itself saves shifting the field down: under 0x7C00 a field of 16 is
    // 16384, and (16384 * 255 + 15872) / 31744 gives 132. A mask in the highest byte needs the
    // 64-bit product.
    return mask == 0 ? 0 : static_cast<uint8_t>((uint64_t{value & mask} * 255 + mask / 2) / mask);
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

// Whatever is neither bc1 nor bc2 falls through to bc3, so this must not be asked about rgba8.
eng::BlockFormat block_format_of(PixelFormat format) {
    if (format == PixelFormat::bc1) return eng::BlockFormat::bc1;
    if (format == PixelFormat::bc2) return eng::BlockFormat::bc2;
    return eng::BlockFormat::bc3;
}

eng::Image expand_level(const TextureData& texture, size_t level) {
    return eng::decode_blocks(block_format_of(texture.format), texture.levels[level].data(), texture.row_pitch(level),
                              texture.level_width(level), texture.level_height(level));
}

// DXT2 and DXT4 are DXT3 and DXT5 whose colours were multiplied by their alpha, which no blending of ours undoes: such
// a picture is expanded, and each colour divided by its alpha again.
bool is_premultiplied(uint32_t code) {
    return code == four_cc("DXT2") || code == four_cc("DXT4");
}

void divide_by_alpha(Bytes& pixels) {
    for (size_t at = 0; at + eng::Image::bytes_per_pixel <= pixels.size(); at += eng::Image::bytes_per_pixel) {
        const unsigned opacity = pixels[at + alpha];
        for (size_t channel = 0; channel < alpha; ++channel) {
            // Half the alpha is added to round: colour 64 at alpha 128 becomes (16320 + 64) / 128
            // = 128. Alpha 0 gives black instead of a division by zero, and a colour above its
            // alpha would pass 255, hence the cap below.
            const unsigned colour = opacity == 0 ? 0 : (pixels[at + channel] * 255u + opacity / 2) / opacity;
            pixels[at + channel] = static_cast<uint8_t>(std::min(colour, 255u));
        }
    }
}

void expand_premultiplied(TextureData& texture) {
    std::vector<Bytes> levels;
    for (size_t level = 0; level < texture.levels.size(); ++level) {
        levels.push_back(expand_level(texture, level).pixels);
        divide_by_alpha(levels.back());
    }
    // Changed only after the loop, because expand_level takes its block decoder and sizes from the
    // old format and levels.
    texture.format = PixelFormat::rgba8;
    texture.levels = std::move(levels);
}

bool read_compressed(ByteReader& reader, const DdsHeader& header, bool mips, TextureData& texture, std::string& error) {
    const std::optional<PixelFormat> format = block_format(header.four_cc);
    if (!format) return fail_with(error, "the DDS file's compression is not supported");
    texture.format = *format;

    // A longest side of 256 has bit width 9, one for each level from 256 down to 1. A claimed
    // count of 0 becomes 1, and one beyond the chain is cut to it.
    const auto full_chain = static_cast<uint32_t>(std::bit_width(std::max(header.width, header.height)));
    const bool has_mips = mips && (header.flags & DdsHeader::has_mip_count);
    const uint32_t level_count = has_mips ? std::clamp(header.mip_count, 1u, full_chain) : 1;
    // level_size depends on the format set above. The first level that is not whole ends the loop
    // and those before it are kept, so only a missing largest level is a failure.
    for (uint32_t level = 0; level < level_count && reader.holds(texture.level_size(level), 1); ++level) {
        const ByteView blocks = reader.bytes(texture.level_size(level));
        texture.levels.emplace_back(blocks.begin(), blocks.end());
    }
    if (texture.levels.empty()) return fail_with(error, cut_short);
    if (is_premultiplied(header.four_cc)) expand_premultiplied(texture);
    return true;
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
    // channel_of gives 0 for an empty mask, which would make a picture without alpha invisible;
    // such pixels get 255 after the masks are applied.
    const bool opaque = !(header.format_flags & (DdsHeader::has_alpha | DdsHeader::has_only_alpha)) || !masks[alpha];
    Bytes& pixels = texture.levels.emplace_back(texture.level_size(0));
    for (size_t index = 0; index < pixel_count; ++index) {
        uint32_t value = 0;
        std::memcpy(&value, reader.bytes(pixel_bytes).data(), pixel_bytes);
        uint8_t* pixel = &pixels[index * eng::Image::bytes_per_pixel];
        std::ranges::transform(masks, pixel, [value](uint32_t mask) { return channel_of(value, mask); });
        if (opaque) pixel[alpha] = 255;
    }
    return true;
}

}  // namespace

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

// Needs a texture with at least one level, as read_dds leaves it when it succeeds.
eng::Image expand_top_level(const TextureData& texture) {
    if (texture.format == PixelFormat::rgba8) return {texture.width, texture.height, texture.levels.front()};
    return expand_level(texture, 0);
}

}  // namespace qv
