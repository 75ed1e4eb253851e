// The mapping from layout units to pixels; the identity until the first screen begins.
#include "Game/Ui/Kit/LayoutSpace.h"

#include "Game/Ui/DesignSpace.h"

namespace brn::ui::kit {
namespace {

ImVec2 stretch{1, 1};
ImVec2 origin;

}  // namespace

void fit_layout_to_viewport() {
    const ImVec4 viewport = viewport_rect();
    if (viewport.z <= 0 || viewport.w <= 0) return;  // a minimised window
    origin = {viewport.x, viewport.y};
    stretch = {viewport.z / whole_screen.width(), viewport.w / whole_screen.height()};
}

ImVec2 to_screen(float x, float y) {
    return origin + ImVec2(x, y) * stretch;
}

float scale_x(float units) {
    return units * stretch.x;
}

float scale_y(float units) {
    return units * stretch.y;
}

ImVec2 mouse_pos() {
    return (ImGui::GetIO().MousePos - origin) / stretch;
}

float mouse_wheel() {
    return ImGui::GetIO().MouseWheel;
}

}  // namespace brn::ui::kit
