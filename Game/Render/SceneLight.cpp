// The night grade for day maps and the day grade for night maps.
#include "Game/Render/SceneLight.h"

#include <algorithm>
#include <cmath>

#include "Common/Rules/RoomSettings.h"
#include "Engine/Math/Angles.h"

namespace brn {
namespace {

// Chooses and applies the grade for a map that is shown at another hour than its light was baked
// at. for_hour compares the two hours and returns a grade that is off when they agree, and
// otherwise the night grade, whose exposure follows the bake's brightness, or the fixed day grade.
// applied_to and moon_direction then work from the fields of that grade.
constexpr float well_lit_bake = 0.67f;

// Brings dark and bright maps to about the same night.
float night_exposure(float bake_brightness) {
    if (bake_brightness <= 0) return 1;
    // A bake of 0.67 gives 1. One of 0.2 would give about 2.8 and is held to 2; one of 1 gives
    // about 0.71.
    return std::clamp(std::pow(well_lit_bake / std::max(bake_brightness, 0.05f), 0.85f), 0.5f, 2.0f);
}

HourGrade night_grade(float bake_brightness) {
    return {.on = true,
            .sun_tint = {0.48f, 0.55f, 0.76f},
            .shade_tint = {0.28f, 0.32f, 0.49f},
            .fill = {0.05f, 0.06f, 0.1f},
            .unlit_gain = 0.55f,
            .saturation = 0.55f,
            .bake_exposure = night_exposure(bake_brightness),
            .zenith = {0.02f, 0.03f, 0.08f},
            .horizon = {0.07f, 0.09f, 0.16f},
            .zenith_mix = 0.85f,
            .box_gain = 0.16f,
            .stars = 1,
            .moon = 1,
            .fog_colour = {0.035f, 0.045f, 0.085f},
            .fog_density = 0.00005f};
}

HourGrade day_grade() {
    return {.on = true,
            .own_colours = true,
            .fill = {0.4f, 0.4f, 0.42f},
            .sun_colour = {0.95f, 0.92f, 0.85f},
            .ambient = {0.55f, 0.56f, 0.6f},
            .zenith = {0.28f, 0.48f, 0.82f},
            .horizon = {0.7f, 0.78f, 0.88f},
            .gradient = 1,
            .fog_colour = {0.66f, 0.72f, 0.8f},
            .fog_density = 0.000015f};
}

}  // namespace

HourGrade HourGrade::for_hour(TimeOfDay hour, bool night_map, float bake_brightness) {
    const bool night = hour == TimeOfDay::night;
    // `on` stays false here, so applied_to returns the light as it came.
    if (night == night_map) return {.no_sun = night};
    return night ? night_grade(bake_brightness) : day_grade();
}

SceneLight HourGrade::applied_to(SceneLight light) const {
    if (!on) return light;
    light.sun_colour = own_colours ? sun_colour : scaled(light.sun_colour, sun_tint);
    light.ambient = own_colours ? ambient : scaled(light.ambient, shade_tint);
    light.fog_colour = fog_colour;
    // The map's own density is kept, though the fog's colour is replaced either way.
    if (light.fog_density <= 0) light.fog_density = fog_density;
    return light;
}

eng::Vec3 HourGrade::moon_direction(const eng::Vec3& sun_dir) const {
    constexpr float overhead_sun_spread = 0.15f;
    constexpr eng::Vec3 bearing_under_overhead_sun{0.55f, 0, -0.62f};
    // sun_dir is the way the light travels, so its opposite points to where the sun stands.
    eng::Vec3 bearing = -flat(sun_dir);
    // A sun almost overhead leaves too short a horizontal part to take a bearing from.
    if (length(bearing) < overhead_sun_spread) bearing = bearing_under_overhead_sun;
    const float elevation = eng::radians(moon_elevation);
    return normalize(bearing) * std::cos(elevation) + eng::Vec3{0, std::sin(elevation), 0};
}

}  // namespace brn
