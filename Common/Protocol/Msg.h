// The first byte of every message between a client and a game server.
//
// Each message has one record, `encode_NAME` and `decode_NAME`, in the header that its group names below.
//  - An encoder cannot fail: it cuts every text and list to its field's limit.
//  - A decoder takes the whole message, id first. It answers true only when the id is its own, every field is within
//    its limit, every float is finite and no byte is left over. Otherwise it leaves the record as it was.
//  - An enum field may hold any byte that the sender chose, unless its comment says otherwise.
#pragma once

#include <cstdint>

#include "Engine/Core/Bytes.h"

namespace brn::proto {

using eng::Bytes;
using eng::ByteSpan;

constexpr uint32_t protocol_version = 27;
constexpr uint32_t game_build = 1;
constexpr uint16_t default_port = 27240;

// Limits, in bytes and entries, that several messages share.
constexpr size_t max_server_name_bytes = 64;
constexpr size_t max_motd_bytes = 512;
constexpr size_t max_digest_bytes = 64;  // a SHA-256 in hexadecimal: the name of a pack or a manifest
constexpr size_t max_soldiers = 24;      // in one room or match, with bots and spectators
constexpr size_t max_worn_parts = 32;
constexpr size_t max_chunk_bytes = 24576;  // one piece of a pack or a recording

enum class Msg : uint8_t {
    none = 0,

    // JoinMessages.h, from the client
    hello = 1,
    ticket = 166,
    packs_ready = 167,
    pack_request = 169,
    // and from the server
    welcome = 64,
    error = 65,
    server_info = 120,
    manifest = 121,
    pack_chunk = 122,

    // LobbyMessages.h, from the client
    request_channels = 5,
    enter_channel = 6,
    leave_channel = 7,
    channel_edit = 170,
    set_motd = 171,
    games_config = 172,
    // and from the server
    notice = 67,
    channels = 68,
    channel_entered = 69,
    channel_state = 70,
    room_info = 71,
    room_gone = 72,
    player_info = 73,
    player_gone = 74,
    games = 124,

    // RoomMessages.h, from the client
    create_room = 9,
    join_room = 10,
    quick_join = 11,
    leave_room = 12,
    room_update = 13,
    change_team = 14,
    ready = 15,
    room_kick = 17,
    start_match = 18,
    // and from the server
    room_state = 76,
    left_room = 77,

    // SocialMessages.h, from the client
    chat = 8,
    social_settings = 55,
    invite = 58,
    invite_answer = 59,
    voice = 173,
    // and from the server
    chat_line = 75,
    invitation = 109,
    voice_relay = 125,

    // AccountMessages.h, from the client
    loadout = 16,
    equip_item = 26,
    account_rev = 168,
    // and from the server
    profile = 66,
    inventory = 90,

    // ShopMessages.h, from the client
    buy = 25,
    request = 60,
    shop_config = 62,
    send_gift = 163,
    // and from the server
    shop_result = 91,
    shop = 110,
    sell_result = 111,
    capsule_result = 112,

    // StaffMessages.h, from the client
    report = 35,
    vote_call = 36,
    vote = 37,
    request_reports = 38,
    report_state = 39,
    staff_action = 40,
    find_soldier = 41,
    staff_edit = 42,
    // and from the server
    staff_result = 95,
    reports = 96,
    soldier_info = 97,
    vote_state = 100,

    // RecordingMessages.h, from the client
    request_staff_recordings = 43,
    request_recording = 44,
    // and from the server
    staff_recordings = 98,
    recording_chunk = 99,
    recordings = 114,

    // MatchActions.h, from the client
    loaded = 19,
    soldier_state = 20,
    shoot = 21,
    throw_grenade = 22,
    radio = 23,
    leave_match = 24,
    undead_skill = 51,
    undead_class = 52,
    spray = 61,
    drop_weapon = 160,
    pick_up_weapon = 161,
    use_horror_item = 164,
    cannon = 165,

    // MatchFlow.h, from the server
    match_start = 78,
    match_begins = 79,
    round_start = 86,
    round_end = 87,
    scores = 88,
    match_over = 89,
    match_rewards = 123,

    // MatchEvents.h, from the server
    snapshot = 80,
    spawn = 81,
    damage = 82,
    kill = 83,
    shot = 84,
    thrown = 85,
    radio_line = 94,
    sprayed = 113,
    weapon_slot = 115,
    special_points = 117,

    // ModeMessages.h, from the server
    mode_state = 104,
    mode_event = 105,
    horror_item_used = 118,
    cannon_shot = 119,
};

// What a message says it is; `none` for an empty one.
inline Msg msg_of(ByteSpan message) {
    return message.empty() ? Msg::none : static_cast<Msg>(message.front());
}

}  // namespace brn::proto
