// The soldiers' motions, under the names that the game asks for. It plays one for the legs and one for the upper body
// at once, so the hips never tilt in a leg motion: the aim would tilt with them.
#pragma once

#include "Tools/SampleData/Models/Soldiers/Skeleton.h"

namespace sample::models {

// "l_...": standing, crouching, walking, running and jumping, all on the spot.
std::vector<Motion> leg_motions();

// "u_<code>_<action>" for every way of holding a weapon.
std::vector<Motion> arm_motions();

// "u_01_..." as the undead do them.
std::vector<Motion> undead_arm_motions();

// "a_ud_..." from standing and "a_dd_..." from a crouch. They move the whole body and end flat on the ground.
std::vector<Motion> death_motions();

// Standing at ease with empty hands, for the menus.
Motion menu_motion();

Posture aiming_rifle();

// Down on his haunches, with everything above the hips as it was.
Posture crouched(Posture standing);

}  // namespace sample::models
