// Maps carry no lamps, only the blended shafts and halos that were drawn for them. This reads the lamps back out.
#pragma once

#include <span>

#include "Data/Maps/Map.h"

namespace qv {

// A lamp without a beam, which shines down.
MapLamp plain_lamp(const eng::Vec3& origin, float length, float width, int32_t colour);

// Adds the glow of a blended mesh to the map, and a lamp for each fan of its triangles that makes a cone (the first 16
// of them), or else one for the whole mesh. `points` are in the map's space.
void add_glow_and_lamps(Map& map, std::span<const eng::Vec3> points, std::span<const uint16_t> indices, int32_t colour);

}  // namespace qv
