// The wire form of snapshots and of what happens to soldiers.
#include "Common/Protocol/MatchEvents.h"

#include <algorithm>

#include "Common/Protocol/Envelope.h"

namespace brn::proto {

// Lays out the snapshots and soldier events that the server sends, with one field list per record
// for both writing and reading. A snapshot can be encoded in one call, or built by
// begin_snapshot_into followed by put_snapshot_row for each row. Both ways use the same
// head_fields and the same row fields, which is what keeps their bytes equal.
template <class Io>
void fields(Io& io, Ref<Io, SoldierSnapshot> row) {
    io.u32(row.soldier);
    vec3(io, row.position);
    vec3(io, row.velocity);
    angle(io, row.yaw);
    angle(io, row.pitch);
    io.u16(row.flags);
    io.clamped_u16(row.health);
    io.u16(row.weapon);
}

// What comes before the rows.
template <class Io>
void head_fields(Io& io, Ref<Io, Snapshot> snapshot) {
    // A field added here reaches both ways of building a snapshot; one added beside the list in
    // the Snapshot's own fields would be missed by begin_snapshot_into.
    io.u32(snapshot.tick);
    f32(io, snapshot.seconds_left);
}

template <class Io>
void fields(Io& io, Ref<Io, Snapshot> snapshot) {
    head_fields(io, snapshot);
    record_list(io, snapshot.soldiers, max_soldiers);
}

template <class Io>
void fields(Io& io, Ref<Io, SpawnRecord> spawn) {
    io.u32(spawn.soldier);
    io.u8(spawn.side);
    io.u8(spawn.spawn_index);
    io.clamped_u16(spawn.health);
    io.u8(spawn.force);
    u16_array(io, spawn.weapons);
    io.flag(spawn.placed);
    // Position and yaw are sent even when placed is false, so the layout stays the same for every
    // spawn.
    vec3(io, spawn.position);
    angle(io, spawn.yaw);
}

template <class Io>
void fields(Io& io, Ref<Io, Damage> damage) {
    io.u32(damage.attacker);
    io.u32(damage.victim);
    io.clamped_u16(damage.damage);
    // Clamping matters after a blow larger than the health left: -20 is sent as 0 and does not
    // wrap to 65516.
    io.clamped_u16(damage.health);
    io.u8(damage.zone);
    vec3(io, damage.attacker_position);
}

template <class Io>
void fields(Io& io, Ref<Io, Kill> kill) {
    io.u32(kill.killer);
    io.u32(kill.victim);
    io.u16(kill.weapon);
    io.u16(kill.flags);
    io.clamped_u16(kill.killer_health);
}

template <class Io>
void fields(Io& io, Ref<Io, Shot> shot) {
    io.u32(shot.soldier);
    io.u16(shot.weapon);
    vec3(io, shot.origin);
    vec3(io, shot.point);
}

template <class Io>
void fields(Io& io, Ref<Io, Thrown> thrown) {
    io.u32(thrown.soldier);
    io.u16(thrown.weapon);
    vec3(io, thrown.position);
    vec3(io, thrown.velocity);
    io.flag(thrown.exploded);
}

template <class Io>
void fields(Io& io, Ref<Io, RadioLine> radio) {
    io.u32(radio.soldier);
    io.u8(radio.menu);
    io.u8(radio.line);
}

template <class Io>
void fields(Io& io, Ref<Io, Sprayed> sprayed) {
    io.u32(sprayed.soldier);
    io.u16(sprayed.spray);
    vec3(io, sprayed.point);
    vec3(io, sprayed.direction);
}

template <class Io>
void fields(Io& io, Ref<Io, SlotChange> change) {
    io.u32(change.soldier);
    // Stricter than the slot in a client's SoldierState: a slot equal to loadout_size is refused
    // here, not turned into the last one.
    io.u8_below(change.slot, loadout_size);
    io.u16(change.weapon);
    io.clamped_u16(change.magazine);
    io.clamped_u16(change.reserve);
}

template <class Io>
void fields(Io& io, Ref<Io, SpecialPoints> earned) {
    io.u32(earned.soldier);
    io.u8_below(earned.kind, special_task_count);
    io.u16(earned.points);
}

BRN_MESSAGE(snapshot, Snapshot)
void encode_snapshot_into(Bytes& message, const Snapshot& snapshot) {
    encode_into(message, Msg::snapshot, snapshot);
}

// As the list of rows begins: its count, cut as the list is cut.
void begin_snapshot_into(Bytes& message, const Snapshot& head, size_t rows) {
    // Only this step empties the buffer. The rows are appended behind the head, so it must be
    // called once, before the first put_snapshot_row.
    message.clear();
    FieldWriter writer(message);
    // The id is written by hand because this path does not go through encode_into; it must stay
    // the first thing in the message.
    writer.u8(Msg::snapshot);
    head_fields(writer, head);
    // The count promises how many rows follow. For rows equal to max_soldiers + 3 it says
    // max_soldiers, and the caller must then append exactly that many, or the reader will take the
    // wrong bytes for rows.
    eng::net::put_varint(message, std::min(rows, max_soldiers));
}

// Writes a bare row, without id or count, and leaves what is already in the buffer. The same bytes
// can therefore be reused in several snapshots.
void put_snapshot_row(Bytes& out, const SoldierSnapshot& row) {
    FieldWriter writer(out);
    fields(writer, row);
}
BRN_MESSAGE(spawn, SpawnRecord)
BRN_MESSAGE(damage, Damage)
BRN_MESSAGE(kill, Kill)
BRN_MESSAGE(shot, Shot)
BRN_MESSAGE(thrown, Thrown)
BRN_MESSAGE(radio_line, RadioLine)
BRN_MESSAGE(sprayed, Sprayed)
BRN_MESSAGE(weapon_slot, SlotChange)
BRN_MESSAGE(special_points, SpecialPoints)

}  // namespace brn::proto
