// What the level's triangles and the objects' have in common on their way into the map.
#pragma once

#include <span>

#include "Data/Maps/Map.h"

namespace qv {

// For each material, indices into the map's vertices.
using IndexLists = std::map<uint32_t, std::vector<uint32_t>>;

// Adds a batch for each list, in the order of the materials, and grows the map's bounds.
void append_batches(Map& map, const IndexLists& lists, int32_t lightmap);

constexpr uint16_t level_piece = 0;

// `points` are in the map's space, and `piece` is an index into its `piece_names`.
void append_collision(Map& map, std::span<const eng::Vec3> points, std::span<const uint16_t> indices,
                      SurfaceKind surface, uint16_t piece);

// The direction of `normal` at unit length; straight up when it has none.
eng::Vec3 unit_normal(const eng::Vec3& normal);

// Whether a stored normal is finite and of roughly unit length.
bool normal_usable(const eng::Vec3& normal);

}  // namespace qv
