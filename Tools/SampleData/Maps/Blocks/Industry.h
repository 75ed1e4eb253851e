// The plant of factories and military bases.
#pragma once

#include "Tools/SampleData/Maps/Blocks/Structures.h"

namespace sample::maps {

void storage_tank(const Site& site, float radius, float height, const Texture& plates);

// A cylinder with rounded ends, lying along x with its axis through the site.
void vessel(const Site& site, float length, float radius, const Texture& plates);

// The same on cradles.
void lying_tank(const Site& site, const Texture& plates);

// Pipes on frames, high enough to walk under, which come out of the ground at both ends.
void pipe_bridge(const Run& run, float height);

void smokestack(const Site& site, float height);
void cooling_tower(const Site& site);
void radio_mast(const Site& site, float height);
void watchtower(const Site& site);
void generator(const Site& site);

// It spans `width` along x.
void gantry_crane(const Site& site, float width, float height);

// It looks up towards +z.
void dish(const Site& site, float radius);

// It stands on its tail.
void rocket(const Site& site, float length);

// A painted line on the ground.
void marking(const Run& run, const Texture& paint, float width = 14);
void dashed_marking(const Run& run, const Texture& paint);
void outline(const Site& site, Area area, const Texture& paint, float width = 14);

// A painted square with its letter, and the bomb site itself.
void marked_bomb_site(const Site& site, const Texture& letter);

}  // namespace sample::maps
