/*
 * Turns the effect records of the world into sprites and decals for one moment. The looks of
 * cases, puffs and blasts are worked out from an age, now minus a stored start, and no function
 * here keeps state between frames, so the same moment gives the same picture again. draw_effects
 * queues marks, sprays and puffs, then hands over to draw_blasts and draw_smoke. The soldiers'
 * ground shadows are queued by a separate call, which needs the collision world to find the floor.
 */
#include "Game/World/EffectDrawing.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "Data/Collision/CollisionWorld.h"
#include "Game/Render/WorldRenderer.h"
#include "Game/World/MatchEffects.h"
#include "Game/World/WorldState.h"

namespace brn {

namespace {

constexpr float spray_size = 90;
constexpr int smoke_sprites = 18;
constexpr double case_life_s = 6;
constexpr float flash_grenade_flash_s = 0.3f;
constexpr float blast_flash_s = 0.2f;
constexpr float fireball_s = 0.75f;
constexpr float blast_animation_s = 1.3f;
constexpr int blast_frames = 13;

// The alpha comes from the argument, not from colour[3], so a fading effect can pass its own. It
// is clamped first because converting a float outside 0..255 to a byte is undefined.
uint32_t colour_of(const Rgba& colour, float alpha) {
    return rgba(colour[0], colour[1], colour[2], static_cast<uint8_t>(std::clamp(alpha, 0.0f, 255.0f)));
}

void draw_blasts(WorldRenderer& renderer, const WorldState& world, const EffectTextures& textures, double now) {
    for (const Blast& blast : world.effects.blasts) {
        const BlastLook look = blast_look(blast, now);
        for (size_t i = 0; i < look.count; ++i) {
            const BlastSprite& sprite = look.sprites[i];
            const uint32_t colour = rgba(255, 255, 255, static_cast<uint8_t>(std::clamp(sprite.alpha, 0.0f, 255.0f)));
            switch (sprite.kind) {
                case BlastSprite::Kind::flash:
                    renderer.add_sprite(textures.flash, sprite.position, sprite.size, colour);
                    break;
                case BlastSprite::Kind::fireball:
                    renderer.add_sprite(textures.fireball, sprite.position, sprite.size, colour, 0.3f, {},
                                        SpriteBlend::alpha);
                    break;
                case BlastSprite::Kind::frame:
                    // The frame indexes the picture array unchecked; blast_look adds a frame
                    // sprite only when its number is within 0..blast_frames - 1.
                    renderer.add_sprite(textures.boom[static_cast<size_t>(sprite.frame)], sprite.position, sprite.size,
                                        colour, 0, {}, SpriteBlend::alpha, 2);
                    break;
            }
        }
    }
}

void draw_smoke(WorldRenderer& renderer, const WorldState& world, const EffectTextures& textures, double now) {
    if (!textures.smoke) return;
    for (const SmokeCloud& cloud : world.effects.smokes) {
        const float d = static_cast<float>(now - cloud.start);
        // g is the growth, 0.15 for the first 0.45 s and full at 3 s. f is the fade, which starts
        // 3 s before the end: with 1.5 s left it is 0.5.
        const float g = std::clamp(d / 3, 0.15f, 1.0f);
        const float f = std::clamp(static_cast<float>(cloud.end - now) / 3, 0.0f, 1.0f);
        // Seeded by the cloud's start in milliseconds, so that each frame draws the same numbers
        // again and the sprites keep their places instead of jumping about.
        std::mt19937 shape(static_cast<uint32_t>(static_cast<uint64_t>(cloud.start * 1000)));
        auto draw = [&shape](float from, float to) {
            // The top 24 bits divided by 2^24 give a fraction from 0 up to but not including 1,
            // which a float holds exactly.
            return from + static_cast<float>(shape() >> 8) * (1.0f / 16777216.0f) * (to - from);
        };
        const uint32_t colour = rgba(205, 205, 200, static_cast<uint8_t>(f * 0.9f * 255));
        for (int i = 0; i < smoke_sprites; ++i) {
            // Three separate statements fix the order of the draws; as arguments of one call their
            // order would be unspecified. The growth scales the results and not the number of
            // draws, so a sprite moves outwards steadily as the cloud swells.
            const float a = draw(0, 6.2831853f);
            const float r = draw(0, 260 * g);
            const float h = draw(30, 220) * g;
            // A sprite grows from 172.5 at g = 0.15 to 300 at g = 1, and turns by 0.05 for each
            // second of the cloud's age.
            renderer.add_sprite(textures.smoke, cloud.position + eng::Vec3{std::cos(a) * r, h, std::sin(a) * r},
                                (0.5f * g + 0.5f) * 300, colour, a + d * 0.05f, {}, SpriteBlend::alpha);
        }
    }
}

}  // namespace

// The result runs 0..1, unlike the 0..255 alphas of puffs and blasts. At 5.5 s it is 0.5.
float case_alpha(const SpentCase& spent, double now) {
    return std::clamp(static_cast<float>(case_life_s - (now - spent.thrown_at)), 0.0f, 1.0f);
}

// At half its life a puff has covered 75% of the way to its end size and still has 75% of its
// colour's alpha. The life must be above zero, as the age is divided by it.
std::optional<PuffLook> puff_look(const Puff& puff, double now) {
    if (puff.birth > now) return std::nullopt;
    const float e = std::clamp(static_cast<float>(now - puff.birth) / puff.life, 0.0f, 1.0f);
    return PuffLook{puff.start_size + (puff.end_size - puff.start_size) * (1 - (1 - e) * (1 - e)),
                    puff.colour[3] * std::clamp(1 - e * e, 0.0f, 1.0f)};
}

// Adds each kind at most once, so the array of three cannot overflow. A blast that lies ahead of
// now gives an empty look.
BlastLook blast_look(const Blast& blast, double now) {
    BlastLook look;
    const auto add = [&look](BlastSprite sprite) { look.sprites[look.count++] = sprite; };
    const float c = static_cast<float>(now - blast.time);
    if (c < 0) return look;
    if (!blast.full) {
        if (c < flash_grenade_flash_s)
            add({BlastSprite::Kind::flash, 0, blast.position + eng::Vec3{0, 20, 0}, (c + 0.6f) * 520,
                 255 * (1 - c / flash_grenade_flash_s)});
        return look;
    }
    if (c < blast_flash_s)
        add({BlastSprite::Kind::flash, 0, blast.position + eng::Vec3{0, 40, 0}, (2 * c + 0.7f) * 420,
             255 * (1 - c / blast_flash_s)});
    // Rises, swells and fades together: at 0.375 s, f is 0.5, which puts it 100 above the blast
    // with size 270 and alpha 191.
    if (c < fireball_s) {
        const float f = c / fireball_s;
        add({BlastSprite::Kind::fireball, 0, blast.position + eng::Vec3{0, 60 + 80 * f, 0}, 170 + 200 * f,
             255 * (1 - f * f)});
    }
    // 13 frames in 1.3 s make 0.1 s a frame, so 0.65 s shows frame 6. From 1.3 s on the number is
    // 13 or more and nothing is added.
    const int frame = static_cast<int>(c / blast_animation_s * blast_frames);
    if (frame >= 0 && frame < blast_frames) {
        // The picture is raised by 0.85 of its size, so it climbs as it grows. Its alpha stays
        // full until the last half second: at 1.05 s it is half.
        const float size = 200 + 80 * c;
        add({BlastSprite::Kind::frame, frame, blast.position + eng::Vec3{0, size * 0.85f, 0}, size,
             std::max(255 * std::min(1.0f, (blast_animation_s - c) * 2), 0.0f)});
    }
    return look;
}

void draw_blob_shadows(WorldRenderer& renderer, const WorldState& world, const EffectTextures& textures,
                       const eng::CollisionWorld* collision, int shadows_setting, bool lighter, double now) {
    if (shadows_setting == 0 || !textures.shadow || !collision) return;
    for (const auto& [id, soldier] : world.soldiers) {
        const bool own = world.is_own(id);
        if (soldier.hidden || !soldier.model) continue;
        if (!own && !body_still_shown(soldier, now)) continue;
        // The ray starts 20 above the soldier's position, so that a floor level with his feet is
        // still crossed, and ends 220 below it.
        const eng::CollisionHit hit =
            collision->raycast(soldier.position + eng::Vec3{0, 20, 0}, soldier.position - eng::Vec3{0, 220, 0});
        if (!hit.blocked()) continue;
        // 1 on the floor and 0.5 at 100 above it. The shadow shrinks and pales with f: a living
        // soldier's goes from 72 to 55.8 at that height.
        const float f = std::clamp(1 - (soldier.position.y - hit.point.y) / 200, 0.0f, 1.0f);
        if (f <= 0.02f) continue;
        const float size = (0.55f + 0.45f * f) * (soldier.alive ? 72.0f : 120.0f);
        const float opacity = lighter ? 0.3f : 0.62f;
        renderer.add_decal(textures.shadow, hit.point, hit.normal, size,
                           rgba(0, 0, 0, static_cast<uint8_t>(255 * opacity * f)));
    }
}

void draw_effects(WorldRenderer& renderer, const WorldState& world, const EffectTextures& textures, double now) {
    const EffectState& effects = world.effects;
    for (const SurfaceMark& mark : effects.marks) {
        renderer.add_decal(mark.texture, mark.point, mark.normal, mark.size, colour_of(mark.colour, mark.colour[3]),
                           mark.rotation);
    }
    for (const SprayMark& spray : effects.sprays) {
        // The map holds the sprays whose picture was loaded; a mark with any other number is
        // passed over.
        const auto found = effects.spray_textures.find(spray.spray);
        if (found == effects.spray_textures.end()) continue;
        renderer.add_decal(found->second, spray.point, spray.normal, spray_size, rgba(255, 255, 255, 235), 0,
                           UvRect{1, 0, 0, 1});
    }
    for (const Puff& puff : effects.puffs) {
        const std::optional<PuffLook> look = puff_look(puff, now);
        if (!look || !puff.texture) continue;
        renderer.add_sprite(puff.texture, puff.position, look->size, colour_of(puff.colour, look->alpha), puff.rotation,
                            {}, puff.alpha_blended ? SpriteBlend::alpha : SpriteBlend::added);
    }
    draw_blasts(renderer, world, textures, now);
    draw_smoke(renderer, world, textures, now);
}

}  // namespace brn
