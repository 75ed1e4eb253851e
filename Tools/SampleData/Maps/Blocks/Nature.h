// Rocks, trees and the land round a map. No two of a kind are alike.
#pragma once

#include "Tools/SampleData/Maps/Scene/Site.h"
#include "Tools/SampleData/Maps/Textures/Palette.h"

namespace sample::maps {

using Tree = void (*)(const Site&);

void rock(const Site& site, float radius, float height, Skin skin);

// Crags all round an area that nobody can climb or pass, perhaps with trees among them.
void cliffs(const Site& site, Area area, float height, Skin skin, Tree tree = nullptr);

void leafy_tree(const Site& site);
void pine(const Site& site);
void snowy_pine(const Site& site);
void palm(const Site& site);
void dead_tree(const Site& site);

// A belt of trees outside the ground, `distance` from its edge.
void woods(const Site& site, float distance, float spacing, Tree tree);

// Carries the ground on to the horizon, for those who look out from high up.
void open_country(const Site& site, const Texture& texture);

// A hole in the ground, with ankle-deep water that can be waded through.
void pool(const Site& site, Area area, const Texture& water, const Texture& kerb);

}  // namespace sample::maps
