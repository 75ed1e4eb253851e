// Textures: their formats, their description, and the object that a device hands out.
#pragma once

#include <cstdint>
#include <memory>

namespace eng {

enum class TextureFormat : uint8_t {
    rgba8,
    r8,
    r16f,
    rg16f,
    rgba16f,
    r11g11b10f,
    r32f,
    bc1,  // the block formats cannot be render targets
    bc2,
    bc3,
    d24s8,
    d32f,
};

enum class TextureKind : uint8_t { plain, array, cube };

// Sizes and counts below 2 read as 1.
struct TextureDesc {
    TextureKind kind = TextureKind::plain;
    TextureFormat format = TextureFormat::rgba8;
    int width = 1;
    int height = 1;
    int layers = 1;  // a cube always has six
    int mips = 1;
    int samples = 1;
    bool render_target = false;  // a colour or a depth target, by its format
    bool dynamic = false;        // Device::update_texture may rewrite it; for plain textures of one mip
};

// The contents of one mip of one layer.
struct SubresourceData {
    const void* pixels = nullptr;
    uint32_t row_pitch = 0;  // bytes from row to row (of 4x4 blocks, in a block format); 0 when tightly packed
};

constexpr bool is_depth_format(TextureFormat format) {
    return format == TextureFormat::d24s8 || format == TextureFormat::d32f;
}

constexpr bool is_block_format(TextureFormat format) {
    return format == TextureFormat::bc1 || format == TextureFormat::bc2 || format == TextureFormat::bc3;
}

// Bytes of one texel of an uncompressed format.
uint32_t texel_bytes(TextureFormat format);

// Bytes of one tightly packed row, which in a block format is a row of blocks.
uint32_t row_bytes(TextureFormat format, int width);

// The number of such rows.
uint32_t row_count(TextureFormat format, int height);

// Copies rows of `row_size` bytes to where they lie another distance apart.
void copy_rows(void* destination, size_t destination_pitch, const SubresourceData& source, size_t row_size,
               size_t rows);

// The memory that a texture takes, with all its mips, layers and samples.
uint64_t texture_bytes(const TextureDesc& desc);

// The description with every size and count at least 1, and six layers for a cube.
TextureDesc normalised(TextureDesc desc);

class Texture : public std::enable_shared_from_this<Texture> {
public:
    explicit Texture(const TextureDesc& description) { describe(description); }
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    virtual ~Texture() = default;

    // The ImTextureID that draws this texture; 0 when it cannot be drawn, as the window's back buffer.
    virtual uint64_t ui_handle() = 0;

    int width() const { return desc.width; }
    int height() const { return desc.height; }

    // For the back ends, whose window textures follow the window's size.
    void describe(const TextureDesc& description);

    TextureDesc desc;  // normalised
    uint64_t bytes = 0;
};

}  // namespace eng
