// The bit sets of the in-match messages.
#pragma once

#include <cstdint>

#include "Data/Movement/MoveBits.h"

namespace brn {

// What a soldier is doing, as his client reports it and the snapshots pass it on.
struct SnapshotFlags {
    static constexpr uint16_t alive = 0x0001;
    static constexpr uint16_t crouched = StanceFlags::crouched;
    static constexpr uint16_t on_ground = StanceFlags::on_ground;
    static constexpr uint16_t reloading = 0x0008;
    static constexpr uint16_t zoomed = 0x0010;
    static constexpr uint16_t firing = 0x0020;
    static constexpr uint16_t walking = 0x0040;
    static constexpr uint16_t hidden = 0x0080;  // set by the server alone: the receiver cannot see him
    static constexpr uint16_t on_ladder = 0x0100;
};

// The keys he holds.
struct InputBits : MoveButtons {
    static constexpr uint16_t use = 0x0040;  // plant, defuse, open
};

struct KillFlags {
    static constexpr uint16_t head_shot = 0x0001;
    static constexpr uint16_t grenade = 0x0002;
    static constexpr uint16_t knife = 0x0004;
    static constexpr uint16_t suicide = 0x0008;
    static constexpr uint16_t double_kill = 0x0010;  // the second of a quick run of kills
    static constexpr uint16_t multi_kill = 0x0020;   // the third
    static constexpr uint16_t streak = 0x0040;       // every further one
    static constexpr uint16_t revenge = 0x0080;
    static constexpr uint16_t wall_shot = 0x0100;
    static constexpr uint16_t rage = 0x0200;
    static constexpr uint16_t captain = 0x0400;  // the victim was one
    static constexpr uint16_t bomb = 0x0800;
    static constexpr uint16_t team_kill = 0x1000;
    static constexpr uint16_t fall = 0x2000;
};

// The bonuses that a soldier brings into a match, for the scoreboard to show.
struct PerkBits {
    static constexpr uint16_t points_x2 = 0x0001;
    static constexpr uint16_t double_up = 0x0002;
    static constexpr uint16_t holy_bless = 0x0004;
    static constexpr uint16_t part_bonus = 0x0008;  // from worn parts or a complete set
    static constexpr uint16_t part_set_2 = 0x0010;
    static constexpr uint16_t part_set_5 = 0x0020;
    static constexpr uint16_t event_xp_300 = 0x0040;
    static constexpr uint16_t event_xp_500 = 0x0080;
    static constexpr uint16_t event_bonus = 0x0100;  // any lesser event
};

// What the game mode has put on a soldier.
struct ModeStatus {
    static constexpr uint8_t super_speed = 0x01;
    static constexpr uint8_t super_jump = 0x02;
    static constexpr uint8_t slayer_boost = 0x04;
    static constexpr uint8_t spawn_protection = 0x08;
    static constexpr uint8_t revealed = 0x10;     // an enemy shown to the receiver through walls
    static constexpr uint8_t last_killer = 0x20;  // of the receiver
    static constexpr uint8_t choosing_class = 0x40;
    static constexpr uint8_t blind_cleanse = 0x80;
};

}  // namespace brn
