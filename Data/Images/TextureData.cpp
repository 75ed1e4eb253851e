// Mip chains, and the rule that chooses a texture's draw pass from its alpha.
#include "Data/Images/TextureData.h"

#include <algorithm>

#include "Data/Images/Dds.h"
#include "Data/Images/Decode.h"

namespace qv {
namespace {

constexpr uint32_t block_side = 4;
constexpr size_t pixel_bytes = eng::Image::bytes_per_pixel;

// Alpha this close to either end counts as that end: compression and painting both leave some noise there.
constexpr uint8_t faintest_visible = 16;
constexpr uint8_t weakest_opaque = 240;
constexpr uint8_t cut_out_below = 128;

uint32_t blocks_across(uint32_t pixels) {
    return (pixels + block_side - 1) / block_side;
}

// Blending is for pictures that are largely see-through, such as glass and glows: over half of what shows is partly
// transparent, and so is a good share of the whole picture. The soft outline of a leaf, a fence or a letter is a far
// smaller share of the picture, even where it is most of what shows, and stays a cut-out that writes depth and casts
// a shadow.
void set_alpha_flags(TextureData& texture, const eng::Image& image) {
    size_t pixels = 0, with_alpha = 0, visible = 0, opaque = 0, cut_out = 0;
    for (size_t offset = pixel_bytes - 1; offset < image.pixels.size(); offset += pixel_bytes) {
        const uint8_t alpha = image.pixels[offset];
        ++pixels;
        with_alpha += alpha > 0;
        visible += alpha >= faintest_visible;
        opaque += alpha >= weakest_opaque;
        cut_out += alpha < cut_out_below;
    }
    const size_t partly = visible - opaque;
    texture.transparent = with_alpha == 0;
    texture.alpha_blend = !texture.transparent && (visible == 0 || (2 * opaque < visible && 4 * partly > pixels));
    texture.alpha_test = !texture.transparent && !texture.alpha_blend && cut_out > 0;
}

Bytes next_level(const TextureData& texture) {
    const size_t level = texture.levels.size();
    const uint8_t* source = texture.levels.back().data();
    const size_t right = texture.level_width(level - 1) > 1 ? pixel_bytes : 0;
    const size_t pitch = texture.row_pitch(level - 1);
    const size_t below = texture.level_height(level - 1) > 1 ? pitch : 0;
    const size_t width = texture.level_width(level);

    Bytes halved(texture.level_size(level));
    uint8_t* target = halved.data();
    for (size_t y = 0; y < texture.level_height(level); ++y) {
        for (size_t x = 0; x < width; ++x) {
            const uint8_t* corner = source + 2 * (y * pitch + x * pixel_bytes);
            for (const uint8_t* channel = corner; channel < corner + pixel_bytes; ++channel) {
                *target++ =
                    static_cast<uint8_t>((*channel + channel[right] + channel[below] + channel[below + right] + 2) / 4);
            }
        }
    }
    return halved;
}

}  // namespace

uint32_t TextureData::level_width(size_t level) const {
    return std::max(1u, width >> level);
}

uint32_t TextureData::level_height(size_t level) const {
    return std::max(1u, height >> level);
}

uint32_t TextureData::row_pitch(size_t level) const {
    if (format == PixelFormat::rgba8) return level_width(level) * uint32_t{pixel_bytes};
    const uint32_t block_bytes = format == PixelFormat::bc1 ? 8 : 16;
    return blocks_across(level_width(level)) * block_bytes;
}

size_t TextureData::level_size(size_t level) const {
    const uint32_t rows = format == PixelFormat::rgba8 ? level_height(level) : blocks_across(level_height(level));
    return size_t{row_pitch(level)} * rows;
}

TextureData make_texture_data(const eng::Image& image, bool mips) {
    if (image.empty()) return {};
    TextureData texture = {.width = image.width, .height = image.height};
    texture.levels.push_back(image.pixels);
    const auto full_chain = static_cast<size_t>(std::bit_width(std::max(image.width, image.height)));
    while (mips && texture.levels.size() < full_chain) {
        texture.levels.push_back(next_level(texture));
    }
    set_alpha_flags(texture, image);
    return texture;
}

bool decode_texture_data(ByteView file, TextureData& texture, bool mips, std::string& error) {
    eng::Image image;
    if (is_dds(file)) {
        if (!read_dds(file, texture, mips, error)) return false;
        image = expand_top_level(texture);
        // Direct3D takes blocks only when they fill the largest level exactly.
        if (texture.format != PixelFormat::rgba8 && image.width % block_side == 0 && image.height % block_side == 0) {
            set_alpha_flags(texture, image);
            return true;
        }
    } else if (!decode_image(file, image, error)) {
        return false;
    }
    texture = make_texture_data(image, mips);
    return true;
}

}  // namespace qv
