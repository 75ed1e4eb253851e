// Shooting through walls. A shot passes when `CollisionWorld::wall_thickness`, limited to its weapon's depth, allows
// it.
#pragma once

#include "Common/Rules/Weapons.h"

namespace brn {

// Centimetres of wall that the weapon's shots pass; 0 for one that passes none.
float penetration_depth(const WeaponDef& weapon);

// What is left of the damage behind that much wall: 1 with none, falling to 0.4 at the weapon's whole depth.
float wall_damage_factor(float thickness, float depth);

}  // namespace brn
