// Held, previous and latched flags of every key and mouse button.
#include "Engine/Platform/InputState.h"

namespace eng {
namespace {

// Keeps three sets of flags per code: held now, held at the end of the last frame, and pressed at
// some time in this one. The setters change the first and third until end_frame() copies held to
// previous and empties the latches, so questions about a frame must come before that call.
bool is_key_code(int code) {
    return code >= 0 && code < key_code_count;
}

}  // namespace

void InputState::set_key(int code, bool down) {
    if (code >= 0 && code < keyboard_key_count) set(code, down);
}

void InputState::set_mouse_button(MouseButton button, bool down) {
    if (button >= MouseButton::left && button <= MouseButton::extra_2) set(key_code(button), down);
}

void InputState::set(int code, bool down) {
    // Only a change from up to down latches, so the repeats of a held key are not new presses.
    if (down && !held_[code]) latched_[code] = true;
    held_[code] = down;
}

void InputState::clear() {
    held_.reset();
}

void InputState::end_frame() {
    previous_ = held_;
    latched_.reset();
    wheel = dx = dy = 0;
}

bool InputState::is_down(int code) const {
    return is_key_code(code) && held_[code];
}

bool InputState::was_down(int code) const {
    return is_key_code(code) && previous_[code];
}

bool InputState::was_pressed(int code) const {
    return is_key_code(code) && (latched_[code] || (held_[code] && !previous_[code]));
}

int InputState::first_pressed() const {
    for (int code = 1; code < key_code_count; ++code) {
        if (was_pressed(code)) return code;
    }
    return key::none;
}

}  // namespace eng
