// What the own soldier does to the world besides moving and shooting: his spray on the wall ahead, and dropping and
// picking up weapons, which the server decides and answers.
#pragma once

#include "Common/Protocol/ModeMessages.h"

namespace eng {
class CollisionWorld;
}

namespace brn {

class WorldHooks;
struct WorldState;

constexpr float spray_reach = 180;
constexpr float pick_up_reach = 140;

// The own soldier is one of the undead of a horror mode.
bool own_is_undead(const WorldState& world);
// The nearest weapon lying within reach; of equal distances the later one. Null for none.
const proto::ModeObject* nearest_ground_weapon(const WorldState& world);

// True when a spray was placed or asked for.
bool place_spray(WorldState& world, const eng::CollisionWorld* collision, WorldHooks& hooks, double now);
void drop_weapon(const WorldState& world, WorldHooks& hooks);
void pick_up_weapon(const WorldState& world, WorldHooks& hooks);

}  // namespace brn
