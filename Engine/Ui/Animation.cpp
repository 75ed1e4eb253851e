// Easing curves and the spinner.
#include "Engine/Ui/Animation.h"

#include <array>
#include <cmath>
#include <numbers>

#include "Engine/Ui/Context.h"
#include "Engine/Ui/Paths.h"

namespace eng::ui {
namespace {

constexpr double full_turn = 2 * std::numbers::pi;
constexpr int spinner_segments = 32;
constexpr double spinner_sweep = 0.75;  // of a turn

float ease_in(float t, int power) {
    return std::pow(t, static_cast<float>(power));
}

float ease_out(float t, int power) {
    return 1 - ease_in(1 - t, power);
}

// Each half is a full curve at half scale. With power 2, t = 0.25 gives 0.5² / 2 = 0.125, and t =
// 0.75 gives 0.5 + 0.75 / 2 = 0.875.
float ease_in_out(float t, int power) {
    return t < 0.5f ? ease_in(2 * t, power) / 2 : 0.5f + ease_out(2 * t - 1, power) / 2;
}

}  // namespace

float ease(Curve curve, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (curve) {
        case Curve::quad_in: return ease_in(t, 2);
        case Curve::quad_out: return ease_out(t, 2);
        case Curve::quad_in_out: return ease_in_out(t, 2);
        case Curve::cubic_in: return ease_in(t, 3);
        case Curve::cubic_out: return ease_out(t, 3);
        case Curve::cubic_in_out: return ease_in_out(t, 3);
        case Curve::linear: break;
    }
    return t;
}

float ease_value(ImGuiID key, float target, const Tween& tween) {
    Context* context = Context::current();
    // Without a UI layer there is nowhere to remember a value, so it jumps straight to the target.
    if (!context) return target;
    const TweenTable::Sample sample = context->tweens.sample(key, target, tween, ImGui::GetTime());
    // The flag is only ever raised here, so a tween at rest cannot cancel the mark of one that is
    // still moving.
    if (sample.moving) context->animating = true;
    return sample.value;
}

void anim_mark_active() {
    if (Context* context = Context::current()) context->animating = true;
}

void draw_spinner(ImDrawList* list, ImVec2 centre, float radius, float thickness, ImU32 colour, float speed) {
    // The turn is reduced in double before the cast to float below, so the motion stays smooth
    // when the clock has grown large.
    const double head = std::fmod(ImGui::GetTime() * speed, 1.0);
    // The stroke is centred on its path, so this puts its outer edge on the radius: radius 10 and
    // thickness 2 give 9.
    const float middle = radius - thickness / 2;
    std::array<ImVec2, spinner_segments + 1> arc;
    for (int i = 0; i <= spinner_segments; ++i) {
        // Point 0 is the head and point 32 lies three quarters of a turn behind it, so 33 points
        // bound the 32 segments.
        const auto angle = static_cast<float>((head - spinner_sweep * i / spinner_segments) * full_turn);
        arc[i] = centre + ImVec2(std::cos(angle), std::sin(angle)) * middle;
    }
    // The tail fades out. Its alpha is 1 because an end colour of 0 would mean none.
    const ImU32 tail = (colour & ~IM_COL32_A_MASK) | IM_COL32(0, 0, 0, 1);
    draw_path(list, arc.data(), static_cast<int>(arc.size()),
              {.colour = colour, .thickness = thickness, .cap = LineCap::round, .end_colour = tail}, false);
    anim_mark_active();
}

void spinner(const char* id, float radius, float thickness, ImU32 colour, float speed) {
    const ImVec2 reach(radius, radius);
    const ImVec2 centre = ImGui::GetCursorScreenPos() + reach;
    ImGui::PushID(id);
    ImGui::Dummy(reach * 2);
    ImGui::PopID();
    // Dummy has already taken up the space, so the layout holds when the spinner is clipped; it is
    // then neither drawn nor counted as animating.
    if (ImGui::IsItemVisible()) draw_spinner(ImGui::GetWindowDrawList(), centre, radius, thickness, colour, speed);
}

}  // namespace eng::ui
