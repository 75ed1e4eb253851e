// The keyboard and the mouse as one frame sees them. The window writes it, the game reads it, and the main loop calls
// end_frame() after presenting. Main thread only.
#pragma once

#include <bitset>

#include "Engine/Platform/KeyCodes.h"

namespace eng {

class InputState {
public:
    float wheel = 0;  // notches turned during this frame, forward positive
    float dx = 0;     // raw mouse motion during this frame in device counts, right positive
    float dy = 0;     // down positive

    // Keyboard codes only; any other is ignored.
    void set_key(int code, bool down);
    void set_mouse_button(MouseButton button, bool down);

    // Releases everything, so that no key sticks when the focus goes. This frame's presses still count.
    void clear();
    void end_frame();

    // These take any key code, mouse buttons included, and answer false for a number that is none.
    bool is_down(int code) const;
    bool was_down(int code) const;     // at the end of the previous frame
    bool was_pressed(int code) const;  // went down during this frame, even if it is up again

    // The lowest code pressed during this frame (so keys come before mouse buttons), or 0.
    int first_pressed() const;

private:
    void set(int code, bool down);

    std::bitset<key_code_count> held_;
    std::bitset<key_code_count> previous_;
    std::bitset<key_code_count> latched_;  // keeps a tap that begins and ends between two frames
};

}  // namespace eng
