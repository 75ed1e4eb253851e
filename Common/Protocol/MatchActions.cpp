// The wire form of a client's in-match messages.
#include "Common/Protocol/MatchActions.h"

#include "Common/Protocol/Envelope.h"

namespace brn::proto {

// Describes, field by field, the body of each message a client sends during a match. A fields
// template serves both directions: with a FieldWriter it appends the record, with a FieldReader it
// fills it, so the order of calls is itself the wire format, and changing it changes both ends at
// once. The BRN_MESSAGE lines at the end join each record to its id, while encode_throw and
// decode_throw do the same by hand. Soldier states and hit claims also have plain read functions,
// for callers that already hold a reader.
template <class Io>
void soldier_state_fields(Io& io, Ref<Io, SoldierState> state) {
    io.u32(state.step);
    vec3(io, state.position);
    vec3(io, state.velocity);
    angle(io, state.yaw);
    angle(io, state.pitch);
    io.u16(state.flags);
    // A slot out of range does not fail the message: a received loadout_size becomes loadout_size
    // - 1.
    io.u8_or(state.slot, loadout_size, uint8_t{loadout_size - 1});
    io.u16(state.buttons);
}

void read_soldier_state(FieldReader& reader, SoldierState& state) {
    soldier_state_fields(reader, state);
}

// Decoding a whole message comes through here into read_soldier_state, so both ways of reading
// share one field list.
void fields(FieldReader& reader, SoldierState& state) {
    read_soldier_state(reader, state);
}

void fields(FieldWriter& writer, const SoldierState& state) {
    soldier_state_fields(writer, state);
}

template <class Io>
void fields(Io& io, Ref<Io, HitClaim> claim) {
    io.u32(claim.soldier);
    io.u8(claim.zone);
    vec3(io, claim.point);
    io.u8(claim.wall);
    // These four place the target in time. With tick 100, tick_span 4 and blend 32768 he was drawn
    // about halfway, near tick 102; with tick_span 0 ahead_ms counts instead.
    io.u32(claim.tick);
    io.u16(claim.tick_span);
    io.u16(claim.blend);
    io.u8(claim.ahead_ms);
}

void read_hit_claims(FieldReader& reader, std::vector<HitClaim>& claims, size_t max) {
    record_list(reader, claims, max);
}

template <class Io>
void fields(Io& io, Ref<Io, Shoot> shoot) {
    io.u32(shoot.step);
    io.u16(shoot.weapon);
    vec3(io, shoot.origin);
    vec3(io, shoot.direction);
    vec3(io, shoot.end);
    // read_hit_claims takes only a reader and a vector it can change, so the branch must be
    // settled at compile time; a plain if would not build for the writer.
    if constexpr (Io::reads) {
        read_hit_claims(io, shoot.claims, max_hit_claims);
    } else {
        record_list(io, shoot.claims, max_hit_claims);
    }
}

template <class Io>
void fields(Io& io, Ref<Io, Throw> grenade) {
    io.u16(grenade.weapon);
    vec3(io, grenade.position);
    vec3(io, grenade.velocity);
}

template <class Io>
void fields(Io& io, Ref<Io, RadioCall> call) {
    io.u8(call.group);
    io.u8(call.phrase);
}

template <class Io>
void fields(Io& io, Ref<Io, UseUndeadSkill> use) {
    io.u8(use.skill);
    vec3(io, use.direction);
}

template <class Io>
void fields(Io& io, Ref<Io, ChooseUndeadClass> choice) {
    io.u8(choice.kind);
}

template <class Io>
void fields(Io& io, Ref<Io, PlaceSpray> spray) {
    vec3(io, spray.point);
    vec3(io, spray.direction);
}

template <class Io>
void fields(Io& io, Ref<Io, DropWeapon> drop) {
    io.u8(drop.slot);
    // The counts are ints in memory, so they are clamped rather than truncated: 70000 goes out as
    // 65535, not as 4464.
    io.clamped_u16(drop.magazine);
    io.clamped_u16(drop.reserve);
}

template <class Io>
void fields(Io& io, Ref<Io, PickUpWeapon> pick_up) {
    // Both magazines go before both reserves, not slot by slot.
    io.clamped_u16(pick_up.magazine[primary_index]);
    io.clamped_u16(pick_up.magazine[secondary_index]);
    io.clamped_u16(pick_up.reserve[primary_index]);
    io.clamped_u16(pick_up.reserve[secondary_index]);
}

template <class Io>
void fields(Io& io, Ref<Io, UseHorrorItem> use) {
    io.u8(use.item);
}

template <class Io>
void fields(Io& io, Ref<Io, CannonCommand> command) {
    io.u8(command.action);
    io.u8(command.cannon);
    // The aim is sent with man and leave too, so the layout does not depend on the action.
    vec3(io, command.aim);
}

Bytes encode_loaded() {
    return encode_bare(Msg::loaded);
}

Bytes encode_leave_match() {
    return encode_bare(Msg::leave_match);
}

// Spelled out because `throw` cannot be the name of an id.
Bytes encode_throw(const Throw& grenade) {
    return encode(Msg::throw_grenade, grenade);
}

bool decode_throw(ByteSpan message, Throw& grenade) {
    return decode(Msg::throw_grenade, message, grenade);
}

// The first name is both the id in Msg and the ending of the function names, as in
// encode_soldier_state and decode_soldier_state.
BRN_MESSAGE(soldier_state, SoldierState)
BRN_MESSAGE(shoot, Shoot)
BRN_MESSAGE(radio, RadioCall)
BRN_MESSAGE(undead_skill, UseUndeadSkill)
BRN_MESSAGE(undead_class, ChooseUndeadClass)
BRN_MESSAGE(spray, PlaceSpray)
BRN_MESSAGE(drop_weapon, DropWeapon)
BRN_MESSAGE(pick_up_weapon, PickUpWeapon)
BRN_MESSAGE(use_horror_item, UseHorrorItem)
BRN_MESSAGE(cannon, CannonCommand)

}  // namespace brn::proto
