// Binding a key action to a key or a pad button, by waiting for the next one pressed.
#pragma once

#include <cstdint>

#include "Engine/Platform/InputState.h"
#include "Engine/Platform/PadState.h"
#include "Game/Settings/Controls.h"

namespace brn {

// A press that ends the wait soon after the click that began it would be that click itself.
constexpr double capture_settle_seconds = 0.2;
// A pad button is waited for this long at most.
constexpr double pad_capture_seconds = 6;

enum class Capture { waiting, cancelled, cleared, bound };

// Gives the key to the action and takes it off every other, but Last weapon and Drop the weapon may share one.
void bind_key(KeyBindings& keys, size_t action, int code);
void bind_pad_button(PadBindings& buttons, size_t action, uint32_t button);

// One frame of waiting for a key: Escape gives up, Backspace unbinds, and a sided modifier wins over a plain key.
Capture capture_key(const eng::InputState& input, double waited_seconds, KeyBindings& keys, size_t action);

// One frame of waiting for a pad button. The menu button cannot be bound.
Capture capture_pad_button(const eng::InputState& input, const eng::PadState& pad, uint32_t first_new_button,
                           double waited_seconds, PadBindings& buttons, size_t action);

}  // namespace brn
