// Choosing a decoder by a file's first bytes.
#include "Data/Images/Decode.h"

#include <algorithm>

#include "Data/Images/Dds.h"
#include "Data/Images/Failure.h"
#include "Data/Images/Tga.h"

namespace qv {
namespace {

bool is_png_bmp_or_jpeg(ByteView file) {
    constexpr std::string_view magics[] = {"\x89PNG", "BM", "\xFF\xD8\xFF"};
    return std::ranges::any_of(magics,
                               [file](std::string_view magic) { return eng::text_of(file).starts_with(magic); });
}

// A chunk:  u32 length (big-endian) | 4 bytes type | data | u32 CRC
// A PNG whose chunk claims more bytes than the file holds is damaged. It is refused here, because a decoder reserves
// room for what a chunk claims before it reads: 42 bytes could otherwise ask for gigabytes.
bool png_chunks_fit(ByteView file) {
    constexpr size_t signature_bytes = 8;
    constexpr size_t length_and_type_bytes = 8;
    constexpr size_t chunk_frame_bytes = 12;
    for (size_t at = signature_bytes; at + length_and_type_bytes <= file.size();) {
        const uint64_t length = uint64_t{file[at]} << 24 | uint64_t{file[at + 1]} << 16 | uint64_t{file[at + 2]} << 8 |
                                uint64_t{file[at + 3]};
        if (chunk_frame_bytes + length > file.size() - at) return false;
        if (eng::text_of(file.subspan(at + 4, 4)) == "IEND") return true;
        at += chunk_frame_bytes + length;
    }
    return true;
}

}  // namespace

bool decode_image(ByteView file, eng::Image& image, std::string& error) {
    if (eng::text_of(file).starts_with("\x89PNG") && !png_chunks_fit(file)) {
        return fail_with(error, "the picture cannot be decoded: a PNG chunk runs past the end of the file");
    }
    if (is_png_bmp_or_jpeg(file)) return decode_wic_image(file, image, error);
    if (!is_dds(file)) return decode_tga(file, image, error);
    TextureData texture;
    if (!read_dds(file, texture, false, error)) return false;
    image = expand_top_level(texture);
    return true;
}

bool decode_image(ByteView file, eng::Image& image) {
    std::string ignored;
    return decode_image(file, image, ignored);
}

}  // namespace qv
