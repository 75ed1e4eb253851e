// The hours and climates that the maps are lit in. Each is one sky and the light that comes from it.
#pragma once

#include <array>
#include <string>

#include "Engine/Core/Image.h"
#include "Engine/Math/Vec3.h"
#include "Tools/SampleData/Kit/Colour.h"

namespace sample::maps {

struct Weather {
    std::string_view name;
    float sun_yaw = 0;  // where it stands; at night, the moon
    float sun_pitch = 0;
    Colour sunlight;  // these two as a lightmap holds them: half of what reaches the screen
    Colour skylight;
    Colour zenith, horizon, cloud, hills;
    float cloud_cover = 0.4f;
    float hill_height = 0.1f;  // the sine of the angle that the highest reach
    bool snowy_peaks = false;
    bool night = false;

    eng::Vec3 towards_sun() const;
    Colour sky_at(const eng::Vec3& direction) const;

    // Faces are in the game's order: +x, -x, top, bottom, -z, +z.
    std::string sky_file_name(size_t face) const;
    eng::Image sky_face(size_t face) const;
};

namespace weather {
extern const Weather afternoon, morning, desert_noon, evening, alpine, tropical, hazy, moonlit, sickly_night;
}

}  // namespace sample::maps
