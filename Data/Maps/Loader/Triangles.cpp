// Appends drawn and colliding triangles to a map.
#include "Data/Maps/Loader/Triangles.h"

namespace qv {

// Puts triangles at the end of the map's arrays and grows its bounds with them. A batch notes the
// size of the index array before its own indices go in, so that number is its first index; the
// vertices must already be in the map, since the bounds are read from them.
void append_batches(Map& map, const IndexLists& lists, int32_t lightmap) {
    for (const auto& [material, indices] : lists) {
        MapBatch batch{material, lightmap, static_cast<uint32_t>(map.indices.size()),
                       static_cast<uint32_t>(indices.size())};
        for (const uint32_t index : indices) {
            batch.bounds.add(map.vertices[index].position);
        }
        map.indices.insert(map.indices.end(), indices.begin(), indices.end());
        map.bounds.merge(batch.bounds);
        map.batches.push_back(batch);
    }
}

void append_collision(Map& map, std::span<const eng::Vec3> points, std::span<const uint16_t> indices,
                      SurfaceKind surface, uint16_t piece) {
    // Indices count from the first of `points`, so they are shifted: with 100 vertices already
    // present, index 2 becomes 102.
    const auto base = static_cast<uint32_t>(map.collision_vertices.size());
    for (const eng::Vec3& point : points) {
        map.collision_vertices.push_back(point);
        map.bounds.add(point);
    }
    for (const uint16_t index : indices) {
        map.collision_indices.push_back(base + index);
    }
    // Surface and piece are stored once per triangle and must stay in step with the indices: 6
    // indices add 2 entries to each.
    const size_t triangles = indices.size() / 3;
    map.collision_surfaces.insert(map.collision_surfaces.end(), triangles, static_cast<uint8_t>(surface));
    map.collision_pieces.insert(map.collision_pieces.end(), triangles, piece);
}

bool normal_usable(const eng::Vec3& normal) {
    const float squared = eng::length_squared(normal);
    // Compares squares and so needs no root: lengths between 0.5 and 1.5 pass.
    return squared > 0.25f && squared < 2.25f;  // false for NaN too
}

eng::Vec3 unit_normal(const eng::Vec3& normal) {
    const eng::Vec3 unit = eng::normalize(normal);
    // Checked after normalising, so a short or long normal keeps its direction, and only a result
    // that is zero or not finite gives way to straight up.
    return normal_usable(unit) ? unit : eng::Vec3{0, 1, 0};
}

}  // namespace qv
