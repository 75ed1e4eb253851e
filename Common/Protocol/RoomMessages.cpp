// The wire form of the messages of a room.
#include "Common/Protocol/RoomMessages.h"

#include "Common/Protocol/Envelope.h"
#include "Common/Protocol/SharedFields.h"

namespace brn::proto {
namespace {

// Lays out what a client asks of a room and what the server tells of it. Each layout is a template
// shared by writer and reader, so the order of its calls is the wire order. A room's state nests
// its settings and a list of members; state and members pass through plain named functions, which
// call the templates ending in _fields.
constexpr size_t max_left_reason_bytes = 120;

}  // namespace

template <class Io>
void fields(Io& io, Ref<Io, JoinRoom> join) {
    io.u16(join.room);
    io.text(join.password, max_room_password);
    io.flag(join.watch);
}

template <class Io>
void fields(Io& io, Ref<Io, ChangeTeam> change) {
    // A byte past the last side becomes spectator, so the record does not end up with a Side that
    // has no name.
    io.u8_or(change.side, count_through(Side::spectator), Side::spectator);
}

template <class Io>
void fields(Io& io, Ref<Io, Ready> ready) {
    io.flag(ready.ready);
}

template <class Io>
void fields(Io& io, Ref<Io, RoomKick> kick) {
    io.u32(kick.soldier);
}

template <class Io>
void room_member_fields(Io& io, Ref<Io, RoomMember> member) {
    io.u32(member.id);
    io.text(member.code_name, max_code_name);
    io.u32(member.xp);
    io.u8(member.side);
    io.u8(member.seat);
    // A whole byte, unlike the flag in the Ready message, so it has room for more than two values.
    io.u8(member.ready);
    io.flag(member.host);
    io.u8(member.force);
    loadout(io, member.loadout);
    io.u16(member.ping);
    io.text(member.clan, max_clan_label);
    fields(io, member.clan_mark);
    io.u8(member.name_colour);
    io.u8(member.clan_colour);
    u16_list(io, member.parts, max_worn_parts);
}

// Calls room_member_fields and not fields, which would come straight back here and never end.
void read_room_member(FieldReader& in, RoomMember& member) {
    room_member_fields(in, member);
}

template <class Io>
void fields(Io& io, Ref<Io, RoomMember> member) {
    // The choice has to be made at compile time: read_room_member takes a FieldReader, so this
    // branch would not compile for a writer.
    if constexpr (Io::reads) {
        read_room_member(io, member);
    } else {
        room_member_fields(io, member);
    }
}

template <class Io>
void room_state_fields(Io& io, Ref<Io, RoomState> room) {
    io.u16(room.number);
    fields(io, room.settings);
    io.u8(room.phase);
    named_list(io, room.members, &FieldReader::read_room_members, &FieldWriter::put_room_members);
}

// This and read_room_state must likewise call room_state_fields directly, since fields hands the
// record to them.
void write_room_state(FieldWriter& out, const RoomState& room) {
    room_state_fields(out, room);
}

void read_room_state(FieldReader& in, RoomState& room) {
    room_state_fields(in, room);
}

template <class Io>
void fields(Io& io, Ref<Io, RoomState> room) {
    named_record(io, room, read_room_state, write_room_state);
}

template <class Io>
void fields(Io& io, Ref<Io, LeftRoom> left) {
    io.text(left.reason, max_left_reason_bytes);
}

// Bare messages have no record. create_room and room_update carry the same RoomSettings, so only
// their ids, 9 and 13, tell them apart.
BRN_BARE_MESSAGE(quick_join)
BRN_BARE_MESSAGE(leave_room)
BRN_BARE_MESSAGE(start_match)
BRN_MESSAGE(create_room, RoomSettings)
BRN_MESSAGE(room_update, RoomSettings)
BRN_MESSAGE(join_room, JoinRoom)
BRN_MESSAGE(change_team, ChangeTeam)
BRN_MESSAGE(ready, Ready)
BRN_MESSAGE(room_kick, RoomKick)
BRN_MESSAGE(room_state, RoomState)
BRN_MESSAGE(left_room, LeftRoom)

void FieldWriter::put_room_members(const std::vector<RoomMember>& members) {
    // Writer and reader share the limit: of 25 members the encoder sends 24, while a list that
    // claims 25 is refused on reading.
    record_list(*this, members, max_soldiers);
}

void FieldReader::read_room_members(std::vector<RoomMember>& members) {
    record_list(*this, members, max_soldiers);
}

}  // namespace brn::proto
