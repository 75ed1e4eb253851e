// What the server tells of the soldiers during a match. Snapshots and shots are sent unreliably.
// Health, damage and rounds are plain ints here and are sent within 0..65535.
#pragma once

#include <vector>

#include "Common/Protocol/MatchFlags.h"
#include "Common/Protocol/Msg.h"
#include "Common/Rules/Loadout.h"
#include "Common/Rules/Sides.h"
#include "Common/Rules/SpecialPoints.h"
#include "Data/Movement/HitZone.h"
#include "Engine/Math/Vec3.h"

namespace brn::proto {

// A hidden soldier's row holds only his id, his health and whether he lives.
struct SoldierSnapshot {
    uint32_t soldier = 0;
    eng::Vec3 position;
    eng::Vec3 velocity;
    float yaw = 0;
    float pitch = 0;
    uint16_t flags = 0;  // SnapshotFlags
    int health = 0;      // an enemy's shows as 100 or 0
    uint16_t weapon = no_weapon;
};

// The server's tick is never shorter than this, so ticks give a lower bound of the time between two snapshots.
constexpr double shortest_tick_seconds = 1.0 / 120;

struct Snapshot {
    uint32_t tick = 0;
    float seconds_left = 0;  // of the round
    std::vector<SoldierSnapshot> soldiers;
};
Bytes encode_snapshot(const Snapshot& snapshot);
// The same bytes, into a buffer that is emptied first and keeps its room.
void encode_snapshot_into(Bytes& message, const Snapshot& snapshot);
// The same bytes, a row at a time, for a sender that puts each receiver's snapshot together from a few forms of each
// row encoded once: the head of a snapshot of `rows` rows, ignoring the head's own list, and then the first of those
// rows, at most max_soldiers, each appended as put_snapshot_row writes it.
void begin_snapshot_into(Bytes& message, const Snapshot& head, size_t rows);
void put_snapshot_row(Bytes& out, const SoldierSnapshot& row);
bool decode_snapshot(ByteSpan message, Snapshot& snapshot);

struct SpawnRecord {
    uint32_t soldier = 0;
    Side side = Side::red;
    uint8_t spawn_index = 0;  // the client picks one of the side's spawn points by it, unless he is `placed`
    int health = 0;
    uint8_t force = 0;
    Loadout weapons = empty_loadout;
    bool placed = false;
    eng::Vec3 position;
    float yaw = 0;
};
Bytes encode_spawn(const SpawnRecord& spawn);
bool decode_spawn(ByteSpan message, SpawnRecord& spawn);

struct Damage {
    uint32_t attacker = 0;
    uint32_t victim = 0;
    int damage = 0;
    int health = 0;  // what the victim has left
    HitZone zone = HitZone::none;
    eng::Vec3 attacker_position;
};
Bytes encode_damage(const Damage& damage);
bool decode_damage(ByteSpan message, Damage& damage);

struct Kill {
    uint32_t killer = 0;
    uint32_t victim = 0;
    uint16_t weapon = no_weapon;
    uint16_t flags = 0;  // KillFlags
    int killer_health = 0;
};
Bytes encode_kill(const Kill& kill);
bool decode_kill(ByteSpan message, Kill& kill);

// Somebody else's shot, to be seen and heard.
struct Shot {
    uint32_t soldier = 0;
    uint16_t weapon = no_weapon;
    eng::Vec3 origin;
    eng::Vec3 point;
};
Bytes encode_shot(const Shot& shot);
bool decode_shot(ByteSpan message, Shot& shot);

// A grenade in flight, which every client bursts by itself; or, `exploded`, the blast of a cannonball or a skill.
struct Thrown {
    uint32_t soldier = 0;
    uint16_t weapon = no_weapon;
    eng::Vec3 position;
    eng::Vec3 velocity;
    bool exploded = false;
};
Bytes encode_thrown(const Thrown& thrown);
bool decode_thrown(ByteSpan message, Thrown& thrown);

struct RadioLine {
    uint32_t soldier = 0;
    uint8_t menu = 0;
    uint8_t line = 0;
};
Bytes encode_radio_line(const RadioLine& radio);
bool decode_radio_line(ByteSpan message, RadioLine& radio);

struct Sprayed {
    uint32_t soldier = 0;
    uint16_t spray = 0;
    eng::Vec3 point;
    eng::Vec3 direction;  // the surface's normal
};
Bytes encode_sprayed(const Sprayed& sprayed);
bool decode_sprayed(ByteSpan message, Sprayed& sprayed);

// A weapon was dropped or picked up.
struct SlotChange {
    uint32_t soldier = 0;
    uint8_t slot = 0;  // the decoder refuses a slot beyond the last
    uint16_t weapon = no_weapon;
    int magazine = 0;
    int reserve = 0;
};
Bytes encode_weapon_slot(const SlotChange& change);
bool decode_weapon_slot(ByteSpan message, SlotChange& change);

struct SpecialPoints {
    uint32_t soldier = 0;
    SpecialTask kind{};  // the decoder refuses an unknown one
    uint16_t points = 0;
};
Bytes encode_special_points(const SpecialPoints& earned);
bool decode_special_points(ByteSpan message, SpecialPoints& earned);

}  // namespace brn::proto
