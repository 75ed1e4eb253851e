// Spawns, moves and retires the short-lived effects of a match in the world's EffectState: spent cases, marks,
// puffs, blasts and smoke clouds. Purely for the eye: nothing here changes the game.
#pragma once

#include <cstdint>
#include <random>

#include "Engine/Math/Vec3.h"

namespace eng {
class CollisionWorld;
}

namespace brn {

struct Settings;
struct WorldState;

class MatchEffects {
public:
    // `collision` may be null until the map is loaded, and in tests.
    MatchEffects(WorldState& world, const Settings& settings, const eng::CollisionWorld* const& collision)
        : world_(world), settings_(settings), collision_(collision) {}

    void spawn_blood(const eng::Vec3& point, const eng::Vec3& direction, bool with_puffs, double now);
    void spawn_impact(const eng::Vec3& point, const eng::Vec3& normal, double now);
    void spawn_case(const eng::Vec3& point, const eng::Vec3& right, const eng::Vec3& up, const eng::Vec3& forward,
                    const eng::Vec3& velocity, uint16_t weapon, double now);
    void spawn_step_dust(const eng::Vec3& feet, uint8_t material, bool landing, double now);
    // Returns the strength of the shake it caused, for the pad's rumble; 0 for none.
    float spawn_explosion(const eng::Vec3& point, uint16_t weapon, double now);
    void update(float dt, double now);
    bool is_flashed(double now) const;

private:
    WorldState& world_;
    const Settings& settings_;
    const eng::CollisionWorld* const& collision_;
};

}  // namespace brn
