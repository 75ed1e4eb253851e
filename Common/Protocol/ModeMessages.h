// What the game modes tell the clients: a whole picture now and then, and one event for each thing that happens.
#pragma once

#include <array>
#include <vector>

#include "Common/Protocol/MatchFlags.h"
#include "Common/Protocol/Msg.h"
#include "Common/Rules/Horror.h"
#include "Common/Rules/Sides.h"
#include "Engine/Math/Vec3.h"

namespace brn {

enum class ModeRole : uint8_t { human, captain, host_zombie, zombie, escaped };

constexpr bool is_undead(ModeRole role) {
    return role == ModeRole::host_zombie || role == ModeRole::zombie;
}

enum class ModeObjectKind : uint8_t {
    bomb_site,
    bomb,
    item,
    zone,  // to bring the item to, or to escape through
    console,
    stronghold,
    horror_box,
    heal_station,
    treasure,
    tag,
    dropped_weapon,
    cannon,
};

// An object's state, named after the kind that it belongs to. The other kinds have none.
enum class ModeObjectState : uint8_t {
    none = 0,

    bomb_planting = 1,
    bomb_planted = 2,
    bomb_defusing = 3,
    bomb_exploded = 4,
    bomb_defused = 5,

    item_at_home = 0,
    item_carried = 1,
    item_dropped = 2,
    item_delivered = 3,

    box_taken = 0,
    box_ready = 1,

    station_ready = 0,
    station_used = 2,

    treasure_away = 0,
    treasure_lying = 1,
    treasure_opening = 2,

    tag_lying = 0,
    tag_taken = 1,

    cannon_free = 0,
    cannon_manned = 1,
};

// Beside each, what an event's index and value hold.
enum class ModeEventType : uint8_t {
    bomb_planting = 0,  // index: the site, as for the next four
    bomb_planted = 1,
    defusing = 2,
    bomb_defused = 3,
    bomb_exploded = 4,
    item_taken = 5,  // index: the item, as for the next three
    item_dropped = 6,
    item_returned = 7,
    item_home = 8,
    escaped = 9,          // index: the escapes so far
    captain_killed = 11,  // value: the killer
    infected = 12,        // value: the killer
    host_zombie = 13,
    point_captured = 14,         // index: the console
    pirate_point_captured = 15,  // index: the stronghold
    treasure = 16,               // index: 0 it appeared, 1 it was opened
    box_taken = 17,              // index: its effect
    station_used = 18,
    skill_used = 19,  // index: the skill; value: its target, or 0
    slayer_boost = 20,
    tag_taken = 21,
    class_taken = 22,  // index: the undead kind
    level_up = 23,     // index: the new rank
    sides_swapped = 24,
};

}  // namespace brn

namespace brn::proto {

constexpr size_t max_mode_objects = 96;

struct ModeObject {
    ModeObjectKind kind = ModeObjectKind::bomb_site;
    ModeObjectState state = ModeObjectState::none;
    Side side = Side::none;  // its owner, or the side at work on it
    uint8_t index = 0;       // among its kind; site 0 is "A"
    uint32_t value = 0;      // the soldier who holds or mans it; a dropped weapon's id
    eng::Vec3 position;
    float reach = 0;         // a soldier acts on it within this distance
    float progress = 0;      // of the action under way, 0..1
    float seconds_left = 0;  // until it changes by itself
};

// Plain humans are left out.
struct ModeSoldier {
    uint32_t soldier = 0;
    ModeRole role = ModeRole::human;
    Undead kind{};
    uint8_t rank = 1;    // how far an undead has evolved
    uint8_t status = 0;  // ModeStatus
    int max_health = 0;  // sent within 0..65535
    float seconds = 0;   // left of his longest boost
};

struct ModeState {
    uint8_t outbreak = 0;   // the round's phase: 1 once the host zombies have turned, 0 before
    float outbreak_in = 0;  // seconds until they do
    uint16_t escaped = 0;
    uint16_t escape_goal = 0;
    uint16_t humans_alive = 0;
    uint16_t undead_alive = 0;
    uint16_t red_score = 0;
    uint16_t blue_score = 0;
    std::vector<ModeObject> objects;
    std::vector<ModeSoldier> soldiers;

    // The receiver's own. The counts are sent within 0..255; his nemesis is whoever killed him last.
    std::array<float, undead_skill_slots> cooldowns{};  // seconds until each undead skill is ready
    int deaths_in_row = 0;
    int nemesis_kills = 0;
    int nemesis_deaths = 0;
};
Bytes encode_mode_state(const ModeState& state);
bool decode_mode_state(ByteSpan message, ModeState& state);

struct ModeEvent {
    ModeEventType type = ModeEventType::bomb_planting;
    uint32_t soldier = 0;  // 0 for nobody
    uint32_t value = 0;
    Side side = Side::none;
    uint8_t index = 0;
    eng::Vec3 position;
};
Bytes encode_mode_event(const ModeEvent& event);
bool decode_mode_event(ByteSpan message, ModeEvent& event);

struct HorrorItemUsed {
    uint32_t soldier = 0;
    HorrorItemType item{};  // the decoder refuses an unknown one
    uint16_t left = 0;      // how many he still has
};
Bytes encode_horror_item_used(const HorrorItemUsed& used);
bool decode_horror_item_used(ByteSpan message, HorrorItemUsed& used);

struct CannonShot {
    uint8_t cannon = 0;
    uint32_t soldier = 0;
    eng::Vec3 position;
    eng::Vec3 velocity;
};
Bytes encode_cannon_shot(const CannonShot& shot);
bool decode_cannon_shot(ByteSpan message, CannonShot& shot);

}  // namespace brn::proto
