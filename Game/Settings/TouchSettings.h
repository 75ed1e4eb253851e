// The options and the arrangement of the on-screen touch controls.
#pragma once

#include <array>
#include <cstddef>

namespace brn {

enum class TouchControl { fire, left_fire, aim, jump, crouch, reload, swap, use, menu, chat, score, stick };

constexpr size_t index_of(TouchControl control) {
    return static_cast<size_t>(control);
}

constexpr size_t touch_control_count = index_of(TouchControl::stick) + 1;

const char* touch_control_name(TouchControl control);   // in the settings file: "left_fire"
const char* touch_control_label(TouchControl control);  // "Second Fire"

struct TouchPlace {
    static constexpr float min_scale = 0.5f;
    static constexpr float max_scale = 2;

    float x = -1;  // fractions of the screen; -1 and -1 leave the control in its own place
    float y = -1;
    float scale = 1;

    bool placed() const { return x >= 0 && y >= 0; }
    bool operator==(const TouchPlace&) const = default;
};

struct TouchSettings {
    bool touch_controls = true;
    float touch_size = 1;
    float touch_look = 1;
    float touch_opacity = 0.55f;
    bool touch_left_fire = true;                               // a second Fire, for the left thumb
    std::array<TouchPlace, touch_control_count> touch_layout;  // by index_of(control)

    bool operator==(const TouchSettings&) const = default;
};

}  // namespace brn
