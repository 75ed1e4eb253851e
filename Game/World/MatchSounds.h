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
    struct StepState {
        float stride = 0;
        bool grounded = true;
        bool foot = false;
        double airborne_since = 0;
        eng::Vec3 last_position;
        bool known = false;
    };
    struct PendingSound {
        double due = 0;
        std::string file;
        float near_distance = 1;
        float far_distance = 50;
        float gain = 1;
        uint32_t soldier = 0;
        bool positional = false;
        eng::Vec3 position;
    };

    float random_pitch();
    void play_due();
    SoundPlayer::VoiceId play(std::string_view entry, std::string_view material, const std::optional<eng::Vec3>& at,
                              float gain, float pitch);

    SoundPlayer* player_;
    std::map<uint32_t, StepState> steps_;
    std::vector<PendingSound> pending_;
    std::map<uint32_t, std::vector<SoundPlayer::VoiceId>> attack_voices_;
    std::map<uint32_t, SoundPlayer::VoiceId> drawn_voice_;
    eng::CollisionWorld material_world_;
    bool has_world_ = false;
    double now_ = 0;
    uint32_t seed_ = 0x2545F491;
};

}  // namespace brn
