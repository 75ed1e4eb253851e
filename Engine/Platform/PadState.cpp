// The names and labels of pad buttons.
#include "Engine/Platform/PadState.h"

#include <algorithm>

#include "Engine/Core/Text.h"

namespace eng {
namespace {

// Holds one table that ties each pad button's bit to its fixed name and to the labels printed for
// the two families of pads. Lookups by bit go through find_button(), while pad_button_from_name()
// searches the names. The strings returned are literals, so callers may keep the pointers.
struct NamedButton {
    uint32_t bit;
    const char* name;
    const char* xbox_label;
    const char* sony_label;
};

constexpr NamedButton named_buttons[] = {
    {pad::dpad_up, "DPAD_UP", "D-Pad Up", "D-Pad Up"},
    {pad::dpad_down, "DPAD_DOWN", "D-Pad Down", "D-Pad Down"},
    {pad::dpad_left, "DPAD_LEFT", "D-Pad Left", "D-Pad Left"},
    {pad::dpad_right, "DPAD_RIGHT", "D-Pad Right", "D-Pad Right"},
    {pad::start, "START", "Menu", "Options"},
    {pad::back, "BACK", "View", "Share"},
    {pad::left_stick, "LS", "Left Stick", "L3"},
    {pad::right_stick, "RS", "Right Stick", "R3"},
    {pad::left_shoulder, "LB", "LB", "L1"},
    {pad::right_shoulder, "RB", "RB", "R1"},
    {pad::a, "A", "A", "Cross"},
    {pad::b, "B", "B", "Circle"},
    {pad::x, "X", "X", "Square"},
    {pad::y, "Y", "Y", "Triangle"},
    {pad::left_trigger, "LT", "LT", "L2"},
    {pad::right_trigger, "RT", "RT", "R2"},
};

// Compares the whole value, so two buttons combined in one mask find nothing.
const NamedButton* find_button(uint32_t bit) {
    const auto* button = std::ranges::find(named_buttons, bit, &NamedButton::bit);
    return button == std::end(named_buttons) ? nullptr : button;
}

}  // namespace

const char* pad_button_name(uint32_t button) {
    const NamedButton* named = find_button(button);
    return named ? named->name : "";
}

// Takes the fixed names, not the labels: "lb" finds the left shoulder, "L1" gives pad::none.
uint32_t pad_button_from_name(std::string_view name) {
    for (const NamedButton& button : named_buttons) {
        if (equal_nocase(name, button.name)) return button.bit;
    }
    return pad::none;
}

const char* pad_button_label(uint32_t button, PadKind kind) {
    const NamedButton* named = find_button(button);
    if (!named) return "-";
    // The one label that differs between the two Sony pads, so it is decided before the shared
    // column, which says "Share".
    if (kind == PadKind::dualsense && button == pad::back) return "Create";
    // Any other kind, PadKind::none included, gets the Xbox labels.
    return kind == PadKind::dualshock4 || kind == PadKind::dualsense ? named->sony_label : named->xbox_label;
}

const char* pad_kind_name(PadKind kind) {
    // Without a default case, compilers can warn when a new kind is not handled.
    switch (kind) {
        case PadKind::xbox: return "Xbox controller";
        case PadKind::dualshock4: return "DualShock 4";
        case PadKind::dualsense: return "DualSense";
        case PadKind::none: break;
    }
    return "";
}

}  // namespace eng
