// The sizes of texels, rows and whole textures.
#include "Engine/Gfx/Texture.h"

#include <algorithm>

namespace eng {
namespace {

constexpr int cube_faces = 6;
constexpr int block_side = 4;

// For block formats only; anything other than bc1 gives 16.
uint32_t block_bytes(TextureFormat format) {
    return format == TextureFormat::bc1 ? 8 : 16;
}

// A double because bc1 takes half a byte per texel: 8 bytes over 16 texels.
double stored_bytes_per_texel(TextureFormat format) {
    return is_block_format(format) ? block_bytes(format) / double{block_side * block_side} : texel_bytes(format);
}

}  // namespace

// The default covers the four-byte formats. Block formats land there too, where 4 means nothing,
// so check is_block_format first.
uint32_t texel_bytes(TextureFormat format) {
    switch (format) {
        case TextureFormat::r8: return 1;
        case TextureFormat::r16f: return 2;
        case TextureFormat::rgba16f: return 8;
        default: return 4;
    }
}

// Partial blocks count as whole ones: a bc3 row 10 texels wide is 3 blocks, or 48 bytes.
uint32_t row_bytes(TextureFormat format, int width) {
    const auto texels = static_cast<uint32_t>(std::max(1, width));
    return is_block_format(format) ? (texels + block_side - 1) / block_side * block_bytes(format)
                                   : texels * texel_bytes(format);
}

uint32_t row_count(TextureFormat format, int height) {
    const auto texels = static_cast<uint32_t>(std::max(1, height));
    return is_block_format(format) ? (texels + block_side - 1) / block_side : texels;
}

// Adds up the texels of all mips before scaling: 4x4 with 3 mips is 16 + 4 + 1 = 21 texels, or 84
// bytes in rgba8.
uint64_t texture_bytes(const TextureDesc& desc) {
    TextureDesc level = normalised(desc);
    double texels = 0;
    for (int mip = 0; mip < level.mips; ++mip) {
        texels += static_cast<double>(level.width) * level.height;
        level.width = std::max(1, level.width / 2);
        level.height = std::max(1, level.height / 2);
    }
    return static_cast<uint64_t>(texels * stored_bytes_per_texel(desc.format) * level.layers * level.samples);
}

void copy_rows(void* destination, size_t destination_pitch, const SubresourceData& source, size_t row_size,
               size_t rows) {
    const size_t source_pitch = source.row_pitch != 0 ? source.row_pitch : row_size;
    for (size_t row = 0; row < rows; ++row) {
        // Takes the smaller of the two sizes, so a source with a shorter pitch is not read into
        // its next row; the rest of the destination row stays untouched.
        std::copy_n(static_cast<const uint8_t*>(source.pixels) + row * source_pitch, std::min(row_size, source_pitch),
                    static_cast<uint8_t*>(destination) + row * destination_pitch);
    }
}

// Normalising twice changes nothing, so callers need not know whether it was done.
TextureDesc normalised(TextureDesc desc) {
    for (int* count : {&desc.width, &desc.height, &desc.layers, &desc.mips, &desc.samples}) {
        *count = std::max(1, *count);
    }
    if (desc.kind == TextureKind::cube) {
        desc.layers = cube_faces;
    }
    return desc;
}

void Texture::describe(const TextureDesc& description) {
    desc = normalised(description);
    bytes = texture_bytes(desc);
}

}  // namespace eng
