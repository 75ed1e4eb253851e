/*
 * Moves peers between channels and tells the others about it. A peer's place is kept twice, in
 * peer.channel and in the id lists of seated_, and seat changes both together. leave_channel and
 * send_player_info walk seated_, while send_channel_state walks the full peer table for one
 * viewer. enter_channel makes its checks first, then leaves the old room and channel, takes the
 * seat and then sends the new state, because those messages read peer.channel. Staff rights and
 * blocks shape what a viewer is sent.
 */
#include "Server/Lobby/Lobby.h"

#include <vector>

#include "Common/Rules/Modes.h"
#include "Common/Rules/Ranks.h"
#include "Engine/Core/Text.h"
#include "Server/Accounts/Account.h"
#include "Server/Lobby/Games.h"

namespace brns {
namespace {

using brn::proto::NoticeKind;

brn::proto::ChannelEntry entry_of(const brn::ChannelConfig& channel, uint32_t players, bool open, bool editor) {
    brn::proto::ChannelEntry entry;
    entry.number = channel.number;
    entry.name = channel.name;
    entry.kind = channel.kind;
    entry.limits = channel.limits_text();
    // Capped rather than cut to 16 bits: 70000 players would otherwise show as 4464.
    entry.players = static_cast<uint16_t>(std::min<uint32_t>(players, UINT16_MAX));
    entry.capacity = channel.capacity;
    entry.open = open;
    entry.min_rank = static_cast<uint8_t>(channel.min_rank);
    entry.max_rank = static_cast<uint8_t>(channel.max_rank);
    entry.min_kd = channel.min_kd;
    entry.modes = channel.modes;
    entry.hidden = channel.hidden;
    entry.order = channel.order;
    if (editor) entry.maps = channel.maps;
    return entry;
}

}  // namespace

Lobby::Lobby(const ServerOptions& options, const ServerClock& clock, Outbox& outbox, Peers& peers)
    : options_(options), clock_(clock), outbox_(outbox), peers_(peers) {}

void Lobby::load_channels() {
    channels.load(options_.channels_file, options_.slots);
    games = load_games(games_path(options_.channels_file), &games_unreadable);
}

void Lobby::send_games(const Peer& peer) {
    const bool may_edit = peer.account && peer.account->is_game_master();
    outbox_.send(peer.id, brn::proto::encode_games({.config = games, .may_edit = may_edit}));
}

void Lobby::seat(Peer& peer, uint8_t number) {
    // Seating a peer again where he is would list his id twice and send him channel messages
    // twice.
    if (peer.channel == number) return;
    if (peer.channel != 0) std::erase(seated_[peer.channel], peer.id);
    peer.channel = number;
    // The uint8_t indexes an array of 256, so no number is out of bounds; 0 is no channel and gets
    // no id.
    if (number != 0) seated_[number].push_back(peer.id);
}

uint32_t Lobby::players_in(uint8_t channel) const {
    if (channel == 0) return 0;
    uint32_t count = 0;
    for (const uint32_t id : seated_[channel]) {
        const Peer* peer = peers_.find_peer(id);
        // Stale ids may still be listed: this const method passes over them, and
        // for_each_in_channel removes them.
        count += peer && peer->channel == channel ? 1 : 0;
    }
    return count;
}

void Lobby::send_channels(Peer& peer) {
    const bool editor = peer.account && peer.account->is_server_admin();
    brn::proto::ChannelList list;
    list.server_name = options_.name;
    for (const brn::ChannelConfig& channel : channels.list()) {
        const bool open = channel_open_to(channel, peer.account);
        // A hidden channel is still listed for a player it is open to.
        if (channel.hidden && !open && !editor) continue;
        list.channels.push_back(entry_of(channel, players_in(channel.number), open, editor));
    }
    list.revision = channels.version();
    list.staff = editor;
    outbox_.send(peer.id, brn::proto::encode_channels(list));
    send_games(peer);
}

void Lobby::enter_channel(Peer& peer, uint8_t number) {
    const brn::ChannelConfig* channel = channels.find_channel(number);
    if (!channel) return;
    const bool staff = is_any_staff(peer.account);
    // The limits go by the account's raw xp, not by the shown_xp that player_entry sends; without
    // an account rank and ratio count as 0.
    const int rank = peer.account ? brn::rank_for_xp(peer.account->xp) : 0;
    std::string why;
    if (!staff && !channel->admits(rank, peer.account ? peer.account->kills_per_death() : 0, &why)) {
        return outbox_.send_notice(peer.id, NoticeKind::warning, why);
    }
    // Staff need a clan here too, though they pass the limits above and the capacity below.
    if (channel->kind == brn::ChannelKind::clan_war && (!peer.account || peer.account->clan_name.empty())) {
        return outbox_.send_notice(peer.id, NoticeKind::warning, "Only clan members are allowed to enter.");
    }
    if (channel->kind == brn::ChannelKind::staff && !staff) {
        return outbox_.send_notice(peer.id, NoticeKind::warning, "That channel is for the server's staff.");
    }
    if (players_in(number) >= channel->capacity && !staff) {
        return outbox_.send_notice(peer.id, NoticeKind::warning, channel->name + " is full.");
    }
    // Nothing has changed up to here, so a refusal leaves the peer where he was. Leaving the
    // channel before seating also makes re-entering the same channel work, as seat returns at once
    // when the number is unchanged.
    if (peer.room != 0) leave_room(peer, "");
    leave_channel(peer);
    seat(peer, number);
    outbox_.send_channel_entered(peer.id, number, channel->name);
    send_channel_state(peer);
    send_player_info(peer);
}

void Lobby::leave_channel(Peer& peer) {
    if (peer.channel == 0) return;
    const uint8_t old = peer.channel;
    // Unseated first, so that he is not among those told he has gone.
    seat(peer, 0);
    const eng::Bytes gone = brn::proto::encode_player_gone({.connection_id = peer.id});
    for_each_in_channel(old, [&](const Peer& other) { outbox_.send(other.id, gone); });
}

brn::proto::PlayerEntry Lobby::player_entry(const Peer& peer) const {
    brn::proto::PlayerEntry entry;
    entry.id = peer.id;
    entry.room = peer.room;
    if (!peer.account) return entry;
    entry.code_name = peer.account->code_name;
    entry.xp = peer.account->shown_xp(clock_.unix_now());
    entry.clan = peer.account->clan_name;
    entry.name_colour = peer.account->name_colour;
    entry.clan_colour = peer.account->clan_colour;
    return entry;
}

bool Lobby::sees(const Peer& viewer, const Peer& player) {
    if (is_any_staff(viewer.account) || !player.account || !viewer.account) return true;
    // The player's own block is what hides him: if A blocks B, B does not see A, but A still sees
    // B.
    return !player.account->blocks(viewer.account->id);
}

void Lobby::send_player_info(const Peer& peer) {
    if (peer.channel == 0) return;
    const eng::Bytes message = brn::proto::encode_player_info(player_entry(peer));
    for_each_in_channel(peer.channel, [&](const Peer& other) {
        if (other.id != peer.id && sees(other, peer)) outbox_.send(other.id, message);
    });
}

void Lobby::send_channel_state(const Peer& viewer) {
    brn::proto::ChannelState state;
    for (const auto& [number, room] : rooms) {
        if (room.channel == viewer.channel) state.rooms.push_back(room_summary(room));
    }
    for (const auto& [id, peer] : peers_) {
        // in_lobby() is tested before the account is read. The viewer himself is not skipped,
        // unlike in send_player_info.
        if (peer.channel != viewer.channel || !peer.in_lobby() || peer.account->code_name.empty()) continue;
        if (sees(viewer, peer)) state.players.push_back(player_entry(peer));
    }
    outbox_.send(viewer.id, brn::proto::encode_channel_state(state));
}

std::string Lobby::where_text(const Peer& peer) const {
    const brn::ChannelConfig* channel = channels.find_channel(peer.channel);
    if (!channel) return "Choosing a channel";
    const auto room = rooms.find(peer.room);
    if (room == rooms.end()) return "Lobby, " + channel->name;
    const Room& in = room->second;
    const char* mode = brn::mode_info(in.settings.mode).name;
    // Room 12 titled Fun, with 3 of 16 in channel Alpha, reads "Room 12: Fun (waiting, 3/16),
    // Alpha"; the 3 includes watchers.
    if (in.state == brn::proto::RoomPhase::waiting) {
        return eng::stringf("Room %u: %s (waiting, %zu/%d), %s", static_cast<unsigned>(in.number),
                            in.settings.title.c_str(), in.members.size(), static_cast<int>(in.settings.players),
                            channel->name.c_str());
    }
    return eng::stringf("Playing %s (%s), Room %u, %s", in.settings.map.c_str(), mode, static_cast<unsigned>(in.number),
                        channel->name.c_str());
}

}  // namespace brns
