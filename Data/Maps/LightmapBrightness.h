// Measures how brightly a map was baked, so that the renderer can regrade it for another hour.
#pragma once

#include "Data/Archives/AssetManager.h"
#include "Data/Maps/Map.h"

namespace qv {

constexpr float unknown_brightness = -1.0f;

// The mean light that the map's lightmaps give once the renderer has doubled them (about 0.67 for a day map), or
// `unknown_brightness` when there is nothing to measure.
float lightmap_brightness(const qv1::data::AssetManager& assets, const Map& map);

}  // namespace qv
