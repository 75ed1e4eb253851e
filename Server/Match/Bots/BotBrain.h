// What a bot remembers from step to step, and how good each level of bot is.
#pragma once

#include <algorithm>

#include "Common/Rules/RoomSettings.h"
#include "Data/Navigation/PathFollower.h"
#include "Engine/Math/Random.h"

namespace brns {

struct BotLevel {
    float reaction;             // seconds from seeing an enemy to firing
    float turn_rate;            // degrees a second
    float aim_error;            // degrees, on a new target
    float settle_time;          // seconds in which that shrinks to a quarter
    float recoil_compensation;  // 0 to 1
    float head_aim_chance;
    float burst_length;  // seconds, give or take
    float pause_length;
    float hearing;  // 0 to 1
};

inline constexpr BotLevel bot_levels[] = {
    {0.6f, 240, 7.0f, 1.4f, 0, 0.05f, 0.25f, 0.45f, 0.4f},      // easy
    {0.34f, 420, 4.0f, 1.0f, 0.45f, 0.15f, 0.35f, 0.3f, 0.8f},  // normal
    {0.2f, 720, 2.2f, 0.7f, 0.8f, 0.35f, 0.5f, 0.18f, 1.0f},    // hard
    {1e9f, 120, 0, 1.0f, 0, 0, 0, 1.0f, 0},                     // target
};

// Where he is going. At each spawn he forgets the way, and keeps the objective he was going to.
struct BotRoute {
    PathFollower path;
    int32_t path_goal = no_node;  // the node that the path was planned to
    double repath_at = 0;
    eng::Vec3 goal_point;  // the objective for which `objective_node` was chosen
    int32_t objective_node = no_node;
    double roam_until = 0;
    eng::Vec3 stuck_pos;  // where and when he last made headway
    double stuck_at = 0;
    int stuck_count = 0;
    double strafe_change_at = 0;
    float strafe_dir = 1;
};

// Whom he is fighting, and the state of his gun. At each spawn he forgets his target and his timers, and his
// magazine is full; the recoil and the aim error stay.
struct BotDuel {
    uint32_t target = 0;
    double acquired_at = 0;
    double react_at = 0;
    bool aim_head = false;
    float aim_error_yaw = 0;
    float aim_error_pitch = 0;
    double burst_until = 0;  // 0 between bursts
    double next_burst_at = 0;
    eng::Vec3 last_known;  // of an enemy whom he lost or heard
    double last_known_until = 0;

    int rounds = 0;
    double next_shot_at = 0;
    double reload_until = 0;
    float kick = 0;  // degrees
    float spread = 0;
};

enum class StrafeMode : uint8_t { off, crouched, standing };

struct BotBrain {
    brn::BotSkill level = brn::BotSkill::normal;
    uint64_t rng = 1;
    float yaw = 0;
    float pitch = 0;
    BotRoute route;
    BotDuel duel;

    // For practice and for the host's test tools.
    bool stand_still = false;
    StrafeMode strafe_mode = StrafeMode::off;
    bool keep_alive = false;

    bool is_target() const { return level >= brn::BotSkill::target; }
    const BotLevel& skill() const { return bot_levels[static_cast<size_t>(std::min(level, brn::BotSkill::target))]; }

    uint32_t draw_below(size_t count) { return static_cast<uint32_t>(eng::xorshift64_star(rng) % count); }
    // In steps of a thousandth.
    float draw_between(float low, float high) {
        return low + static_cast<float>(draw_below(1000)) * (high - low) / 1000;
    }
    float draw_radians() { return draw_thousandths(6283); }
    // A draw below `count`, in thousandths.
    float draw_thousandths(size_t count) { return static_cast<float>(draw_below(count)) / 1000; }
};

}  // namespace brns
