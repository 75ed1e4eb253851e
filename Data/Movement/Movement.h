// One step of a soldier through a map. The player's own soldier and the server's bots take the same step, so client
// and server agree on where a soldier can go. Nothing here allocates or keeps state.
#pragma once

#include "Data/Collision/CollisionWorld.h"
#include "Data/Movement/MoveParams.h"
#include "Data/Movement/MoveState.h"
#include "Data/Movement/Stance.h"

namespace brn {

// `speed_factor` scales the run speed: the weapon in hand, worn parts, skills.
MoveResult move_soldier(MoveState& state, const MoveInput& input, float dt, const MoveParams& params,
                        const eng::CollisionWorld& world, float speed_factor = 1);

// Whether the box of that stance fits where he is.
bool hull_is_free(const MoveParams& params, const eng::CollisionWorld& world, const MoveState& state, bool crouched,
                  bool tucked);

// The feet of a standing soldier put on the ground under the point; the point itself when there is no room.
eng::Vec3 drop_to_ground(const MoveParams& params, const eng::CollisionWorld& world, const eng::Vec3& point);

// `height` is from the top of the fall. A negative `adjust_percent` softens it; a positive one changes nothing.
int32_t fall_damage(float height, int32_t adjust_percent);

// The height gained or lost between two places on the ground when a stair made it, for the camera to smooth away.
// 0 for a slope, a fall or a teleport.
float stair_offset(const MoveParams& params, const eng::Vec3& before, const eng::Vec3& after);

}  // namespace brn
