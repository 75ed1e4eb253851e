/*
 * Matches a free scale to the offered steps, moves a look round its ring and words the drawn size,
 * by plain arithmetic with no state kept between calls.
 */
#include "Game/Screens/Options/FidelitySteps.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Text.h"
#include "Game/Settings/FidelitySettings.h"

namespace brn {
namespace {

constexpr int full_scale_step = 4;
constexpr int smallest_side = 16;
constexpr int largest_side = 8192;

int scaled_side(int side, float scale) {
    // The sides are rounded and clamped apart from each other: 5120 x 2880 at 2.0 comes out as
    // 8192 x 5760.
    return std::clamp(static_cast<int>(std::lround(static_cast<double>(side) * scale)), smallest_side, largest_side);
}

}  // namespace

int nearest_render_scale(float scale) {
    // Held from the start and displaced only by a strictly smaller distance, so 1.125, which is
    // 0.125 from both 100% and 125%, stays at 100%.
    int nearest = full_scale_step;
    float distance = std::fabs(scale - render_scale_steps[nearest].scale);
    for (int step = 0; step < render_scale_count; ++step) {
        const float to_step = std::fabs(scale - render_scale_steps[step].scale);
        if (to_step < distance) {
            nearest = step;
            distance = to_step;
        }
    }
    return nearest;
}

int step_fidelity_look(int look, int step) {
    if (look < 0) return step > 0 ? 0 : fidelity_preset_count - 1;
    return (look + step + fidelity_preset_count) % fidelity_preset_count;
}

std::string drawn_size_note(eng::PixelSize picture, float render_scale) {
    const char* finish = "";
    if (render_scale > 1.01f) finish = ", then made finer";
    if (render_scale < 0.99f) finish = ", then enlarged";
    return eng::stringf("The match is drawn at %d x %d%s.", scaled_side(picture.width, render_scale),
                        scaled_side(picture.height, render_scale), finish);
}

}  // namespace brn
