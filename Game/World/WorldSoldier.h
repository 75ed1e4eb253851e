// One soldier of a match as this client sees him: what the server last said of him, and how he is drawn.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Common/Rules/Loadout.h"
#include "Common/Rules/Sides.h"
#include "Engine/Math/Mat4.h"
#include "Engine/Math/Vec3.h"

namespace qv {
struct Model;
}

namespace brn {

constexpr size_t max_snapshot_history = 32;

// One snapshot entry, as it arrived.
struct SnapshotSample {
    double time = 0;     // the App's clock at arrival, put back when it came with newer ones (`stamp_arrival`)
    double arrived = 0;  // the App's clock at the frame that read it
    eng::Vec3 position;
    eng::Vec3 velocity;
    float yaw = 0;
    float pitch = 0;
    uint16_t flags = 0;  // SnapshotFlags
    uint16_t health = 0;
    uint32_t tick = 0;  // the server's
};

struct WorldSoldier {
    uint32_t id = 0;
    std::string name;
    Side side = Side::red;
    uint8_t force = 0;
    Loadout weapons = empty_loadout;
    bool alive = false;
    uint16_t health = 0;

    // As drawn: placed from `history` every frame.
    eng::Vec3 position;
    eng::Vec3 velocity;
    float yaw = 0;
    float pitch = 0;
    uint16_t flags = 0;  // bit `alive` follows `alive`

    // Which samples the drawn state came from, for a hit claim.
    uint32_t tick = 0;
    uint16_t tick_span = 0;
    uint16_t blend = 0;
    uint8_t ahead_ms = 0;

    uint16_t weapon = no_weapon;       // in hand in his newest sample
    std::array<uint16_t, 5> scores{};  // kills, deaths, assists, points, and the column the server sends as 0
    uint16_t head_shots = 0;
    std::array<uint16_t, 3> mode_scores{};
    uint32_t shown_xp = 0;
    uint8_t name_colour = 0;
    uint16_t perks = 0;
    uint16_t spray = 0;
    std::vector<uint16_t> parts;
    std::string model_key;

    std::deque<SnapshotSample> history;  // newest last
    double last_sample_time = 0;         // 0: none

    std::shared_ptr<const qv::Model> model;
    std::vector<eng::Mat4> pose;        // local matrix a node
    std::vector<eng::Mat4> world_pose;  // model-space matrix a node
    std::vector<eng::Mat4> bones;       // skinning matrices
    std::string clip;                   // legs
    std::string clip2;                  // upper body
    std::string death_clip;             // emptied at each spawn

    // The animation of the legs and the upper body.
    float clip_time = 0;
    float clip2_time = 0;
    double death_clip_time = -10;  // when he began to fall; 0 after a seek, as if long ago
    float leg_turn = 0;            // degrees between his legs and his aim
    bool crouched_seen = false;
    double crouch_time = -10;
    bool grounded = true;
    double jump_time = -10;
    uint16_t weapon_seen = no_weapon;
    double switch_time = -10;

    uint32_t shots_seen = 0;
    double last_shot_time = -10;
    double burst_time = -10;  // the first shot of the current burst
    eng::Vec3 muzzle;
    eng::Vec3 muzzle_dir;
    double muzzle_time = -10;  // when his gun's flame point was last placed
    eng::Vec3 eject_point;
    bool has_eject_point = false;

    bool hidden = false;    // out of the receiver's sight
    bool escaped = false;   // left the map in Escape mode; not drawn
    bool big_head = false;  // drawn with a big head: a captain
    Loadout start_weapons = empty_loadout;
    Loadout kept_weapons = empty_loadout;  // the last weapon each slot held
};

// A fallen soldier's body, and the shadow under it, stay this long after he fell.
constexpr double fallen_body_seconds = 5;

// Alive, or fallen at most fallen_body_seconds ago. The snapshots keep arriving for the dead, so only the time at
// which he began to fall tells how long he has lain.
inline bool body_still_shown(const WorldSoldier& soldier, double now) {
    return soldier.alive || now - soldier.death_clip_time <= fallen_body_seconds;
}

}  // namespace brn
