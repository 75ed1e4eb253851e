// What a client tells the server during a match. Lengths are centimetres and angles degrees; a `step` counts the
// client's fixed movement steps and a `tick` the server's ticks. Only the soldier state is sent unreliably.
#pragma once

#include <array>
#include <vector>

#include "Common/Protocol/MatchFlags.h"
#include "Common/Protocol/Msg.h"
#include "Common/Rules/Horror.h"
#include "Common/Rules/Loadout.h"
#include "Data/Movement/HitZone.h"
#include "Engine/Math/Vec3.h"

namespace brn::proto {

constexpr size_t max_hit_claims = 16;

// These two need no decoder: the server takes them by their id, whatever follows it.
Bytes encode_loaded();
Bytes encode_leave_match();

struct SoldierState {
    uint32_t step = 0;
    eng::Vec3 position;  // his feet
    eng::Vec3 velocity;
    float yaw = 0;
    float pitch = 0;
    uint16_t flags = 0;    // SnapshotFlags
    uint8_t slot = 0;      // in hand; a slot beyond the last is read as the last
    uint16_t buttons = 0;  // InputBits
};
Bytes encode_soldier_state(const SoldierState& state);
bool decode_soldier_state(ByteSpan message, SoldierState& state);

class FieldReader;
// The fields after the message's id; a short read or a non-finite vector fails the reader.
void read_soldier_state(FieldReader& reader, SoldierState& state);

// One hit as the shooter's screen showed it, with what the server needs to rewind the target to that moment.
struct HitClaim {
    uint32_t soldier = 0;
    HitZone zone = HitZone::none;
    eng::Vec3 point;         // in the world
    uint8_t wall = 0;        // centimetres of wall that the bullet passed first
    uint32_t tick = 0;       // the snapshot that the target was drawn from; 0 for none
    uint16_t tick_span = 0;  // ticks to the snapshot he was blended towards; 0 when drawn ahead of the last one
    uint16_t blend = 0;      // between the two, 0..65535
    uint8_t ahead_ms = 0;    // how far ahead, when tick_span is 0
};

// A pull of the trigger, or the burst of the sender's grenade.
struct Shoot {
    uint32_t step = 0;
    uint16_t weapon = no_weapon;
    eng::Vec3 origin;
    eng::Vec3 direction;
    eng::Vec3 end;  // where the shot ended, or the grenade burst
    std::vector<HitClaim> claims;
};
Bytes encode_shoot(const Shoot& shoot);
bool decode_shoot(ByteSpan message, Shoot& shoot);

// A count and that many claims; a count above `max` or above the bytes left fails the reader.
void read_hit_claims(FieldReader& reader, std::vector<HitClaim>& claims, size_t max);

struct Throw {
    uint16_t weapon = no_weapon;
    eng::Vec3 position;
    eng::Vec3 velocity;
};
Bytes encode_throw(const Throw& grenade);
bool decode_throw(ByteSpan message, Throw& grenade);

struct RadioCall {
    uint8_t group = 0;   // the radio menu
    uint8_t phrase = 0;  // its line
};
Bytes encode_radio(const RadioCall& call);
bool decode_radio(ByteSpan message, RadioCall& call);

struct UseUndeadSkill {
    Skill skill{};
    eng::Vec3 direction;  // zero: where he looks
};
Bytes encode_undead_skill(const UseUndeadSkill& use);
bool decode_undead_skill(ByteSpan message, UseUndeadSkill& use);

struct ChooseUndeadClass {
    Undead kind{};
};
Bytes encode_undead_class(const ChooseUndeadClass& choice);
bool decode_undead_class(ByteSpan message, ChooseUndeadClass& choice);

struct PlaceSpray {
    eng::Vec3 point;
    eng::Vec3 direction;  // the surface's normal
};
Bytes encode_spray(const PlaceSpray& spray);
bool decode_spray(ByteSpan message, PlaceSpray& spray);

// Rounds are sent within 0..65535, here and in PickUpWeapon.
struct DropWeapon {
    uint8_t slot = 0;
    int magazine = 0;
    int reserve = 0;
};
Bytes encode_drop_weapon(const DropWeapon& drop);
bool decode_drop_weapon(ByteSpan message, DropWeapon& drop);

// The rounds of the first two slots, since the weapon that is picked up pushes one of them out.
struct PickUpWeapon {
    std::array<int, 2> magazine{};
    std::array<int, 2> reserve{};
};
Bytes encode_pick_up_weapon(const PickUpWeapon& pick_up);
bool decode_pick_up_weapon(ByteSpan message, PickUpWeapon& pick_up);

struct UseHorrorItem {
    HorrorItemType item{};
};
Bytes encode_use_horror_item(const UseHorrorItem& use);
bool decode_use_horror_item(ByteSpan message, UseHorrorItem& use);

enum class CannonAction : uint8_t { man, leave, fire };

struct CannonCommand {
    CannonAction action = CannonAction::man;
    uint8_t cannon = 0;
    eng::Vec3 aim;
};
Bytes encode_cannon(const CannonCommand& command);
bool decode_cannon(ByteSpan message, CannonCommand& command);

}  // namespace brn::proto
