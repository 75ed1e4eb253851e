// The DDS picture format: DXT1 to DXT5, and uncompressed pixels described by bit masks.
#pragma once

#include <array>

#include "Data/Images/TextureData.h"

namespace qv {

constexpr uint32_t four_cc(std::string_view code) {
    return static_cast<uint32_t>(code[0] | code[1] << 8 | code[2] << 16 | code[3] << 24);
}

// The first 128 bytes of the file; the levels follow, the largest first.
struct DdsHeader {
    // In `flags`.
    static constexpr uint32_t has_size_and_format = 0x1007;
    static constexpr uint32_t has_mip_count = 0x20000;

    // In `format_flags`.
    static constexpr uint32_t has_alpha = 0x1;
    static constexpr uint32_t has_only_alpha = 0x2;
    static constexpr uint32_t has_four_cc = 0x4;
    static constexpr uint32_t has_rgb = 0x40;
    static constexpr uint32_t has_luminance = 0x20000;

    // In `caps`.
    static constexpr uint32_t is_texture = 0x1000;

    uint32_t magic = qv::four_cc("DDS ");
    uint32_t header_size = 124;
    uint32_t flags = has_size_and_format | has_mip_count;
    uint32_t height = 0;
    uint32_t width = 0;
    uint32_t pitch = 0;
    uint32_t depth = 0;
    uint32_t mip_count = 0;
    std::array<uint32_t, 11> reserved{};
    uint32_t format_size = 32;
    uint32_t format_flags = 0;
    uint32_t four_cc = 0;
    uint32_t bits_per_pixel = 0;
    std::array<uint32_t, 4> masks{};  // red, green, blue, alpha
    std::array<uint32_t, 5> caps = {is_texture};
};
static_assert(sizeof(DdsHeader) == 128);

bool is_dds(ByteView file);

// A compressed file keeps its blocks and, with `mips`, as many of its levels as are whole. Any other becomes one level
// of RGBA8. The alpha flags are not set.
bool read_dds(ByteView file, TextureData& texture, bool mips, std::string& error);

// The largest level as pixels.
eng::Image expand_top_level(const TextureData& texture);

}  // namespace qv
