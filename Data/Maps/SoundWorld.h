// The world into which footsteps and impacts cast their rays to learn what they touch.
#pragma once

#include "Data/Collision/CollisionWorld.h"
#include "Data/Maps/Map.h"

namespace qv {

// Fills `world` with the map's drawn triangles. Each one's surface code is its `qv::Material`.
void build_sound_world(const Map& map, eng::CollisionWorld& world);

}  // namespace qv
