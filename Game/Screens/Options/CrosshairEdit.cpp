/*
 * Keeps an edited crosshair presentable, steps through the presets and times the preview's
 * opening, each as a calculation with no state kept between calls.
 */
#include "Game/Screens/Options/CrosshairEdit.h"

#include <cmath>
#include <numbers>

namespace brn {
namespace {

constexpr double preview_period = 3.2;
constexpr double preview_opens_at = 2;
// Added to preview_opens_at this makes exactly preview_period, so the movement is back at zero
// when the cycle restarts; change the three together.
constexpr double preview_open_seconds = 1.2;
constexpr float preview_widest = 12;

}  // namespace

// The dot's size is left unrounded, as its slider works in tenths.
void tidy_crosshair(Crosshair& crosshair) {
    crosshair.length = std::round(crosshair.length);
    crosshair.thickness = std::round(crosshair.thickness);
    crosshair.gap = std::round(crosshair.gap);
    crosshair.circle_radius = std::round(crosshair.circle_radius);
    if (!crosshair.lines && !crosshair.dot && !crosshair.circle) crosshair.dot = true;
}

int step_crosshair_preset(int preset, int step) {
    if (preset < 0) return step > 0 ? 0 : crosshair_preset_count - 1;
    // Adding the count first keeps a step of -1 from preset 0 off a negative remainder: it lands
    // on the last preset.
    return (preset + step + crosshair_preset_count) % crosshair_preset_count;
}

float preview_spread(double seconds) {
    const double t = std::fmod(seconds, preview_period);
    if (t <= preview_opens_at) return 0;
    // Half a sine wave: 0 at 2 seconds, the full 12 at 2.6, and 0 again at 3.2.
    return static_cast<float>(std::sin((t - preview_opens_at) / preview_open_seconds * std::numbers::pi)) *
           preview_widest;
}

}  // namespace brn
