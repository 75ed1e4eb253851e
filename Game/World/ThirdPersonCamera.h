// Where the third-person camera may stand behind the soldier's head without looking from inside a wall.
#pragma once

#include "Engine/Math/Vec3.h"

namespace eng {
class CollisionWorld;
}

namespace brn {

// Half the side of the box that the camera is pushed back in: wider than the corners of the near plane, so that no
// wall or pillar behind the soldier comes between them and the camera.
constexpr float third_person_clearance = 12;

// As far from `eye` toward `wanted` as that box can go, short of the first thing it meets.
eng::Vec3 third_person_camera_point(const eng::CollisionWorld& collision, const eng::Vec3& eye,
                                    const eng::Vec3& wanted);

}  // namespace brn
