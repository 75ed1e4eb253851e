// The names of the touch controls.
#include "Game/Settings/TouchSettings.h"

#include "Game/Settings/Tables.h"

namespace brn {
namespace {

// Gives each touch control its name in the settings file and its label, both looked up by
// enumerator in one table through clamped_row().
struct ControlNames {
    const char* name;
    const char* label;
};

// Rows follow the order of TouchControl. Renaming a first column orphans the places already saved
// under it.
constexpr ControlNames controls[touch_control_count] = {
    {"fire", "Fire"},     {"left_fire", "Second Fire"},
    {"aim", "Aim"},       {"jump", "Jump"},
    {"crouch", "Crouch"}, {"reload", "Reload"},
    {"swap", "Swap"},     {"use", "Use"},
    {"menu", "Menu"},     {"chat", "Chat"},
    {"score", "Score"},   {"stick", "The stick"},
};

}  // namespace

const char* touch_control_name(TouchControl control) {
    return clamped_row(controls, control).name;
}

const char* touch_control_label(TouchControl control) {
    return clamped_row(controls, control).label;
}

}  // namespace brn
