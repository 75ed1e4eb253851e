// Where the third-person camera may stand behind the soldier's head without looking from inside a wall.
#pragma once

#include "Engine/Math/Vec3.h"

namespace eng {
class CollisionWorld;
}

namespace brn {

// Pulled in along the ray from `eye` toward `wanted` to just short of the first thing it meets, though not nearer to
// the eye than a tenth of the way, unless that tenth would already be at or past the wall.
eng::Vec3 third_person_camera_point(const eng::CollisionWorld& collision, const eng::Vec3& eye,
                                    const eng::Vec3& wanted);

}  // namespace brn
