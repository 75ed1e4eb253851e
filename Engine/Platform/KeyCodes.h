// Key codes: one number for any key or mouse button, the same on every system and in the settings file.
// 0 to 255 are Windows virtual-key codes, 256 to 260 the five mouse buttons. A letter's or a digit's code is its
// capital ASCII character ('W', '1').
#pragma once

#include <string>
#include <string_view>

namespace eng {

enum class MouseButton { left, right, middle, extra_1, extra_2 };

constexpr int keyboard_key_count = 256;
constexpr int mouse_button_count = 5;
constexpr int key_code_count = keyboard_key_count + mouse_button_count;

namespace key {

constexpr int none = 0;
constexpr int backspace = 0x08, tab = 0x09, enter = 0x0D, pause = 0x13, caps_lock = 0x14, escape = 0x1B, space = 0x20;
constexpr int page_up = 0x21, page_down = 0x22, end = 0x23, home = 0x24;
constexpr int left = 0x25, up = 0x26, right = 0x27, down = 0x28;
constexpr int print_screen = 0x2C, insert = 0x2D, del = 0x2E;
constexpr int left_system = 0x5B, right_system = 0x5C, context_menu = 0x5D;
constexpr int num_0 = 0x60;  // the number pad's digits follow in order
constexpr int num_star = 0x6A, num_plus = 0x6B, num_minus = 0x6D, num_dot = 0x6E, num_slash = 0x6F;
constexpr int f1 = 0x70, f2 = 0x71, f3 = 0x72, f4 = 0x73, f5 = 0x74, f6 = 0x75;
constexpr int f7 = 0x76, f8 = 0x77, f9 = 0x78, f10 = 0x79, f11 = 0x7A, f12 = 0x7B;
constexpr int num_lock = 0x90, scroll_lock = 0x91;

// A modifier is reported twice: under its generic code and under the code of its side.
constexpr int shift = 0x10, control = 0x11, alt = 0x12;
constexpr int left_shift = 0xA0, right_shift = 0xA1;
constexpr int left_control = 0xA2, right_control = 0xA3;
constexpr int left_alt = 0xA4, right_alt = 0xA5;

constexpr int semicolon = 0xBA, equals = 0xBB, comma = 0xBC, minus = 0xBD, period = 0xBE, slash = 0xBF, grave = 0xC0;
constexpr int left_bracket = 0xDB, backslash = 0xDC, right_bracket = 0xDD, apostrophe = 0xDE;
constexpr int iso_extra = 0xE2;  // the key that ISO keyboards have between the left Shift and Z

constexpr int mouse_left = 256, mouse_right = 257, mouse_middle = 258, mouse_extra_1 = 259, mouse_extra_2 = 260;

}  // namespace key

constexpr int key_code(MouseButton button) {
    return key::mouse_left + static_cast<int>(button);
}

// "SPACE", "MOUSE1", "W", or "KEY95" for a code without a name. The settings file stores these words.
std::string key_name(int code);

// The reverse, in any case; 0 for a name that is not known.
int key_from_name(std::string_view name);

}  // namespace eng
