// Builds the collision world of a map's drawn triangles.
#include "Data/Maps/SoundWorld.h"

namespace qv {

// Merges the map's batches into one triangle list for the collision world. Positions keep the
// order of the map's vertices, so its indices are passed on unchanged. A batch whose material
// number lies outside the map's table counts as concrete.
void build_sound_world(const Map& map, eng::CollisionWorld& world) {
    std::vector<eng::Vec3> positions;
    positions.reserve(map.vertices.size());
    for (const MapVertex& vertex : map.vertices) {
        positions.push_back(vertex.position);
    }

    std::vector<uint32_t> indices;
    std::vector<uint8_t> codes;
    for (const MapBatch& batch : map.batches) {
        const bool known = batch.material < map.materials.size();
        const Material material = known ? map.materials[batch.material].sound_material : Material::concrete;
        // Only whole triangles are taken: 8 indices give 2 triangles and 6 copied indices, which
        // keeps `indices` three times as long as `codes`.
        const uint32_t triangles = batch.index_count / 3;
        const auto first = map.indices.begin() + batch.first_index;
        indices.insert(indices.end(), first, first + triangles * 3);
        codes.insert(codes.end(), triangles, static_cast<uint8_t>(material));
    }
    world.build(positions, indices, codes);
}

}  // namespace qv
