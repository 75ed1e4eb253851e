// Spawns, moves and retires the short-lived effects of a match in the world's EffectState: spent cases, marks,
// puffs, blasts and smoke clouds. Purely for the eye: nothing here changes the game, and the effects draw their
// random numbers from a generator of their own, so that they never disturb the world's.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "Engine/Math/Vec3.h"

namespace eng {
class CollisionWorld;
class Texture;
}  // namespace eng

namespace brn {

class TextureCache;
struct TextureEntry;
struct Settings;
struct WorldState;

// The pictures that the effects are made of, found once when the world is ready. A missing one hides its effect.
struct EffectTextures {
    using Ref = const TextureEntry*;
    std::array<Ref, 3> bullet_marks{};
    std::array<Ref, 6> blood_marks{};
    Ref scorch = nullptr;
    Ref blood_spray = nullptr;
    Ref blood_clot = nullptr;
    std::array<Ref, 3> dust{};
    Ref impact_smoke = nullptr;
    Ref water_splash = nullptr;
    Ref grass = nullptr;
    Ref snow = nullptr;
    Ref water_drop = nullptr;
    Ref fireball = nullptr;
    Ref flash = nullptr;
    std::array<Ref, 13> boom{};
    Ref smoke = nullptr;
    Ref shadow = nullptr;

    void load(TextureCache& textures);
    // The own stand-in for a picture that is missing: the entry of a failed load has no texture.
    static Ref usable(Ref entry);
};

// One draw of the effects' own generator, evenly between `from` and `to`.
float effect_uniform(std::mt19937& random, float from, float to);

// The effects' generator: one for the program's whole run, seeded once, so that a new match goes on from where the
// last left it rather than repeating its effects. Main thread only.
std::mt19937& effect_random();

class MatchEffects {
public:
    static constexpr uint32_t random_seed = 24301;

    // `collision` may be null until the map is loaded, and in tests.
    MatchEffects(WorldState& world, const Settings& settings, const eng::CollisionWorld* const& collision)
        : world_(world), settings_(settings), collision_(collision), random_(effect_random()) {}

    EffectTextures textures;
    // Which of the two cases are on the card, the rifle case and the shotgun shell: a gun throws out only what
    // can be drawn.
    std::array<bool, 2> case_models{};

    void spawn_blood(const eng::Vec3& point, const eng::Vec3& direction, bool with_puffs, double now);
    void spawn_impact(const eng::Vec3& point, const eng::Vec3& normal, double now);
    void spawn_case(const eng::Vec3& point, const eng::Vec3& right, const eng::Vec3& up, const eng::Vec3& forward,
                    const eng::Vec3& velocity, uint16_t weapon, double now);
    void spawn_step_dust(const eng::Vec3& feet, uint8_t material, bool landing, double now);
    // Returns the strength of the shake it caused, for the pad's rumble; 0 for none.
    float spawn_explosion(const eng::Vec3& point, uint16_t weapon, double now);
    void update(float dt, double now);
    bool is_flashed(double now) const;
    // The live effects counted, for the test run's log.
    std::string describe_effects() const;

private:
    float uniform(float from, float to);
    uint32_t raw() { return random_(); }
    // The size, halved as often as it takes, at which the surface lies under a flat mark's edges; 0 when none fits.
    float fitted_mark_size(const eng::Vec3& point, const eng::Vec3& normal, float size) const;
    void add_mark(const eng::Vec3& point, const eng::Vec3& normal, const EffectTextures::Ref& texture, float size,
                  const std::array<uint8_t, 4>& colour);

    WorldState& world_;
    const Settings& settings_;
    const eng::CollisionWorld* const& collision_;
    std::mt19937& random_;
};

}  // namespace brn
