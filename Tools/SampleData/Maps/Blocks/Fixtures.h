// The building blocks that need one of the game's placed objects: what is climbed, seen through, shines or moves.
#pragma once

#include "Tools/SampleData/Maps/Scene/Objectives.h"

namespace sample::maps {

constexpr Colour lamplight{0.62f, 0.47f, 0.27f};

// Against a wall in the plane z 0, to be climbed from -z.
void ladder(const Site& site, float height);

// In the plane z 0, from y 0 upwards.
void glass_pane(const Site& site, float width, float height);

void supply_crate(const Site& site);
void shrub(const Site& site);
void flagpole(const Site& site, Team team, float height = 560);

// A banner in a side's colours, hung on the plane z 0 with its top at the site.
void banner(const Site& site, Team team);

// Lights that are only baked, for rooms that would be dark by day. They hang from the site.
void strip_light(const Site& site, float reach = 750);

// These also glow and light the soldiers.
void pendant_lamp(const Site& site);
void wall_lantern(const Site& site);
void floodlight(const Site& site, float height = 430);
void fire_barrel(const Site& site);

// A lantern on a post, which burns only at night.
void street_lamp(const Site& site);

}  // namespace sample::maps
