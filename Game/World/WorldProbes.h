// What the built-in test run asks of a match: stand the own soldier at chosen places facing chosen things, hold and
// throw test grenades, blood on a wall, sample reports for the HUD, and a description of the soldier aimed at.
// Nothing here talks to the server, and nothing here runs in an ordinary match.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "Common/Protocol/ModeMessages.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Math/Box.h"

namespace eng {
class CollisionWorld;
}

namespace qv {
struct Map;
}

namespace brn {

class OwnMovement;
class WorldHooks;
struct LevelPart;
struct Grenade;
struct WorldState;

// The bounds of the level's water that is drawn: a part whose picture is wholly clear is not.
std::vector<eng::Box> shown_water_areas(std::span<const LevelPart> parts);

class WorldProbes {
public:
    WorldProbes(WorldState& world, OwnMovement& mover, WorldHooks& hooks, const qv::Map* const& level,
                const eng::CollisionWorld* const& collision)
        : world_(world), mover_(mover), hooks_(hooks), level_(level), collision_(collision) {}

    // Whether a weapon has a model to throw; set by the owner.
    std::function<bool(uint16_t weapon)> has_carried_model;

    // Each false, changing nothing, when it cannot do its job.
    bool stand_by_glow(size_t glow);
    // `water`: the map's water areas that are drawn.
    bool face_water(std::span<const eng::Box> water);
    bool stand_by_mode_object(ModeObjectKind kind);
    bool face_nearest_undead();
    bool test_blood();
    bool hold_grenade();
    bool test_throw(GrenadeKind kind);
    void sample_death_report(double now);
    void sample_round_win(double now);
    // At a spawn point of the own side with that yaw; `face` turns towards the sun, and a wall distance above 0
    // walks on until the wall ahead is that far.
    void face_sun(int spawn_index, float yaw, float wall_distance, bool face);
    void face_away_from_sun();
    // Whether he lives, is hidden, how far, his flags, and whether the own soldier lives.
    std::string describe_soldier(uint32_t soldier) const;
    // Turns the view to a point in his frame: `side` and `forward` in cm, `up` a fraction of his stance height.
    bool aim_at_soldier(uint32_t soldier, float side, float up, float forward);
    // The damage numbers shown over him in the last three seconds and their total; empty for none.
    std::string damage_text(uint32_t soldier, double now) const;
    // How a grid of rays from the eye round his centre meets his posed body, his tight boxes and the old three boxes.
    std::string probe_hit_shapes(uint32_t soldier) const;

    // Turns level, towards the direction with the most free floor.
    void face_open_view();
    // Turns to `yaw` and `pitch`, or on round to the first way in which a test flash-bang would burst in sight.
    void face_flash_throw(float yaw, float pitch);
    // Makes the nearest living soldier the observed one and aims at his chest; false when there is nobody.
    bool face_nearest_soldier();
    // Moves the own soldier to `distance` from the nearest one, at `yaw_offset` degrees round from where he faces.
    bool step_near_soldier(float distance, float yaw_offset);
    uint32_t nearest_soldier_id() const;
    std::string describe_observed(double now) const;

private:
    // The first throwable of that kind that the soldier has a model of, or none.
    const WeaponDef* carried_throwable(GrenadeKind kind) const;
    // Thrown from the eye along yaw and pitch.
    Grenade test_grenade(const WeaponDef& weapon, float yaw, float pitch) const;
    // On the ground under `spot`, at rest, facing `target` from the eye.
    void place(const eng::Vec3& spot, const eng::Vec3& target);
    void face(const eng::Vec3& eye, const eng::Vec3& target);
    bool clear_from(const eng::Vec3& from, const eng::Vec3& to) const;

    bool sun_faced_logged_ = false;
    bool sun_away_logged_ = false;
    WorldState& world_;
    OwnMovement& mover_;
    WorldHooks& hooks_;
    const qv::Map* const& level_;
    const eng::CollisionWorld* const& collision_;
};

}  // namespace brn
