// What a shot that the server itself fires meets: a bot's bullet, an undead's rock. Soldiers are three upright boxes
// here, which do not turn with them.
#pragma once

#include "Data/Movement/HitZone.h"
#include "Engine/Math/Vec3.h"

namespace brns {

struct MatchState;
struct Soldier;

struct RayEnd {
    float distance = 0;         // to the enemy or the wall that stops it, else its whole range
    Soldier* victim = nullptr;  // only enemies are hit
    brn::HitZone zone = brn::HitZone::none;
};

RayEnd bot_ray_hit(MatchState& match, const Soldier& shooter, const eng::Vec3& origin, const eng::Vec3& direction,
                   float range);

}  // namespace brns
