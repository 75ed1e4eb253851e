// How the match's effects look: marks and sprays on the surfaces, puffs, blasts and smoke, and the soft shadow under
// each soldier. Reads the world and queues sprites; changes nothing.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "Engine/Math/Vec3.h"

namespace eng {
class CollisionWorld;
}

namespace brn {

class WorldRenderer;
struct Blast;
struct EffectTextures;
struct Puff;
struct SpentCase;
struct WorldState;

// A spent case is whole until 5 s after it was thrown and fades out in its last second.
float case_alpha(const SpentCase& spent, double now);

// A puff grows fast at first and fades slowly; it is not drawn before it is born.
struct PuffLook {
    float size = 0;
    float alpha = 0;  // 0..255
};
std::optional<PuffLook> puff_look(const Puff& puff, double now);

// What a blast shows at a moment: a flash grenade only its short flash, a full blast also its fireball and a frame of
// the explosion's animation.
struct BlastSprite {
    enum class Kind { flash, fireball, frame };
    Kind kind = Kind::flash;
    int frame = 0;  // of the animation, for a frame
    eng::Vec3 position;
    float size = 0;
    float alpha = 0;  // 0..255
};
struct BlastLook {
    std::array<BlastSprite, 3> sprites;
    size_t count = 0;
};
BlastLook blast_look(const Blast& blast, double now);

// `lighter` when the sun shadows were drawn this frame.
void draw_blob_shadows(WorldRenderer& renderer, const WorldState& world, const EffectTextures& textures,
                       const eng::CollisionWorld* collision, int shadows_setting, bool lighter, double now);
void draw_effects(WorldRenderer& renderer, const WorldState& world, const EffectTextures& textures, double now);

}  // namespace brn
