// The joined server's channels, the rooms and players of the current one, and the room that the player is in.
// Requests report nothing: the server answers with a new state, an event or a notice.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Common/Protocol/LobbyMessages.h"
#include "Common/Protocol/RoomMessages.h"
#include "Common/Protocol/SocialMessages.h"
#include "Common/Rules/GamesConfig.h"

namespace brn {

class ServerLink;
struct JoinedServer;
struct SessionEvents;

class Lobby {
public:
    Lobby(ServerLink& link, JoinedServer& joined, SessionEvents& events)
        : link_(link), joined_(joined), events_(events) {}

    std::vector<proto::ChannelEntry> channels;
    uint32_t channels_rev = 0;
    bool is_staff = false;  // the player may edit the channels
    GamesConfig games;
    bool may_edit_games = false;

    uint8_t channel = 0;  // 0 outside the channels
    std::string channel_name;
    std::map<uint16_t, proto::RoomSummary> rooms;    // by number
    std::map<uint32_t, proto::PlayerEntry> players;  // by connection id

    std::optional<proto::RoomState> room;
    std::deque<proto::Invitation> invitations;    // to rooms of this server; whoever answers one removes it
    std::vector<proto::VoiceRelay> voice_frames;  // voice chat empties it every frame

    // Null outside a room.
    const proto::RoomMember* my_room_member() const;
    // The mask of the game modes that a room may have in the current channel.
    uint16_t allowed_modes() const;

    void request_lobby();
    void enter_channel(uint8_t number);
    void leave_channel();

    void create_room(const proto::RoomSettings& settings);
    void join_room(uint16_t number, const std::string& password, bool watch);
    void quick_join();
    void leave_room();
    void answer_room_invite(uint16_t number, bool accept);
    void change_team(Side side);
    void set_ready(bool ready);
    void send_voice(const proto::VoiceFrame& frame);

    // The room's host.
    void update_room(const proto::RoomSettings& settings);
    void kick_from_room(uint32_t soldier);
    void start_game();

    // The server's staff.
    void edit_channel(proto::ChannelOp op, const proto::ChannelEntry& entry);
    void set_motd(const std::string& text);
    void edit_games(const GamesConfig& config);

    // ---- For the Session

    void on_channels(proto::ChannelList list);
    void on_games(proto::Games news);
    void on_channel_entered(proto::ChannelEntered entered);
    void on_channel_state(proto::ChannelState state);
    void on_room_info(proto::RoomSummary summary);
    void on_room_gone(proto::RoomGone gone);
    void on_player_info(proto::PlayerEntry player);
    void on_player_gone(proto::PlayerGone gone);
    // True when the player was not in that room before.
    bool on_room_state(proto::RoomState state);
    void on_left_room(proto::LeftRoom left);
    void on_invitation(proto::Invitation invitation);
    void on_voice_relay(proto::VoiceRelay frame);
    void on_disconnected();

private:
    void forget_channel_lists();

    ServerLink& link_;
    JoinedServer& joined_;
    SessionEvents& events_;
};

}  // namespace brn
