// A clan's mark: three layers from Quorvale's sheets, or an emblem of the clan's own made of shapes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brn {

constexpr size_t max_emblem_shapes = 24;
constexpr uint8_t emblem_shape_count = 60;
constexpr uint8_t emblem_canvas_size = 200;
constexpr uint8_t min_emblem_scale = 2;
constexpr uint8_t max_emblem_scale = 250;
constexpr uint8_t min_emblem_alpha = 16;

// The bits of `EmblemShape::flags`.
constexpr uint8_t emblem_outline = 0x01;
constexpr uint8_t emblem_weight_mask = 0x0E;  // the line's weight, 0 to 7
constexpr int emblem_weight_shift = 1;
constexpr uint8_t emblem_mirrored = 0x10;

struct EmblemShape {
    uint8_t type = 0;
    uint8_t x = 100;  // its centre on the canvas
    uint8_t y = 100;
    uint8_t scale_x = 100;  // its size on the canvas
    uint8_t scale_y = 100;
    uint16_t turn = 0;  // degrees, clockwise
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t alpha = 255;
    uint8_t flags = 0;

    bool operator==(const EmblemShape&) const = default;
};

// "Circle" to "Compass"; "?" for an unknown type.
const char* emblem_shape_name(uint8_t type);

struct ClanMark {
    uint8_t background = 1;
    uint8_t frame = 0;
    uint8_t symbol = 1;
    std::vector<EmblemShape> emblem;  // drawn first to last; when there is one it replaces the three layers

    // Brings the mark and its shapes within their limits.
    void normalize();

    // The emblem as 24 hexadecimal digits a shape. Reading stops at the first bad or short shape, and normalises.
    std::string emblem_text() const;
    void set_emblem_text(std::string_view text);

    bool operator==(const ClanMark&) const = default;
};

}  // namespace brn
