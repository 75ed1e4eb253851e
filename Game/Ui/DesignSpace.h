// Design units: the client's screens, dialogs and HUD are laid out on a canvas of 1600 x 900, scaled to the window.
#pragma once

#include <imgui.h>

namespace brn::ui {

// A rectangle in design units.
struct Area {
    float x = 0, y = 0, width = 0, height = 0;
};

// The pixels (x, y, width, height) that the UI fills. An empty rectangle means the whole display.
void set_viewport(float display_width, float display_height, ImVec4 rect = {});
ImVec4 viewport_rect();

// The fixed canvas is centred, with bars where it does not fit. The fluid one fills the viewport, and is at least
// 1100 units wide and 900 high.
void set_fluid_layout(bool fluid);
bool fluid_layout();

// Makes the canvas fluid for the length of a block.
class FluidLayoutScope {
public:
    FluidLayoutScope() { set_fluid_layout(true); }
    ~FluidLayoutScope() { set_fluid_layout(was_fluid_); }
    FluidLayoutScope(const FluidLayoutScope&) = delete;
    FluidLayoutScope& operator=(const FluidLayoutScope&) = delete;

private:
    bool was_fluid_ = fluid_layout();
};

float design_width();
float design_height();

float scale();              // pixels a design unit
float scaled(float units);  // in pixels
ImVec2 to_screen(float x, float y);
ImVec2 to_design(ImVec2 pixel);

inline ImVec2 top_left(Area area) {
    return to_screen(area.x, area.y);
}
inline ImVec2 bottom_right(Area area) {
    return to_screen(area.x + area.width, area.y + area.height);
}

}  // namespace brn::ui
