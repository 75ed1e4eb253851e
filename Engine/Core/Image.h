// A picture in memory: what the decoders produce, the PNG writer takes and a screenshot fills.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

struct Image {
    static constexpr size_t bytes_per_pixel = 4;

    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> pixels;  // RGBA8, top row first, alpha not premultiplied

    // A picture of transparent black.
    static Image blank(uint32_t width, uint32_t height);

    bool empty() const { return width == 0 || height == 0; }
    size_t pixel_count() const { return size_t{width} * height; }

    // The four bytes of one pixel. The position is not checked.
    uint8_t* at(uint32_t x, uint32_t y) { return &pixels[(size_t{y} * width + x) * bytes_per_pixel]; }
    const uint8_t* at(uint32_t x, uint32_t y) const { return &pixels[(size_t{y} * width + x) * bytes_per_pixel]; }

    // Clears the alpha of every pixel whose red, green and blue each lie within `tolerance` of the key.
    void colour_key(uint8_t r, uint8_t g, uint8_t b, uint8_t tolerance);

    // The same for only those key pixels that are joined to the border. Each takes the mean colour of the neighbours
    // that stay (black when it has none), so that filtering does not bleed the key into the picture's outline.
    void colour_key_from_edges(uint8_t r, uint8_t g, uint8_t b, uint8_t tolerance);
};

}  // namespace eng
