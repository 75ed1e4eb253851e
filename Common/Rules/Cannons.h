// The pirate ship's cannons, and how what they fire (or an undead throws) flies and bursts. Lengths are centimetres.
#pragma once

#include <span>
#include <string_view>

#include "Engine/Math/Vec3.h"

namespace brn {

struct Cannon {
    eng::Vec3 position;
    eng::Vec3 facing;  // level, of unit length
};

// Empty for every map but "pirateship".
std::span<const Cannon> map_cannons(std::string_view map);

// The unit direction nearest to `aim` that the cannon can fire in: a quarter turn to either side, from 25 degrees down
// to 80 up.
eng::Vec3 clamp_cannon_aim(const Cannon& cannon, eng::Vec3 aim);

// Where a projectile is after so many seconds.
eng::Vec3 throw_arc_point(eng::Vec3 origin, eng::Vec3 velocity, float seconds);

constexpr float burst_radius = 300;

// The damage of a projectile's burst at a distance from it.
int burst_damage(float distance);

}  // namespace brn
