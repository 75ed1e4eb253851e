// The colour key rules.
#include "Game/Ui/PictureKeys.h"

#include <algorithm>

namespace brn::ui {
namespace {

constexpr uint8_t key_tolerance = 12;

// A weapon icon's edge fades out as its blue exceeds its other channels by more and more.
constexpr int harmless_blue_excess = 16;
// Past the harmless excess, alpha falls to 0 over this many steps.
constexpr int blue_fade_range = 120;

enum Channel { red, green, blue, alpha };

// The visitor gets a pointer to the pixel's first byte and indexes it by Channel.
template <class Visit>
void for_each_pixel(eng::Image& picture, Visit visit) {
    for (size_t offset = 0; offset < picture.pixels.size(); offset += eng::Image::bytes_per_pixel) {
        visit(&picture.pixels[offset]);
    }
}

// For red 40, green 50 and blue 126 the excess is 126 - 50 - 16 = 60, so alpha becomes 255 - 127 =
// 128 and blue drops to 50, which takes the tint out of what remains visible.
void fade_blue_fringe(uint8_t* pixel) {
    const uint8_t grey = std::max(pixel[red], pixel[green]);
    const int excess = pixel[blue] - grey - harmless_blue_excess;
    if (excess <= 0) return;
    pixel[alpha] = static_cast<uint8_t>(std::max(255 - excess * 255 / blue_fade_range, 0));
    pixel[blue] = grey;
}

bool has_blue_corners(const eng::Image& picture) {
    // Also keeps the subtractions below from wrapping around on an empty picture.
    if (picture.width <= 2 || picture.height <= 2) return false;
    const auto is_blue = [&](uint32_t x, uint32_t y) {
        const uint8_t* pixel = picture.at(x, y);
        return pixel[alpha] == 255 && pixel[red] < 24 && pixel[green] < 24 && pixel[blue] > 230;
    };
    const uint32_t right = picture.width - 1;
    const uint32_t bottom = picture.height - 1;
    return is_blue(0, 0) && is_blue(right, 0) && is_blue(0, bottom) && is_blue(right, bottom);
}

// Case matters, hence the lower-case names.
bool is_bitmap(std::string_view file_name) {
    return file_name.ends_with(".bmp");
}

}  // namespace

void key_picture(eng::Image& picture, std::string_view file_name) {
    // Tested first, so a weapon icon is faded and never keyed from its edges. The folder may stand
    // anywhere in the name.
    if (is_bitmap(file_name) && file_name.find("inf/weapon/w_") != std::string_view::npos) {
        for_each_pixel(picture, fade_blue_fringe);
    } else if (is_bitmap(file_name) || has_blue_corners(picture)) {
        picture.colour_key_from_edges(0, 0, 255, key_tolerance);
    }
}

void key_sheet(eng::Image& sheet, std::string_view file_name) {
    if (!is_bitmap(file_name)) return;
    sheet.colour_key(255, 0, 0, key_tolerance);
    sheet.colour_key(0, 0, 255, key_tolerance);
}

void brightness_to_alpha(eng::Image& picture) {
    for_each_pixel(picture, [](uint8_t* pixel) {
        const uint8_t brightest = std::max({pixel[red], pixel[green], pixel[blue]});
        pixel[alpha] = brightest;
        // Black is now fully transparent, and going on would divide by zero.
        if (brightest == 0) return;
        for (const Channel channel : {red, green, blue}) {
            // Red 60, green 30 and blue 0 become 255, 127 and 0 with alpha 60, which blends over
            // black to about the old colour.
            pixel[channel] = static_cast<uint8_t>(pixel[channel] * 255 / brightest);
        }
    });
}

}  // namespace brn::ui
