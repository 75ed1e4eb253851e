#include "Common/Packs/PictureSize.h"

#include <algorithm>

namespace brn::pack {
namespace {

struct Size {
    uint32_t width = 0;
    uint32_t height = 0;
};

uint32_t little_endian(eng::ByteSpan bytes, size_t at, size_t count) {
    uint32_t value = 0;
    while (count-- > 0) {
        value = value << 8 | bytes[at + count];
    }
    return value;
}

uint32_t big_endian(eng::ByteSpan bytes, size_t at, size_t count) {
    uint32_t value = 0;
    for (const uint8_t byte : bytes.subspan(at, count)) {
        value = value << 8 | byte;
    }
    return value;
}

Size dds_size(eng::ByteSpan bytes) {
    return {little_endian(bytes, 16, 4), little_endian(bytes, 12, 4)};
}

Size png_size(eng::ByteSpan bytes) {
    return {big_endian(bytes, 16, 4), big_endian(bytes, 20, 4)};
}

// A negative height says that the rows run from the top.
Size bmp_size(eng::ByteSpan bytes) {
    const uint32_t height = little_endian(bytes, 22, 4);
    return {little_endian(bytes, 18, 4), static_cast<int32_t>(height) < 0 ? 0 - height : height};
}

Size tga_size(eng::ByteSpan bytes) {
    return {little_endian(bytes, 12, 2), little_endian(bytes, 14, 2)};
}

// A segment is FF | marker | u16 length | ..., and in a frame header: u8 precision | u16 height | u16 width.
Size jpeg_size(eng::ByteSpan bytes) {
    constexpr uint8_t mark = 0xFF;
    constexpr size_t frame_header_bytes = 9;
    constexpr uint8_t frame_markers[] = {0xC0, 0xC1, 0xC2, 0xC3, 0xC5, 0xC6, 0xC7, 0xC9, 0xCA, 0xCB, 0xCD, 0xCE, 0xCF};
    for (size_t at = 2; at + frame_header_bytes <= bytes.size() && bytes[at] == mark;) {
        const uint8_t marker = bytes[at + 1];
        if (marker == mark) {
            ++at;
            continue;
        }
        const uint32_t length = big_endian(bytes, at + 2, 2);
        if (length < 2) break;
        if (std::ranges::count(frame_markers, marker))
            return {big_endian(bytes, at + 7, 2), big_endian(bytes, at + 5, 2)};
        at += length + 2;
    }
    return {};
}

struct Format {
    std::string_view extension;
    std::string_view magic;
    size_t header_bytes;
    Size (*size)(eng::ByteSpan);
};

// TGA has no magic, so it comes last and takes whatever is left.
constexpr Format formats[] = {{".dds", "DDS ", 128, dds_size},
                              {".png", "\x89PNG\r\n\x1A\n", 24, png_size},
                              {".bmp", "BM", 26, bmp_size},
                              {".jpg", "\xFF\xD8", 11, jpeg_size},
                              {".tga", "", 18, tga_size}};

}  // namespace

// The decoders go by a file's first bytes and not by its name, so this does too: else a huge PNG could pass as a small
// TGA.
bool picture_size(std::string_view extension, eng::ByteSpan bytes, uint32_t& width, uint32_t& height) {
    const Format& format =
        *std::ranges::find_if(formats, [&](const Format& f) { return eng::text_of(bytes).starts_with(f.magic); });
    if (format.extension != extension || bytes.size() < format.header_bytes) return false;
    const Size size = format.size(bytes);
    width = size.width;
    height = size.height;
    return width != 0 && height != 0;
}

}  // namespace brn::pack
