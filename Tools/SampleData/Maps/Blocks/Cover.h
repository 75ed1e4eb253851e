// Things to duck behind. Each stands on its site's origin, with its long side along x.
#pragma once

#include "Tools/SampleData/Maps/Scene/Site.h"
#include "Tools/SampleData/Maps/Textures/Palette.h"

namespace sample::maps {

constexpr float container_length = 600;
constexpr float container_width = 244;
constexpr float container_height = 260;

void crate(const Site& site, float size = 110, const Texture& texture = tex::wood_crate);

// Two crates with a third on top: taller than a soldier.
void crate_stack(const Site& site, const Texture& texture = tex::wood_crate);

void barrel(const Site& site, const Texture& texture);
void barrel_group(const Site& site, const Texture& texture);
void sandbag_wall(const Site& site, float length);

// Three walls of sandbags, open towards -z.
void sandbag_nest(const Site& site);

void road_barrier(const Site& site, float length = 260);
void container(const Site& site, const Texture& paint);
void log_pile(const Site& site, const Texture& top = tex::wood_bark);
void market_stall(const Site& site, const Texture& awning);
void bench(const Site& site);
void planter(const Site& site, float length);
void tent(const Site& site, const Texture& canvas);

// Netting on four poles, for shade.
void canopy(const Site& site, Area area, const Texture& canvas);

void gravestone(const Site& site);

}  // namespace sample::maps
