// The light of a scene, and the grade that recolours it for an hour which its map was not made at.
#pragma once

#include <cstdint>

#include "Engine/Math/Vec3.h"

namespace brn {

enum class TimeOfDay : uint8_t;

struct SceneLight {
    eng::Vec3 sun_dir{-0.35f, -0.85f, 0.4f};  // the way the light travels
    eng::Vec3 sun_colour{0.75f, 0.72f, 0.66f};
    eng::Vec3 ambient{0.55f, 0.55f, 0.58f};
    float exposure = 1;  // the player's brightness
    eng::Vec3 fog_colour{0.6f, 0.62f, 0.66f};
    float fog_density = 0;  // per centimetre
};

// A map's light is baked at one hour: by day, or by night in the horror maps. The defaults change nothing.
struct HourGrade {
    // `bake_brightness` is 0.67 for a well-lit bake, and 0 or less when it is not known.
    static HourGrade for_hour(TimeOfDay hour, bool night_map, float bake_brightness);

    bool on = false;
    bool own_colours = false;  // sun_colour and ambient replace the scene's: the day grade
    bool no_sun = false;       // a night map's own night, in which nobody casts a shadow

    eng::Vec3 sun_tint{1, 1, 1};    // on what the bake left bright
    eng::Vec3 shade_tint{1, 1, 1};  // on the bake's shade
    eng::Vec3 fill;                 // added over the bake
    float knee_low = 0.55f;         // the luma at which the bake starts to count as sunlit
    float knee_high = 1.15f;        // and at which it is fully so
    float unlit_gain = 1;
    float saturation = 1;
    float bake_exposure = 1;
    eng::Vec3 sun_colour{1, 1, 1};
    eng::Vec3 ambient{1, 1, 1};

    eng::Vec3 zenith;
    eng::Vec3 horizon;
    float zenith_mix = 0;  // how far the sky box takes the colour of the gradient between those two
    float box_gain = 1;
    float gradient = 0;  // at 1 the gradient replaces the sky box
    float stars = 0;
    float moon = 0;
    float moon_elevation = 48;  // degrees

    eng::Vec3 fog_colour{0.5f, 0.5f, 0.5f};
    float fog_density = 0;  // for a map that has no fog of its own

    // The scene's light at this hour.
    SceneLight applied_to(SceneLight light) const;
    // The unit vector toward the moon, which stands on the side that the map's sun does.
    eng::Vec3 moon_direction(const eng::Vec3& sun_dir) const;
};

}  // namespace brn
