// Colour keys: turning one colour of an opaque picture into transparency.
#include "Engine/Core/Image.h"

#include <cstdlib>

namespace eng {
namespace {

// Both the index of the alpha byte and the number of colour channels before it, so loops below
// `alpha` touch colour only.
constexpr size_t alpha = 3;

struct ColourKey {
    uint8_t r, g, b, tolerance;

    // The bytes widen to int before the subtraction, so a difference can go negative without
    // wrapping: with a key red of 250 and a tolerance of 10, reds from 240 to 255 match. Alpha is
    // not looked at.
    bool matches(const uint8_t* pixel) const {
        return std::abs(pixel[0] - r) <= tolerance && std::abs(pixel[1] - g) <= tolerance &&
               std::abs(pixel[2] - b) <= tolerance;
    }
};

// Visits the pixels that share a side with this one. The tests on x stop a step from wrapping into
// another row: at width 4, index 4 starts row 1, so index 3 is no neighbour. The width must not be
// zero.
template <class Visit>
void for_each_neighbour(const Image& image, size_t index, Visit visit) {
    const size_t x = index % image.width;
    const size_t y = index / image.width;
    if (x > 0) visit(index - 1);
    if (x + 1 < image.width) visit(index + 1);
    if (y > 0) visit(index - image.width);
    if (y + 1 < image.height) visit(index + image.width);
}

// Marks the key pixels that a flood from the border reaches.
std::vector<bool> flood_from_border(const Image& image, const ColourKey& key) {
    std::vector<bool> reached(image.pixel_count());
    std::vector<size_t> open;
    const auto enter = [&](size_t index) {
        if (reached[index] || !key.matches(&image.pixels[index * Image::bytes_per_pixel])) return;
        // Marked on entry, not when popped, so a pixel is stacked at most once and the loop below
        // ends.
        reached[index] = true;
        open.push_back(index);
    };
    for (size_t x = 0; x < image.width; ++x) {
        enter(x);
        enter(image.pixel_count() - 1 - x);
    }
    for (size_t y = 0; y < image.height; ++y) {
        enter(y * image.width);
        enter((y + 1) * image.width - 1);
    }
    while (!open.empty()) {
        const size_t index = open.back();
        open.pop_back();
        for_each_neighbour(image, index, enter);
    }
    return reached;
}

}  // namespace

Image Image::blank(uint32_t width, uint32_t height) {
    // Widened before multiplying, so that large sides do not wrap in 32 bits.
    return {width, height, std::vector<uint8_t>(size_t{width} * height * bytes_per_pixel)};
}

void Image::colour_key(uint8_t r, uint8_t g, uint8_t b, uint8_t tolerance) {
    const ColourKey key{r, g, b, tolerance};
    for (size_t offset = 0; offset + bytes_per_pixel <= pixels.size(); offset += bytes_per_pixel) {
        if (key.matches(&pixels[offset])) pixels[offset + alpha] = 0;
    }
}

void Image::colour_key_from_edges(uint8_t r, uint8_t g, uint8_t b, uint8_t tolerance) {
    if (empty()) return;
    const std::vector<bool> reached = flood_from_border(*this, {r, g, b, tolerance});
    for (size_t index = 0; index < reached.size(); ++index) {
        if (!reached[index]) continue;
        int sums[3] = {};
        int kept = 0;
        for_each_neighbour(*this, index, [&](size_t neighbour) {
            // Pixels that stay are read but not written here, so the order of the outer loop
            // cannot change a mean. Reds of 200 and 101 give 301 / 2 = 150.
            if (reached[neighbour]) return;
            for (size_t channel = 0; channel < alpha; ++channel) {
                sums[channel] += pixels[neighbour * bytes_per_pixel + channel];
            }
            ++kept;
        });
        uint8_t* pixel = &pixels[index * bytes_per_pixel];
        for (size_t channel = 0; channel < alpha; ++channel) {
            pixel[channel] = static_cast<uint8_t>(kept > 0 ? sums[channel] / kept : 0);
        }
        pixel[alpha] = 0;
    }
}

}  // namespace eng
