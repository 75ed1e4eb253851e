// The wire form of the channel lists and their edits.
#include "Common/Protocol/LobbyMessages.h"

#include "Common/Protocol/Envelope.h"
#include "Common/Protocol/SharedFields.h"

namespace brn::proto {
namespace {

// Gives the lobby's records their wire form and defines the cursor members that read and write
// their lists. A list goes through such a member to record_list, which writes or checks the count
// and calls fields() for each element; for channels, rooms and players that ends in a *_fields
// template holding the actual order. Channel entries, room summaries and player entries also
// travel as messages of their own or inside an edit, so a change to one of those templates alters
// every message that carries the record. The two messages with long lists have encoders written
// out by hand, which may shorten the lists to fit.
constexpr size_t max_limits_bytes = 32;
constexpr size_t max_notice_bytes = 300;
constexpr size_t max_listed_rooms = 512;
constexpr size_t max_listed_players = 1024;

}  // namespace

template <class Io>
void channel_entry_fields(Io& io, Ref<Io, ChannelEntry> channel) {
    io.u8(channel.number);
    io.text(channel.name, max_channel_name_bytes);
    io.u8(channel.kind);
    io.text(channel.limits, max_limits_bytes);
    io.u16(channel.players);
    io.u16(channel.capacity);
    io.flag(channel.open);
    io.u8(channel.min_rank);
    io.u8(channel.max_rank);
    // All entries of a list share one reader, so a single NaN here fails the whole channel list,
    // not just this entry. The maps after it then come out empty, because a failed reader returns
    // 0 for every count.
    f32(io, channel.min_kd);
    io.u16(channel.modes);
    io.flag(channel.hidden);
    io.u8(channel.order);
    text_list(io, channel.maps, max_channel_maps, max_map_name);
}

void write_channel_entry(FieldWriter& out, const ChannelEntry& channel) {
    channel_entry_fields(out, channel);
}

void read_channel_entry(FieldReader& in, ChannelEntry& channel) {
    channel_entry_fields(in, channel);
}

template <class Io>
void fields(Io& io, Ref<Io, ChannelEntry> channel) {
    // Record is deduced from the two function pointers, since Ref hides it from deduction. Both
    // functions must therefore name exactly this record type.
    named_record(io, channel, read_channel_entry, write_channel_entry);
}

template <class Io>
void fields(Io& io, Ref<Io, EnterChannel> enter) {
    io.u8(enter.channel);
}

template <class Io>
void fields(Io& io, Ref<Io, ChannelEdit> edit) {
    io.u8(edit.op);
    // The whole entry is sent for every op, a remove included. Its texts vary in length, so the
    // revision after it has no fixed offset.
    fields(io, edit.channel);
    io.u32(edit.revision);
}

template <class Io>
void fields(Io& io, Ref<Io, SetMotd> motd) {
    io.text(motd.text, max_motd_bytes);
}

template <class Io>
void games_config_fields(Io& io, Ref<Io, GamesConfig> config) {
    io.u16(config.modes_off);
    text_list(io, config.maps_off, max_maps_off, max_map_name);
}

void read_games_config(FieldReader& in, GamesConfig& config) {
    games_config_fields(in, config);
}

template <class Io>
void fields(Io& io, Ref<Io, GamesConfig> config) {
    // Only reading has a named function; writing expands the field list in place. The branch not
    // taken is discarded at compile time, so the writer is never passed to a function that wants a
    // reader.
    if constexpr (Io::reads) {
        read_games_config(io, config);
    } else {
        games_config_fields(io, config);
    }
}

template <class Io>
void fields(Io& io, Ref<Io, Notice> notice) {
    io.u8(notice.kind);
    io.text(notice.text, max_notice_bytes);
}

template <class Io>
void fields(Io& io, Ref<Io, ChannelList> list) {
    io.text(list.server_name, max_server_name_bytes);
    named_list(io, list.channels, &FieldReader::read_channel_entries, &FieldWriter::put_channel_entries);
    io.u32(list.revision);
    io.flag(list.staff);
}

template <class Io>
void fields(Io& io, Ref<Io, Games> games) {
    fields(io, games.config);
    io.flag(games.may_edit);
}

template <class Io>
void fields(Io& io, Ref<Io, ChannelEntered> entered) {
    io.u8(entered.channel);
    io.text(entered.name, max_channel_name_bytes);
}

template <class Io>
void room_summary_fields(Io& io, Ref<Io, RoomSummary> room) {
    io.u16(room.number);
    io.text(room.title, max_room_title);
    io.u8(room.mode);
    io.text(room.map, max_map_name);
    io.text(room.host, max_code_name);
    io.u8(room.players);
    io.u8(room.max_players);
    io.u8(room.phase);
    io.flag(room.locked);
    io.flag(room.join_in_progress);
    io.flag(room.observer_seats);
    io.u8(room.time_of_day);
    io.flag(room.no_sniper);
    io.flag(room.clan_battle);
    io.text(room.red_clan, max_clan_label);
    io.text(room.blue_clan, max_clan_label);
}

void read_room_summary(FieldReader& in, RoomSummary& room) {
    room_summary_fields(in, room);
}

template <class Io>
void fields(Io& io, Ref<Io, RoomSummary> room) {
    if constexpr (Io::reads) {
        read_room_summary(io, room);
    } else {
        room_summary_fields(io, room);
    }
}

template <class Io>
void fields(Io& io, Ref<Io, RoomGone> gone) {
    io.u16(gone.room);
}

template <class Io>
void player_entry_fields(Io& io, Ref<Io, PlayerEntry> player) {
    io.u32(player.id);
    io.text(player.code_name, max_code_name);
    io.u32(player.xp);
    io.u16(player.room);
    io.text(player.clan, max_clan_label);
    io.u8(player.name_colour);
    io.u8(player.clan_colour);
}

void write_player_entry(FieldWriter& out, const PlayerEntry& player) {
    player_entry_fields(out, player);
}

void read_player_entry(FieldReader& in, PlayerEntry& player) {
    player_entry_fields(in, player);
}

template <class Io>
void fields(Io& io, Ref<Io, PlayerEntry> player) {
    named_record(io, player, read_player_entry, write_player_entry);
}

template <class Io>
void fields(Io& io, Ref<Io, PlayerGone> gone) {
    io.u32(gone.connection_id);
}

template <class Io>
void fields(Io& io, Ref<Io, ChannelState> state) {
    named_list(io, state.rooms, &FieldReader::read_room_summaries, &FieldWriter::put_room_summaries);
    // FieldWriter has no member for player entries, so this overload takes the limit itself. It
    // must equal the one in read_player_entries, or the reader would refuse a list that the writer
    // let through.
    named_list(io, state.players, &FieldReader::read_player_entries, max_listed_players);
}

Bytes encode_channels(const ChannelList& list) {
    return encode_within_limit(Msg::channels, list, Expendable{&ChannelList::channels, max_channels});
}

Bytes encode_channel_state(const ChannelState& state) {
    // The limits repeat those the lists are written with and must change along with them. Even
    // with empty texts a player takes 14 bytes and a room 17, so full lists need at least 1024 *
    // 14 + 512 * 17 = 23040 bytes.
    return encode_within_limit(Msg::channel_state, state, Expendable{&ChannelState::players, max_listed_players},
                               Expendable{&ChannelState::rooms, max_listed_rooms});
}

// Decoders only, as the encoders of these two messages are defined above.
BRN_DECODER(channels, ChannelList)
BRN_DECODER(channel_state, ChannelState)
BRN_BARE_MESSAGE(request_channels)
BRN_BARE_MESSAGE(leave_channel)
BRN_MESSAGE(enter_channel, EnterChannel)
BRN_MESSAGE(channel_edit, ChannelEdit)
BRN_MESSAGE(set_motd, SetMotd)
BRN_MESSAGE(games_config, GamesConfig)
BRN_MESSAGE(notice, Notice)
BRN_MESSAGE(games, Games)
BRN_MESSAGE(channel_entered, ChannelEntered)
BRN_MESSAGE(room_info, RoomSummary)
BRN_MESSAGE(room_gone, RoomGone)
BRN_MESSAGE(player_info, PlayerEntry)
BRN_MESSAGE(player_gone, PlayerGone)

void FieldWriter::put_channel_entries(const std::vector<ChannelEntry>& channels) {
    // Defined here and not beside the other cursor members because it needs the complete record
    // and its fields() overload.
    record_list(*this, channels, max_channels);
}

void FieldReader::read_channel_entries(std::vector<ChannelEntry>& channels) {
    record_list(*this, channels, max_channels);
}

void FieldWriter::put_room_summaries(const std::vector<RoomSummary>& rooms) {
    record_list(*this, rooms, max_listed_rooms);
}

void FieldReader::read_room_summaries(std::vector<RoomSummary>& rooms) {
    // A count of 513 fails the message and leaves the list empty; it is not cut to 512. A peer
    // built with a smaller limit would thus refuse a full list.
    record_list(*this, rooms, max_listed_rooms);
}

void FieldReader::read_player_entries(std::vector<PlayerEntry>& players) {
    record_list(*this, players, max_listed_players);
}

}  // namespace brn::proto
