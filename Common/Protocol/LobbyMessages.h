// The channels of a server, the rooms and players listed in one, and the settings that staff may change.
#pragma once

#include <string>
#include <vector>

#include "Common/Protocol/RoomMessages.h"
#include "Common/Rules/Channels.h"
#include "Common/Rules/GamesConfig.h"

namespace brn::proto {

struct ChannelEntry {
    uint8_t number = 0;
    std::string name;
    ChannelKind kind{};
    std::string limits;  // who may enter, in words
    uint16_t players = 0;
    uint16_t capacity = 0;
    bool open = true;  // the receiver may enter
    uint8_t min_rank = 0;
    uint8_t max_rank = highest_rank;
    float min_kd = 0;
    uint16_t modes = 0;             // a set bit allows that game mode; 0 allows all
    bool hidden = false;            // from those who may not enter
    uint8_t order = 0;              // its place in the list, from 1; saving 0 keeps the present one
    std::vector<std::string> maps;  // sent to staff only
};

// ---- From the client

Bytes encode_request_channels();
bool decode_request_channels(ByteSpan message);

struct EnterChannel {
    uint8_t channel = 0;
};
Bytes encode_enter_channel(const EnterChannel& enter);
bool decode_enter_channel(ByteSpan message, EnterChannel& enter);

Bytes encode_leave_channel();
bool decode_leave_channel(ByteSpan message);

enum class ChannelOp : uint8_t { save, remove, move };

struct ChannelEdit {
    ChannelOp op = ChannelOp::save;
    ChannelEntry channel;   // a move takes the new place from its order
    uint32_t revision = 0;  // of the list that the editor saw
};
Bytes encode_channel_edit(const ChannelEdit& edit);
bool decode_channel_edit(ByteSpan message, ChannelEdit& edit);

struct SetMotd {
    std::string text;
};
Bytes encode_set_motd(const SetMotd& motd);
bool decode_set_motd(ByteSpan message, SetMotd& motd);

Bytes encode_games_config(const GamesConfig& config);
bool decode_games_config(ByteSpan message, GamesConfig& config);

// ---- From the server

enum class NoticeKind : uint8_t { info, success, warning, error };

// Shown as a toast.
struct Notice {
    NoticeKind kind = NoticeKind::info;
    std::string text;
};
Bytes encode_notice(const Notice& notice);
bool decode_notice(ByteSpan message, Notice& notice);

// Entries that would not fit into one message are left out from the end.
struct ChannelList {
    std::string server_name;
    std::vector<ChannelEntry> channels;
    uint32_t revision = 0;
    bool staff = false;  // the receiver may edit them
};
Bytes encode_channels(const ChannelList& list);
bool decode_channels(ByteSpan message, ChannelList& list);

struct Games {
    GamesConfig config;
    bool may_edit = false;
};
Bytes encode_games(const Games& games);
bool decode_games(ByteSpan message, Games& games);

struct ChannelEntered {
    uint8_t channel = 0;
    std::string name;
};
Bytes encode_channel_entered(const ChannelEntered& entered);
bool decode_channel_entered(ByteSpan message, ChannelEntered& entered);

struct RoomSummary {
    uint16_t number = 0;
    std::string title;
    GameMode mode{};
    std::string map;
    std::string host;  // his code name
    uint8_t players = 0;
    uint8_t max_players = 0;
    RoomPhase phase = RoomPhase::waiting;
    bool locked = false;  // it has a password
    bool join_in_progress = true;
    bool observer_seats = true;
    TimeOfDay time_of_day{};
    bool no_sniper = false;
    bool clan_battle = false;
    std::string red_clan;
    std::string blue_clan;
};
Bytes encode_room_info(const RoomSummary& room);
bool decode_room_info(ByteSpan message, RoomSummary& room);

struct RoomGone {
    uint16_t room = 0;
};
Bytes encode_room_gone(const RoomGone& gone);
bool decode_room_gone(ByteSpan message, RoomGone& gone);

struct PlayerEntry {
    uint32_t id = 0;  // his connection
    std::string code_name;
    uint32_t xp = 0;    // what his rank mark is drawn from
    uint16_t room = 0;  // 0 in the lobby
    std::string clan;
    uint8_t name_colour = 0;
    uint8_t clan_colour = 0;
};
Bytes encode_player_info(const PlayerEntry& player);
bool decode_player_info(ByteSpan message, PlayerEntry& player);

struct PlayerGone {
    uint32_t connection_id = 0;
};
Bytes encode_player_gone(const PlayerGone& gone);
bool decode_player_gone(ByteSpan message, PlayerGone& gone);

// What would not fit into one message is left out from the end: players first, then rooms.
struct ChannelState {
    std::vector<RoomSummary> rooms;
    std::vector<PlayerEntry> players;
};
Bytes encode_channel_state(const ChannelState& state);
bool decode_channel_state(ByteSpan message, ChannelState& state);

}  // namespace brn::proto
