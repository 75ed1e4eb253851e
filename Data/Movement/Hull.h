// A soldier's box in the world: where it fits, and how it slides along walls and up stairs. Positions are his feet.
#pragma once

#include "Data/Collision/CollisionWorld.h"
#include "Data/Movement/MoveParams.h"

namespace brn {

struct Hull {
    const MoveParams& params;
    const eng::CollisionWorld& world;
    bool crouched = false;
    bool tucked = false;

    bool fits_at(const eng::Vec3& feet) const;
};

// The hit's point is where the feet stop.
eng::CollisionHit trace_hull(const Hull& hull, const eng::Vec3& from, const eng::Vec3& to);

// Moves for `dt` seconds and bends the velocity along whatever the box touches.
void slide_move(const Hull& hull, eng::Vec3& position, eng::Vec3& velocity, float dt);

// Slides both at floor level and a step higher, and keeps whichever gets further.
void step_move(const Hull& hull, eng::Vec3& position, eng::Vec3& velocity, float dt);

}  // namespace brn
