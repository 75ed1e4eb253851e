// A game pad in XInput's terms, whatever kind it is, and the names of its buttons.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

enum class PadKind { none, xbox, dualshock4, dualsense };

// Button bits: XInput's own, and two of ours for triggers pulled more than half way.
namespace pad {

constexpr uint32_t none = 0;
constexpr uint32_t dpad_up = 0x0001, dpad_down = 0x0002, dpad_left = 0x0004, dpad_right = 0x0008;
constexpr uint32_t start = 0x0010, back = 0x0020;
constexpr uint32_t left_stick = 0x0040, right_stick = 0x0080;
constexpr uint32_t left_shoulder = 0x0100, right_shoulder = 0x0200;
constexpr uint32_t a = 0x1000, b = 0x2000, x = 0x4000, y = 0x8000;
constexpr uint32_t left_trigger = 0x10000, right_trigger = 0x20000;

}  // namespace pad

// One reading of a pad.
struct PadInput {
    uint32_t buttons = 0;
    float lx = 0, ly = 0, rx = 0, ry = 0;  // -1..1, right and up positive
    float lt = 0, rt = 0;                  // 0..1
    PadKind kind = PadKind::xbox;
};

// The pad that the game reads, as of the last poll.
struct PadState {
    bool connected = false;
    PadKind kind = PadKind::none;
    std::string name;  // "Xbox controller", "DualSense", "DualShock 4", "Test controller", or empty
    uint32_t buttons = 0;
    uint32_t previous_buttons = 0;
    float lx = 0, ly = 0, rx = 0, ry = 0;
    float lt = 0, rt = 0;
    bool active = false;  // something was touched

    bool is_down(uint32_t button) const { return (buttons & button) != 0; }
    bool was_pressed(uint32_t button) const { return (buttons & ~previous_buttons & button) != 0; }
};

// The word that the settings file stores for one button ("DPAD_UP", "RT"); empty for any other value.
const char* pad_button_name(uint32_t button);
// The reverse, in any case; 0 for a name that is not known.
uint32_t pad_button_from_name(std::string_view name);
// What is printed on that kind of pad ("A", "Cross"); "-" for anything but one button.
const char* pad_button_label(uint32_t button, PadKind kind);

// Empty for none.
const char* pad_kind_name(PadKind kind);

}  // namespace eng
