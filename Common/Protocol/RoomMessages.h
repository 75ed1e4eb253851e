// Making, joining and leaving a room, and the room as its members see it.
#pragma once

#include <string>
#include <vector>

#include "Common/Protocol/Msg.h"
#include "Common/Rules/ClanMark.h"
#include "Common/Rules/Loadout.h"
#include "Common/Rules/RoomSettings.h"
#include "Common/Rules/Sides.h"

namespace brn::proto {

// ---- From the client

// Wherever room settings are read, an unknown game mode or time of day becomes the first one.
Bytes encode_create_room(const RoomSettings& settings);
bool decode_create_room(ByteSpan message, RoomSettings& settings);

Bytes encode_room_update(const RoomSettings& settings);
bool decode_room_update(ByteSpan message, RoomSettings& settings);

struct JoinRoom {
    uint16_t room = 0;
    std::string password;
    bool watch = false;  // as a spectator
};
Bytes encode_join_room(const JoinRoom& join);
bool decode_join_room(ByteSpan message, JoinRoom& join);

Bytes encode_quick_join();
bool decode_quick_join(ByteSpan message);

Bytes encode_leave_room();
bool decode_leave_room(ByteSpan message);

struct ChangeTeam {
    Side side = Side::red;  // an unknown side is read as spectator
};
Bytes encode_change_team(const ChangeTeam& change);
bool decode_change_team(ByteSpan message, ChangeTeam& change);

struct Ready {
    bool ready = false;
};
Bytes encode_ready(const Ready& ready);
bool decode_ready(ByteSpan message, Ready& ready);

struct RoomKick {
    uint32_t soldier = 0;
};
Bytes encode_room_kick(const RoomKick& kick);
bool decode_room_kick(ByteSpan message, RoomKick& kick);

Bytes encode_start_match();
bool decode_start_match(ByteSpan message);

// ---- From the server

enum class RoomPhase : uint8_t { waiting, loading, playing };
enum class MemberState : uint8_t { not_ready, ready, in_inventory, loading, playing };

// A bot's soldier id is this plus its number, counted from 1.
constexpr uint32_t bot_id_base = 0x80000000;

constexpr bool is_bot_id(uint32_t soldier) {
    return soldier > bot_id_base;
}

struct RoomMember {
    uint32_t id = 0;
    std::string code_name;
    uint32_t xp = 0;  // what his rank mark is drawn from
    Side side = Side::red;
    uint8_t seat = 0;  // on his side
    MemberState ready = MemberState::not_ready;
    bool host = false;
    uint8_t force = 0;
    Loadout loadout = empty_loadout;
    uint16_t ping = 0;  // milliseconds
    std::string clan;
    ClanMark clan_mark;
    uint8_t name_colour = 0;
    uint8_t clan_colour = 0;
    std::vector<uint16_t> parts;  // worn
};

struct RoomState {
    uint16_t number = 0;
    RoomSettings settings;  // the sender empties the password
    RoomPhase phase = RoomPhase::waiting;
    std::vector<RoomMember> members;
};
Bytes encode_room_state(const RoomState& room);
bool decode_room_state(ByteSpan message, RoomState& room);

struct LeftRoom {
    std::string reason;  // empty when he left by himself
};
Bytes encode_left_room(const LeftRoom& left);
bool decode_left_room(ByteSpan message, LeftRoom& left);

}  // namespace brn::proto
