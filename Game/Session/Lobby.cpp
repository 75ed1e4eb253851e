// The lobby's requests, and the messages that keep its lists current.
#include "Game/Session/Lobby.h"

#include <algorithm>

#include "Game/Session/JoinedServer.h"
#include "Game/Session/ServerLink.h"
#include "Game/Session/SessionEvents.h"

namespace brn {
namespace {

// Turns the player's lobby actions into messages and keeps a local picture of the server's
// channels, rooms and players from what comes back. Most requests change nothing here: the
// handlers below do that when the server answers. A channel's lists begin with a full state and
// are then kept current by single room and player messages. Entering a channel, entering a room
// and leaving one also raise flags in the shared SessionEvents.
constexpr size_t max_voice_frames = 64;

}  // namespace

// Also null when the room's members do not include my_id. The pointer leads into room, so the next
// room state or leaving the room makes it invalid.
const proto::RoomMember* Lobby::my_room_member() const {
    if (!room) return nullptr;
    const auto member = std::ranges::find(room->members, joined_.my_id, &proto::RoomMember::id);
    return member == room->members.end() ? nullptr : &*member;
}

uint16_t Lobby::allowed_modes() const {
    uint16_t modes = all_modes;
    for (const proto::ChannelEntry& entry : channels) {
        // A mask of 0 means that the channel sets no limit of its own. If it allows bits 0110 and
        // modes_off is 0010, only 0100 is left, provided that all_modes has that bit.
        if (entry.number == channel && entry.modes != 0) modes &= entry.modes;
    }
    return modes & ~games.modes_off;
}

// ---- Requests

void Lobby::request_lobby() {
    link_.send_message(proto::encode_request_channels());
}

void Lobby::enter_channel(uint8_t number) {
    link_.send_message(proto::encode_enter_channel({number}));
}

void Lobby::leave_channel() {
    link_.send_message(proto::encode_leave_channel());
    // Leaving takes effect at once, without waiting for an answer, whereas entering changes
    // channel only in on_channel_entered.
    channel = 0;
    forget_channel_lists();
}

void Lobby::create_room(const proto::RoomSettings& settings) {
    link_.send_message(proto::encode_create_room(settings));
}

void Lobby::join_room(uint16_t number, const std::string& password, bool watch) {
    link_.send_message(proto::encode_join_room({number, password, watch}));
}

void Lobby::quick_join() {
    link_.send_message(proto::encode_quick_join());
}

void Lobby::leave_room() {
    // The room stays set until on_left_room, so the player still counts as a member meanwhile.
    link_.send_message(proto::encode_leave_room());
}

void Lobby::answer_room_invite(uint16_t number, bool accept) {
    link_.send_message(proto::encode_invite_answer({number, accept}));
}

void Lobby::change_team(Side side) {
    link_.send_message(proto::encode_change_team({side}));
}

void Lobby::set_ready(bool ready) {
    link_.send_message(proto::encode_ready({ready}));
}

void Lobby::send_voice(const proto::VoiceFrame& frame) {
    // A lost frame is not worth sending again, as the talk has gone on by then.
    link_.send_message(proto::encode_voice(frame), /*reliable=*/false);
}

void Lobby::update_room(const proto::RoomSettings& settings) {
    link_.send_message(proto::encode_room_update(settings));
}

void Lobby::kick_from_room(uint32_t soldier) {
    link_.send_message(proto::encode_room_kick({soldier}));
}

void Lobby::start_game() {
    link_.send_message(proto::encode_start_match());
}

void Lobby::edit_channel(proto::ChannelOp op, const proto::ChannelEntry& entry) {
    // The revision goes along to say which state of the channel list the edit was based on.
    link_.send_message(proto::encode_channel_edit({op, entry, channels_rev}));
}

void Lobby::set_motd(const std::string& text) {
    link_.send_message(proto::encode_set_motd({text}));
}

void Lobby::edit_games(const GamesConfig& config) {
    link_.send_message(proto::encode_games_config(config));
}

// ---- The server's messages

void Lobby::on_channels(proto::ChannelList list) {
    // This replaces the name taken from the server's description during the join.
    joined_.server_name = std::move(list.server_name);
    channels = std::move(list.channels);
    channels_rev = list.revision;
    is_staff = list.staff;
}

void Lobby::on_games(proto::Games news) {
    games = std::move(news.config);
    // Normalizing here means that allowed_modes and other readers of games see only the normalized
    // settings.
    games.normalize();
    may_edit_games = news.may_edit;
}

void Lobby::on_channel_entered(proto::ChannelEntered entered) {
    channel = entered.channel;
    channel_name = std::move(entered.name);
    // The lists still hold the previous channel's entries; on_channel_state fills them for the new
    // one.
    forget_channel_lists();
    events_.channel_event = true;
}

void Lobby::on_channel_state(proto::ChannelState state) {
    // The state is complete, so whatever it does not mention has to go. Its entries then take the
    // same path as single updates.
    forget_channel_lists();
    for (proto::RoomSummary& summary : state.rooms) {
        on_room_info(std::move(summary));
    }
    for (proto::PlayerEntry& player : state.players) {
        on_player_info(std::move(player));
    }
}

void Lobby::on_room_info(proto::RoomSummary summary) {
    const uint16_t number = summary.number;
    // Adds a new room or overwrites the known one with the same number.
    rooms[number] = std::move(summary);
}

void Lobby::on_room_gone(proto::RoomGone gone) {
    rooms.erase(gone.room);
}

void Lobby::on_player_info(proto::PlayerEntry player) {
    const uint32_t id = player.id;
    players[id] = std::move(player);
}

void Lobby::on_player_gone(proto::PlayerGone gone) {
    players.erase(gone.connection_id);
}

bool Lobby::on_room_state(proto::RoomState state) {
    // This must be worked out before room is replaced. In room 7, another state for 7 is an update
    // and gives false; a state for 9, or the first one of all, gives true and raises the event.
    const bool entered = !room || room->number != state.number;
    room = std::move(state);
    if (entered) events_.room_event = true;
    return entered;
}

void Lobby::on_left_room(proto::LeftRoom left) {
    room.reset();
    events_.left_reason = std::move(left.reason);
    events_.left_room_event = true;
}

void Lobby::on_invitation(proto::Invitation invitation) {
    // A room has at most one invitation waiting: a repeated one takes the place of the old and
    // moves to the back.
    std::erase_if(invitations, [&](const proto::Invitation& waiting) { return waiting.room == invitation.room; });
    invitations.push_back(std::move(invitation));
}

void Lobby::on_voice_relay(proto::VoiceRelay frame) {
    // When the list is full the new frame is dropped and the waiting ones are kept.
    if (voice_frames.size() < max_voice_frames) voice_frames.push_back(std::move(frame));
}

void Lobby::on_disconnected() {
    channels.clear();
    games = {};
    may_edit_games = false;
    channel = 0;
    forget_channel_lists();
    room.reset();
    invitations.clear();
}

// Both lists describe one channel, so they are emptied together.
void Lobby::forget_channel_lists() {
    rooms.clear();
    players.clear();
}

}  // namespace brn
