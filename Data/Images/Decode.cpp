// Choosing a decoder by a file's first bytes.
#include "Data/Images/Decode.h"

#include <algorithm>

#include "Data/Images/Dds.h"
#include "Data/Images/Tga.h"

namespace qv {
namespace {

bool is_png_bmp_or_jpeg(ByteView file) {
    constexpr std::string_view magics[] = {"\x89PNG", "BM", "\xFF\xD8\xFF"};
    return std::ranges::any_of(magics,
                               [file](std::string_view magic) { return eng::text_of(file).starts_with(magic); });
}

}  // namespace

bool decode_image(ByteView file, eng::Image& image, std::string& error) {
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
