// Layout units: Quorvale's screen of 1024 x 768, stretched over the viewport. Text and line widths follow its height.
#pragma once

#include <imgui.h>

namespace brn::ui::kit {

struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;

    static constexpr Box sized(float left, float top, float width, float height) {
        return {left, top, left + width, top + height};
    }

    constexpr float width() const { return right - left; }
    constexpr float height() const { return bottom - top; }
    constexpr float centre_x() const { return (left + right) / 2; }
    constexpr float centre_y() const { return (top + bottom) / 2; }
    constexpr bool contains(ImVec2 point) const {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }

    // A negative amount grows it.
    constexpr Box inset(float x, float y) const { return {left + x, top + y, right - x, bottom - y}; }
    constexpr Box inset(float amount) const { return inset(amount, amount); }
    constexpr Box moved(float x, float y) const { return {left + x, top + y, right + x, bottom + y}; }

    // A strip of this size along one side.
    constexpr Box left_part(float size) const { return {left, top, left + size, bottom}; }
    constexpr Box right_part(float size) const { return {right - size, top, right, bottom}; }
    constexpr Box top_part(float size) const { return {left, top, right, top + size}; }
    constexpr Box bottom_part(float size) const { return {left, bottom - size, right, bottom}; }

    // The same box with this height about its middle.
    constexpr Box middle_band(float size) const { return {left, centre_y() - size / 2, right, centre_y() + size / 2}; }

    bool operator==(const Box&) const = default;
};

constexpr Box whole_screen = {0, 0, 1024, 768};

// Stretches the layout over the present viewport. begin_screen and begin_window do this.
void fit_layout_to_viewport();

ImVec2 to_screen(float x, float y);
inline ImVec2 top_left(Box box) {
    return to_screen(box.left, box.top);
}
inline ImVec2 bottom_right(Box box) {
    return to_screen(box.right, box.bottom);
}

// Lengths in pixels, across and down.
float scale_x(float units);
float scale_y(float units);

ImVec2 mouse_pos();   // in layout units
float mouse_wheel();  // this frame's notches, upwards

}  // namespace brn::ui::kit
