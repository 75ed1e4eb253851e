// The lobby's channels and who is in them: the channel list, entering and leaving, and the lobby messages that keep
// a channel's players up to date.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/Protocol/LobbyMessages.h"
#include "Common/Rules/GamesConfig.h"
#include "Server/Base/Outbox.h"
#include "Server/Base/Peers.h"
#include "Server/Base/ServerClock.h"
#include "Server/Base/ServerOptions.h"
#include "Server/Lobby/Channels.h"
#include "Server/Lobby/Room.h"

namespace brns {

class Lobby {
public:
    Lobby(const ServerOptions& options, const ServerClock& clock, Outbox& outbox, Peers& peers);

    // channels.cfg, then games.cfg beside it.
    void load_channels();
    void send_games(const Peer& peer);

    // 'D' for what this peer may see, then the game types.
    void send_channels(Peer& peer);
    void enter_channel(Peer& peer, uint8_t number);
    void leave_channel(Peer& peer);
    // Puts the peer in a channel, or in none with 0, with no message to anyone: what entering and leaving do to the
    // peer itself.
    void seat(Peer& peer, uint8_t number);

    brn::proto::PlayerEntry player_entry(const Peer& peer) const;
    void send_player_info(const Peer& peer);
    void send_channel_state(const Peer& viewer);

    // Rooms (Rooms.cpp). Leaving can take a room away: keep its number, not the room, across a call.
    Room* find_room(uint16_t number);
    Room& make_room(Peer& maker, brn::proto::RoomSettings settings);
    // False with the reason to show when the peer may not come in.
    bool join_room(Peer& peer, Room& room, bool watch, std::string& reason);
    void leave_room(Peer& peer, const std::string& reason);
    void send_room_state(const Room& room);
    void send_room_info(const Room& room);
    void send_room_gone(uint16_t number);
    brn::proto::RoomSummary room_summary(const Room& room) const;
    // Once a tick: a host who keeps a ready room waiting past the start window loses the room to the next member.
    void check_ready_rooms();
    // The fullest room of the channel that the peer may join without a password; null for none.
    Room* quick_join_room(const Peer& peer);
    // The map of the fullest room of the server, for the query answer.
    std::string busiest_map() const;

    // After a join: into the room, or at least the channel, of the friend that the sign-in names.
    void follow_friend(Peer& peer);

    // For presence: where the player is.
    std::string where_text(const Peer& peer) const;
    uint32_t players_in(uint8_t channel) const;

    // A staff edit of the channel list (ChannelEdits.cpp), already allowed by the sender's right.
    struct EditResult {
        bool ok = false;
        std::string text;
        std::string action;  // for the staff log; empty when nothing changed
        std::string detail;
    };
    // A refusal comes back with no action, and is not answered here. A change is in force at once and comes back with
    // its action for the staff log; `answer` is called once channels.cfg holds it, or could not be written.
    EditResult edit_channel(Peer& editor, const brn::proto::ChannelEdit& edit,
                            std::function<void(bool ok, const std::string& text)> answer);
    // Writes games.cfg with the games in force; `saved` is called once it is written, or could not be.
    void save_games(std::function<void(bool saved)> saved);
    // Hands a file's disk work (the setting aside of an unusable file, then the write of the whole file) to the
    // server's writer, whose outcome comes back on the tick's thread; empty: the file is written at once.
    std::function<void(std::function<bool()> work, std::function<void(bool written)>)> write_file;

    Channels channels;
    brn::GamesConfig games;
    bool games_unreadable = false;          // games.cfg is there but was not read: kept aside at the first save
    std::shared_ptr<SetAside> games_aside;  // that rename, as the writer's thread does it
    std::map<uint16_t, Room> rooms;

    // The room's match, when it has one, takes a joiner in and lets a leaver go.
    std::function<void(Room& room, Peer& peer)> joined_running;
    std::function<void(Room& room, Peer& peer, bool forfeit)> left_running;
    // After a member has gone from a room, before the room can go or change hands. It may take another member out,
    // and the room with him.
    std::function<void(uint16_t room)> member_left;
    // Why the peer may not come into the room's running match; empty when he may (or the room waits).
    static std::string mid_game_refusal(const Peer& peer, const Room& room);

private:
    // Whether `viewer` sees `player` in the channel: a block hides him, except from staff.
    static bool sees(const Peer& viewer, const Peer& player);

    bool join_refusal(const Peer& peer, const Room& room, bool watch, std::string& reason, brn::Side& side,
                      bool& claims_blue) const;

    void send_to_channel(uint8_t channel, const eng::Bytes& message);
    // Calls `visit` for every peer whose channel is `channel`, in no set order. A message to the whole channel goes
    // out many times a second on a full server, and walking its own few hundred rather than every peer of the server
    // keeps that from growing with the square of the players. The visit must not move anyone between channels.
    template <class Visit>
    void for_each_in_channel(uint8_t channel, Visit visit);
    // The places of the bots that fill the room's free seats, after its members.
    static void add_bot_places(const Room& room, std::vector<brn::proto::RoomMember>& places);
    EditResult save_channel(const Peer& editor, const brn::proto::ChannelEntry& entry);
    EditResult delete_channel(uint8_t number);
    // Tells of a change once it is written.
    EditResult changed(EditResult result, std::function<void(bool ok, const std::string& text)> answer);
    // A new version, handed to be written, and the list sent again to every lobby player.
    void channels_changed(std::function<void(bool saved)> saved);
    // `aside`, when set, is an unusable file's rename, which comes first, under `what` in the log.
    void write(const std::filesystem::path& path, std::string text, std::shared_ptr<SetAside> aside, const char* what,
               std::function<void(bool written)> done);

    const ServerOptions& options_;
    const ServerClock& clock_;
    Outbox& outbox_;
    Peers& peers_;
    // The ids seated in each channel. A peer who has gone, or whose channel is another by now, is passed over and let
    // go at the next walk.
    std::array<std::vector<uint32_t>, 256> seated_;
};

template <class Visit>
void Lobby::for_each_in_channel(uint8_t channel, Visit visit) {
    std::vector<uint32_t>& ids = seated_[channel];
    std::erase_if(ids, [&](uint32_t id) {
        const Peer* peer = peers_.find_peer(id);
        return !peer || peer->channel != channel;
    });
    for (const uint32_t id : ids) {
        if (Peer* peer = peers_.find_peer(id)) visit(*peer);
    }
}

}  // namespace brns
