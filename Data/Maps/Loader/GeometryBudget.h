// How much the placed objects may make one map load hold. The files of a map are read whole, so what they hold is
// bounded by their size; but a small world file can place one large mesh any number of times, or name any number of
// object types that all read it. What would pass a bound is left out, and the load goes on.
#pragma once

#include <cstdint>

namespace qv {

struct GeometryBudget {
    uint64_t drawn_vertices = 4'000'000;  // of the whole map, every frame of its moving objects included
    uint64_t drawn_indices = 16'000'000;
    uint64_t collision_points = 4'000'000;
    uint64_t collision_indices = 16'000'000;
    uint64_t type_mesh_bytes = 256ull << 20;  // the meshes of the object types that one load reads
};

}  // namespace qv
