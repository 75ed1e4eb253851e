// Easing, tweens that remember themselves by key, and the busy spinner. For use inside a UI frame.
#pragma once

#include <imgui.h>

namespace eng::ui {

enum class Curve { linear, quad_in, quad_out, quad_in_out, cubic_in, cubic_out, cubic_in_out };

// 0 up to t = 0, 1 from t = 1 on.
float ease(Curve curve, float t);

struct Tween {
    float seconds = 0.2f;
    Curve curve = Curve::cubic_out;
};

// The value kept under `key`. It starts at the target; when the target changes it moves there from where it is.
float ease_value(ImGuiID key, float target, const Tween& tween);

// Notes that something moved during this frame (see UiLayer::animating).
void anim_mark_active();

// An item at the current window's cursor, 2 x radius pixels square. Speed 1 is one turn a second.
void spinner(const char* id, float radius, float thickness, ImU32 colour, float speed = 1);
// The same, anywhere.
void draw_spinner(ImDrawList* list, ImVec2 centre, float radius, float thickness, ImU32 colour, float speed = 1);

}  // namespace eng::ui
