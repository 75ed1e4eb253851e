// What the window does alike on every system.
#include "Engine/Platform/Window.h"

#include <algorithm>
#include <utility>

namespace eng {

// Reading the flag clears it, so several size changes between two calls are reported once, and
// only to the first caller that asks.
bool Window::take_resized() {
    return std::exchange(resized_, false);
}

void Window::set_captured(bool captured) {
    if (captured == captured_) return;
    captured_ = captured;
    apply_cursor_state();
}

// The position is written before the bounds test, so a false result may still come with new
// values. At width 1280, x = 1279 is inside and 1280 is not.
bool Window::cursor_pos(float& x, float& y) const {
    int pixel_x = 0;
    int pixel_y = 0;
    if (!toolkit_handle() || !read_cursor(pixel_x, pixel_y)) return false;
    x = static_cast<float>(pixel_x);
    y = static_cast<float>(pixel_y);
    return pixel_x >= 0 && pixel_x < size_.width && pixel_y >= 0 && pixel_y < size_.height;
}

void Window::set_cursor_pos(float x, float y) {
    if (!toolkit_handle() || passive_ || !focused_) return;
    // The inner max keeps the upper bound from falling below zero, which std::clamp requires: an
    // extent of 0 gives 0, and 1500 in an extent of 1280 gives 1279.
    const auto inside = [](float position, int extent) {
        return static_cast<int>(std::clamp(position, 0.0f, static_cast<float>(std::max(extent - 1, 0))));
    };
    move_cursor(inside(x, size_.width), inside(y, size_.height));
}

void Window::set_display_mode(DisplayMode mode, int width, int height) {
    if (!toolkit_handle()) return;
    place(mode, {width, height});
    display_mode_ = mode;
    resized_ = true;
    apply_cursor_state();
}

std::vector<PixelSize> Window::display_modes() const {
    std::vector<PixelSize> modes = monitor_modes();
    std::erase_if(modes, [](PixelSize mode) { return mode.width < mode.height; });
    // Sorting goes by width, then height, and puts equal modes side by side; unique drops only
    // neighbours.
    std::sort(modes.begin(), modes.end());
    modes.erase(std::unique(modes.begin(), modes.end()), modes.end());
    return modes;
}

void Window::on_size(PixelSize size) {
    // An empty size is ignored, so size_ keeps the last usable one.
    if (size.width > 0 && size.height > 0 && size != size_) {
        size_ = size;
        resized_ = true;
    }
    apply_cursor_state();
}

void Window::on_focus(bool focused) {
    focused_ = focused;
    if (!focused) {
        input.clear();
        touches_.clear();
    }
    apply_cursor_state();
}

}  // namespace eng
