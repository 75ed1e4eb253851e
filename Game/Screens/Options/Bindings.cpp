/*
 * Writes keys and pad buttons into the binding tables and turns a press into a binding while an
 * options row waits for one. The capture functions keep no state: the caller passes the seconds
 * waited and calls once a frame until the answer is no longer `waiting`. Both then go through the
 * bind functions, which take the code off its other holders first.
 */
#include "Game/Screens/Options/Bindings.h"

#include "Engine/Platform/KeyCodes.h"

namespace brn {
namespace {

// Taken in this order, so that of two pressed in one frame the later wins.
constexpr int sided_modifiers[] = {eng::key::left_shift,    eng::key::right_shift, eng::key::left_control,
                                   eng::key::right_control, eng::key::left_alt,    eng::key::right_alt};

// Tests both orders, because either of the two actions may be the one being bound.
bool may_share(size_t first, size_t second) {
    const size_t tap = index_of(Action::last_weapon);
    const size_t hold = index_of(Action::drop_weapon);
    return (first == tap && second == hold) || (first == hold && second == tap);
}

// Such a code doesn't tell left from right, so capture_key waits on rather than store it.
bool is_generic_modifier(int code) {
    return code == eng::key::shift || code == eng::key::control || code == eng::key::alt;
}

}  // namespace

void bind_key(KeyBindings& keys, size_t action, int code) {
    for (size_t other = 0; other < keys.size(); ++other) {
        if (other != action && keys[other] == code && !may_share(action, other)) keys[other] = eng::key::none;
    }
    keys[action] = code;
}

// Clears every holder, the action itself included, before setting it; no pair may share a pad
// button.
void bind_pad_button(PadBindings& buttons, size_t action, uint32_t button) {
    for (uint32_t& bound : buttons) {
        if (bound == button) bound = eng::pad::none;
    }
    buttons[action] = button;
}

Capture capture_key(const eng::InputState& input, double waited_seconds, KeyBindings& keys, size_t action) {
    if (waited_seconds < capture_settle_seconds) return Capture::waiting;
    if (input.was_pressed(eng::key::escape)) return Capture::cancelled;
    if (input.was_pressed(eng::key::backspace)) {
        keys[action] = eng::key::none;
        return Capture::cleared;
    }
    int candidate = eng::key::none;
    for (const int modifier : sided_modifiers) {
        if (input.was_pressed(modifier)) candidate = modifier;
    }
    if (candidate == eng::key::none) candidate = input.first_pressed();
    if (candidate == eng::key::none || is_generic_modifier(candidate)) return Capture::waiting;
    bind_key(keys, action, candidate);
    return Capture::bound;
}

Capture capture_pad_button(const eng::InputState& input, const eng::PadState& pad, uint32_t first_new_button,
                           double waited_seconds, PadBindings& buttons, size_t action) {
    // Escape, the time limit and Backspace work at once; the settle time below holds back only pad
    // buttons.
    if (input.was_pressed(eng::key::escape)) return Capture::cancelled;
    if (waited_seconds > pad_capture_seconds || !pad.connected) return Capture::cancelled;
    if (input.was_pressed(eng::key::backspace)) {
        buttons[action] = eng::pad::none;
        return Capture::cleared;
    }
    if (waited_seconds < capture_settle_seconds) return Capture::waiting;
    // The menu button is passed over without ending the wait.
    if (first_new_button == eng::pad::none || first_new_button == eng::pad::start) return Capture::waiting;
    bind_pad_button(buttons, action, first_new_button);
    return Capture::bound;
}

}  // namespace brn
