// How every widget of the kit takes its input: an invisible button over a box.
#pragma once

#include <algorithm>

#include "Game/Ui/Kit/LayoutSpace.h"

namespace brn::ui::kit {

// The frames of a button's sprite strip, from the top.
enum ButtonFrame { resting_frame, hovered_frame, pressed_frame };

struct Hit {
    bool clicked = false;
    bool hovered = false;
    bool active = false;

    bool pressed() const { return hovered && active; }

    // The frame to show of a strip that has `frame_count`.
    int frame(int frame_count, bool enabled = true) const {
        if (!enabled || !hovered) return resting_frame;
        return std::min<int>(frame_count - 1, active ? pressed_frame : hovered_frame);
    }
};

// The label tells apart several boxes of one widget.
Hit hit_box(int id, const char* label, Box box);

// Whether the mouse is over the box as the hit box of that id and label would find it: over the part that shows in
// this window, with no window or popup above it, and no other widget held. It is for a widget that paints what it holds
// first and lays its own hit box under that afterwards, so that the buttons on it take their clicks; a hover found
// from the frame before would lose a press that comes with the mouse, as a tap does.
bool mouse_over(int id, const char* label, Box box);

}  // namespace brn::ui::kit
