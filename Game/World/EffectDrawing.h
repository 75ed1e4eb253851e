// How the match's effects look: marks and sprays on the surfaces, puffs, blasts and smoke, and the soft shadow under
// each soldier. Reads the world and queues sprites; changes nothing.
#pragma once

namespace eng {
class CollisionWorld;
}

namespace brn {

class WorldRenderer;
struct EffectTextures;
struct WorldState;

// `lighter` when the sun shadows were drawn this frame.
void draw_blob_shadows(WorldRenderer& renderer, const WorldState& world, const EffectTextures& textures,
                       const eng::CollisionWorld* collision, int shadows_setting, bool lighter, double now);
void draw_effects(WorldRenderer& renderer, const WorldState& world, const EffectTextures& textures, double now);

}  // namespace brn
