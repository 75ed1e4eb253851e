// The mapping from design units to pixels. It changes only through the two setters, so a frame sees one mapping.
#include "Game/Ui/DesignSpace.h"

#include <algorithm>
#include <cmath>

namespace brn::ui {
namespace {

constexpr ImVec2 fixed_canvas{1600, 900};
constexpr ImVec2 least_fluid_canvas{1100, 900};
constexpr float least_scale = 0.25f;

struct Space {
    ImVec4 viewport{0, 0, fixed_canvas.x, fixed_canvas.y};
    bool fluid = false;
    float scale = 1;
    ImVec2 origin;
    ImVec2 size = fixed_canvas;

    void lay_out() {
        const ImVec2 pixels{viewport.z, viewport.w};
        const ImVec2 fits = pixels / (fluid ? least_fluid_canvas : fixed_canvas);
        scale = std::max(least_scale, std::min(fits.x, fits.y));
        size = fluid ? pixels / scale : fixed_canvas;
        origin = {viewport.x, viewport.y};
        if (!fluid) origin += ImVec2(bar(pixels.x, size.x), bar(pixels.y, size.y));
    }

    // Whole pixels. The side that fits exactly may come out a hair below 0, which must not round down to -1.
    float bar(float pixels, float units) const { return std::floor((pixels - units * scale) / 2 + 0.001f); }
};

Space space;

}  // namespace

void set_viewport(float display_width, float display_height, ImVec4 rect) {
    space.viewport = rect.z < 1 || rect.w < 1 ? ImVec4(0, 0, display_width, display_height) : rect;
    space.lay_out();
}

ImVec4 viewport_rect() {
    return space.viewport;
}

void set_fluid_layout(bool fluid) {
    space.fluid = fluid;
    space.lay_out();
}

bool fluid_layout() {
    return space.fluid;
}

float design_width() {
    return space.size.x;
}

float design_height() {
    return space.size.y;
}

float scale() {
    return space.scale;
}

float scaled(float units) {
    return units * space.scale;
}

ImVec2 to_screen(float x, float y) {
    return space.origin + ImVec2(x, y) * space.scale;
}

ImVec2 to_design(ImVec2 pixel) {
    return (pixel - space.origin) / space.scale;
}

}  // namespace brn::ui
