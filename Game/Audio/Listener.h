// How a sound at a place in the world is heard: its level by distance, and its side by direction.
#pragma once

#include "Engine/Math/Vec3.h"

namespace brn {

struct Listener {
    eng::Vec3 position;
    float yaw = 0;  // degrees

    struct Bearing {
        float pan = 0;
        float level = 1;  // a little less from behind
    };

    float metres_to(const eng::Vec3& source) const;
    Bearing bearing_of(const eng::Vec3& source) const;
};

eng::Vec3 listener_right(float yaw);

// Full within the near distance (2 m at least), then the inverse of the distance up to the far one, and from there
// straight down to silence at twice that. All in metres.
float level_at_distance(float distance, float near_distance, float far_distance);

}  // namespace brn
