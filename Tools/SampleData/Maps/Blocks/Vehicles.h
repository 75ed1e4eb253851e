// Lorries and rolling stock. Each stands along x, with its front towards +x.
#pragma once

#include "Tools/SampleData/Maps/Scene/Site.h"
#include "Tools/SampleData/Maps/Textures/Palette.h"

namespace sample::maps {

void lorry(const Site& site, const Texture& paint, const Texture& tarpaulin);
void hand_cart(const Site& site);

// The rails are low enough to walk over without a bump.
void track(const Run& run);

constexpr float wagon_length = 940;  // over its buffers
void box_wagon(const Site& site, const Texture& sides);
void tank_wagon(const Site& site, const Texture& plates);
void container_wagon(const Site& site, const Texture& paint);
void locomotive(const Site& site);

}  // namespace sample::maps
