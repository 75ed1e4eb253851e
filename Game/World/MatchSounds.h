// The sounds of a match: steps and landings, shots, draws and reloads, impacts, bounces and bursts, hits on bodies,
// radio phrases and kill announcements, all through the App's sound player. The own soldier's sounds come from no
// direction; everybody else's, and the world's, from a point.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Data/Collision/CollisionWorld.h"
#include "Data/Movement/HitZone.h"
#include "Engine/Math/Vec3.h"
#include "Game/Audio/SoundPlayer.h"

namespace qv {
struct Map;
}

namespace brn {

class MatchSounds {
public:
    struct StepResult {
        bool step = false;
        bool landed = false;
        bool ladder_step = false;
        uint8_t material = 0;  // under him; a ladder reads as metal
    };

    explicit MatchSounds(SoundPlayer& player) : player_(&player) {}

    std::string radio_language = "eng";

    // On the loader thread, before the match: the surfaces, and the files that the match will play.
    void prepare(const qv::Map& map, std::span<const uint16_t> weapons);
    // Plays what was scheduled and is due.
    void update(double now);

    StepResult footsteps(uint32_t soldier, const eng::Vec3& position, const eng::Vec3& velocity, bool on_ground,
                         bool on_ladder, bool quiet, bool own, double now);
    void forget_soldier(uint32_t soldier);

    void attack(uint32_t soldier, uint16_t weapon, const std::optional<eng::Vec3>& at);
    void weapon_drawn(uint32_t soldier, uint16_t weapon, const std::optional<eng::Vec3>& at);
    void reload(uint32_t soldier, uint16_t weapon, float duration, const std::optional<eng::Vec3>& at);
    void impact(const eng::Vec3& point, const eng::Vec3& direction, bool knife);
    void grenade_bounce(const eng::Vec3& point, const eng::Vec3& direction);
    void explosion(uint16_t weapon, const eng::Vec3& at);
    void body_hit(const eng::Vec3& at, HitZone zone, bool own, bool woman, bool knife);
    void empty_gun();
    void radio(uint8_t group, uint8_t phrase, bool woman);
    void announce_kill(uint16_t kill_flags);
    void special_point();

    std::string radio_file(const std::string& file) const;
    uint8_t surface_along(const eng::Vec3& point, const eng::Vec3& direction) const;
    uint8_t surface_below(const eng::Vec3& point) const;

private:
    SoundPlayer* player_;
    eng::CollisionWorld material_world_;
    bool has_world_ = false;
    double now_ = 0;
    uint32_t seed_ = 0x2545F491;
};

}  // namespace brn
