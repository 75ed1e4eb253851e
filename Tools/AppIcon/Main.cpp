// AppIcon FILE.ico: draws the program's icon, a gold sight ring with its cross on a dark steel disc, at the sizes
// that Windows asks for, and writes them as one icon file of PNG pictures.
//
// An icon file:
//   u16 0 | u16 1 (icon) | u16 count | count x entry | the pictures
//   entry: u8 width | u8 height (0 for 256) | u8 0 | u8 0 | u16 1 (planes) | u16 32 (bits) | u32 size | u32 offset
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Data/Images/Png.h"
#include "Engine/Core/Files.h"

namespace {

constexpr int sizes[] = {16, 24, 32, 48, 64, 256};
constexpr int samples = 4;  // a side, for the edges' smoothness

struct Colour {
    float r, g, b, a;
};

constexpr Colour clear{0, 0, 0, 0};
constexpr Colour rim{0.09f, 0.10f, 0.11f, 1};
constexpr Colour steel_top{0.30f, 0.34f, 0.38f, 1};
constexpr Colour steel_bottom{0.12f, 0.14f, 0.17f, 1};
constexpr Colour gold{0.90f, 0.70f, 0.30f, 1};
constexpr Colour ember{0.86f, 0.22f, 0.14f, 1};

// The shapes, in a square of side 1 centred on the origin; lengths are in that unit.
constexpr float disc_radius = 0.48f;
constexpr float rim_width = 0.035f;
constexpr float ring_radius = 0.30f;
constexpr float ring_width = 0.055f;
constexpr float arm_width = 0.05f;
constexpr float arm_gap = 0.11f;    // from the centre to where an arm begins
constexpr float arm_reach = 0.43f;  // from the centre to where it ends
constexpr float dot_radius = 0.045f;

Colour mix(const Colour& a, const Colour& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool on_arm(float x, float y) {
    const float along = std::max(std::abs(x), std::abs(y));
    const float across = std::min(std::abs(x), std::abs(y));
    return across <= arm_width / 2 && along >= arm_gap && along <= arm_reach;
}

// The colour at one point: the layers from the back.
Colour colour_at(float x, float y) {
    const float from_centre = std::sqrt(x * x + y * y);
    if (from_centre > disc_radius) return clear;
    Colour colour =
        from_centre > disc_radius - rim_width ? rim : mix(steel_top, steel_bottom, y / disc_radius * 0.5f + 0.5f);
    if (std::abs(from_centre - ring_radius) <= ring_width / 2 || on_arm(x, y)) colour = gold;
    if (from_centre <= dot_radius) colour = ember;
    return colour;
}

eng::Image draw(int size) {
    eng::Image image = eng::Image::blank(static_cast<uint32_t>(size), static_cast<uint32_t>(size));
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            // Colours are summed weighted by their cover, so that the edge of the disc does not darken.
            Colour sum{0, 0, 0, 0};
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const float x = (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / samples) / size - 0.5f;
                    const float y = (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / samples) / size - 0.5f;
                    const Colour c = colour_at(x, y);
                    sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
                }
            }
            uint8_t* pixel = image.at(static_cast<uint32_t>(px), static_cast<uint32_t>(py));
            const float cover = sum.a / (samples * samples);
            const auto byte = [](float value) {
                return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
            };
            if (sum.a > 0) {
                pixel[0] = byte(sum.r / sum.a);
                pixel[1] = byte(sum.g / sum.a);
                pixel[2] = byte(sum.b / sum.a);
            }
            pixel[3] = byte(cover);
        }
    }
    return image;
}

void put16(std::vector<uint8_t>& out, unsigned value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void put32(std::vector<uint8_t>& out, size_t value) {
    put16(out, static_cast<unsigned>(value & 0xFFFF));
    put16(out, static_cast<unsigned>(value >> 16 & 0xFFFF));
}

}  // namespace

int main(int count, char** values) {
    if (count != 2) {
        std::fputs("usage: AppIcon FILE.ico\n", stderr);
        return EXIT_FAILURE;
    }
    std::vector<std::vector<uint8_t>> pictures;
    for (const int size : sizes)
        pictures.push_back(eng::encode_png(draw(size)));

    constexpr size_t header_bytes = 6;
    constexpr size_t entry_bytes = 16;
    std::vector<uint8_t> file;
    put16(file, 0);
    put16(file, 1);
    put16(file, static_cast<unsigned>(std::size(sizes)));
    size_t offset = header_bytes + entry_bytes * std::size(sizes);
    for (size_t index = 0; index < std::size(sizes); ++index) {
        const auto side = static_cast<uint8_t>(sizes[index] == 256 ? 0 : sizes[index]);
        file.insert(file.end(), {side, side, 0, 0});
        put16(file, 1);
        put16(file, 32);
        put32(file, pictures[index].size());
        put32(file, offset);
        offset += pictures[index].size();
    }
    for (const std::vector<uint8_t>& picture : pictures)
        file.insert(file.end(), picture.begin(), picture.end());
    if (!eng::write_file_atomic(values[1], file.data(), file.size())) {
        std::fprintf(stderr, "%s cannot be written\n", values[1]);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
