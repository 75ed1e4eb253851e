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

uint32_t colour_of(const Rgba& colour, float alpha) {
    return rgba(colour[0], colour[1], colour[2], static_cast<uint8_t>(std::clamp(alpha, 0.0f, 255.0f)));
}

void draw_blasts(WorldRenderer& renderer, const WorldState& world, const EffectTextures& textures, double now) {
    for (const Blast& blast : world.effects.blasts) {
        const float c = static_cast<float>(now - blast.time);
        if (c < 0) continue;
        if (!blast.full) {
            if (c < 0.3f && textures.flash)
                renderer.add_sprite(textures.flash, blast.position + eng::Vec3{0, 20, 0}, (c + 0.6f) * 520,
                                    rgba(255, 255, 255, static_cast<uint8_t>(255 * (1 - c / 0.3f))));
            continue;
        }
        if (c < 0.2f && textures.flash)
            renderer.add_sprite(textures.flash, blast.position + eng::Vec3{0, 40, 0}, (2 * c + 0.7f) * 420,
                                rgba(255, 255, 255, static_cast<uint8_t>(255 * (1 - c / 0.2f))));
        if (c < 0.75f && textures.fireball) {
            const float f = c / 0.75f;
            renderer.add_sprite(textures.fireball, blast.position + eng::Vec3{0, 60 + 80 * f, 0}, 170 + 200 * f,
                                rgba(255, 255, 255, static_cast<uint8_t>(255 * (1 - f * f))), 0.3f, {},
                                SpriteBlend::alpha);
        }
        const int frame = static_cast<int>(c / 1.3f * 13);
        if (frame >= 0 && frame < 13 && textures.boom[static_cast<size_t>(frame)]) {
            const float size = 200 + 80 * c;
            const float alpha = 255 * std::min(1.0f, (1.3f - c) * 2);
            renderer.add_sprite(
                textures.boom[static_cast<size_t>(frame)], blast.position + eng::Vec3{0, size * 0.85f, 0}, size,
                rgba(255, 255, 255, static_cast<uint8_t>(std::max(alpha, 0.0f))), 0, {}, SpriteBlend::alpha, 2);
        }
    }
}

void draw_smoke(WorldRenderer& renderer, const WorldState& world, const EffectTextures& textures, double now) {
    if (!textures.smoke) return;
    for (const SmokeCloud& cloud : world.effects.smoke_clouds) {
        const float d = static_cast<float>(now - cloud.start_time);
        const float g = std::clamp(d / 3, 0.15f, 1.0f);
        const float f = std::clamp(static_cast<float>(cloud.end_time - now) / 3, 0.0f, 1.0f);
        std::mt19937 shape(static_cast<uint32_t>(static_cast<uint64_t>(cloud.start_time * 1000)));
        auto draw = [&shape](float from, float to) {
            return from + static_cast<float>(shape() >> 8) * (1.0f / 16777216.0f) * (to - from);
        };
        const uint32_t colour = rgba(205, 205, 200, static_cast<uint8_t>(f * 0.9f * 255));
        for (int i = 0; i < smoke_sprites; ++i) {
            const float a = draw(0, 6.2831853f);
            const float r = draw(0, 260 * g);
            const float h = draw(30, 220) * g;
            renderer.add_sprite(textures.smoke, cloud.position + eng::Vec3{std::cos(a) * r, h, std::sin(a) * r},
                                (0.5f * g + 0.5f) * 300, colour, a + d * 0.05f, {}, SpriteBlend::alpha);
        }
    }
}

}  // namespace

void draw_blob_shadows(WorldRenderer& renderer, const WorldState& world, const EffectTextures& textures,
                       const eng::CollisionWorld* collision, int shadows_setting, bool lighter, double now) {
    if (shadows_setting == 0 || !textures.shadow || !collision) return;
    for (const auto& [id, soldier] : world.soldiers) {
        const bool own = world.is_own(id);
        if (soldier.hidden || !soldier.model) continue;
        if (!soldier.alive && !own && now - soldier.last_sample_time > 5) continue;
        const eng::CollisionHit hit =
            collision->raycast(soldier.position + eng::Vec3{0, 20, 0}, soldier.position - eng::Vec3{0, 220, 0});
        if (!hit.blocked()) continue;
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
        const auto found = effects.spray_textures.find(spray.spray);
        if (found == effects.spray_textures.end()) continue;
        renderer.add_decal(found->second, spray.point, spray.normal, spray_size, rgba(255, 255, 255, 235), 0,
                           UvRect{1, 0, 0, 1});
    }
    for (const Puff& puff : effects.puffs) {
        if (puff.birth > now || !puff.texture) continue;
        const float e = std::clamp(static_cast<float>(now - puff.birth) / puff.life, 0.0f, 1.0f);
        const float size = puff.start_size + (puff.end_size - puff.start_size) * (1 - (1 - e) * (1 - e));
        const float alpha = puff.colour[3] * std::clamp(1 - e * e, 0.0f, 1.0f);
        renderer.add_sprite(puff.texture, puff.position, size, colour_of(puff.colour, alpha), puff.rotation, {},
                            puff.alpha_blended ? SpriteBlend::alpha : SpriteBlend::added);
    }
    draw_blasts(renderer, world, textures, now);
    draw_smoke(renderer, world, textures, now);
}

}  // namespace brn
