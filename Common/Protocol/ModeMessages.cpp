// The wire form of the game modes' state and events.
#include "Common/Protocol/ModeMessages.h"

#include "Common/Protocol/Envelope.h"

namespace brn::proto {

// Lays out the state and events of the game modes, each record listing its fields once for both
// writing and reading. ModeObject and ModeSoldier have no message of their own and travel only as
// rows inside ModeState. Events, used horror items and cannon shots are separate messages.
template <class Io>
void fields(Io& io, Ref<Io, ModeObject> object) {
    io.u8(object.kind);
    io.u8(object.state);
    io.u8(object.side);
    io.u8(object.index);
    io.u32(object.value);
    vec3(io, object.position);
    f32(io, object.reach);
    f32(io, object.progress);
    f32(io, object.seconds_left);
}

template <class Io>
void fields(Io& io, Ref<Io, ModeSoldier> soldier) {
    io.u32(soldier.soldier);
    io.u8(soldier.role);
    io.u8(soldier.kind);
    io.u8(soldier.rank);
    io.u8(soldier.status);
    io.clamped_u16(soldier.max_health);
    f32(io, soldier.seconds);
}

template <class Io>
void fields(Io& io, Ref<Io, ModeState> state) {
    io.u8(state.outbreak);
    f32(io, state.outbreak_in);
    io.u16(state.escaped);
    io.u16(state.escape_goal);
    io.u16(state.humans_alive);
    io.u16(state.undead_alive);
    io.u16(state.red_score);
    io.u16(state.blue_score);
    // Each list has its own limit, which holds for writing and reading alike.
    record_list(io, state.objects, max_mode_objects);
    record_list(io, state.soldiers, max_soldiers);
    // The loop sends no count, so both ends must agree on the number of cooldowns. The auto& lets
    // the reader fill the entries in place.
    for (auto& cooldown : state.cooldowns) {
        f32(io, cooldown);
    }
    // Clamped to a byte: a run of 260 deaths is sent as 255 rather than wrapping to 4.
    io.clamped_u8(state.deaths_in_row);
    io.clamped_u8(state.nemesis_kills);
    io.clamped_u8(state.nemesis_deaths);
}

template <class Io>
void fields(Io& io, Ref<Io, ModeEvent> event) {
    io.u8(event.type);
    io.u32(event.soldier);
    io.u32(event.value);
    io.u8(event.side);
    io.u8(event.index);
    vec3(io, event.position);
}

template <class Io>
void fields(Io& io, Ref<Io, HorrorItemUsed> used) {
    io.u32(used.soldier);
    // An item equal to horror_item_count or above is refused when read.
    io.u8_below(used.item, horror_item_count);
    io.u16(used.left);
}

template <class Io>
void fields(Io& io, Ref<Io, CannonShot> shot) {
    io.u8(shot.cannon);
    io.u32(shot.soldier);
    vec3(io, shot.position);
    vec3(io, shot.velocity);
}

BRN_MESSAGE(mode_state, ModeState)
BRN_MESSAGE(mode_event, ModeEvent)
BRN_MESSAGE(horror_item_used, HorrorItemUsed)
BRN_MESSAGE(cannon_shot, CannonShot)

}  // namespace brn::proto
