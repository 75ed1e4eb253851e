// Chat, invitations to a room, and voice.
#pragma once

#include <string>

#include "Common/Protocol/Msg.h"
#include "Common/Rules/Modes.h"
#include "Common/Rules/Roles.h"
#include "Common/Rules/Sides.h"

namespace brn::proto {

// Whispers and clan lines travel through the account service; `system` is what the game or the server itself says.
enum class ChatScope : uint8_t { channel, room, match, team, whisper, system, clan, global };

enum class VoiceCodec : uint8_t { none, adpcm, opus };

constexpr size_t max_chat_bytes = 120;
constexpr size_t max_voice_bytes = 700;

// ---- From the client

struct Chat {
    ChatScope scope = ChatScope::channel;
    std::string to;  // for a whisper
    std::string text;
};
Bytes encode_chat(const Chat& chat);
bool decode_chat(ByteSpan message, Chat& chat);

// What the player wants to receive.
struct SocialSettings {
    bool global_chat = false;
    bool room_invites = false;
};
Bytes encode_social_settings(const SocialSettings& settings);
bool decode_social_settings(ByteSpan message, SocialSettings& settings);

struct Invite {
    std::string code_name;
};
Bytes encode_invite(const Invite& invite);
bool decode_invite(ByteSpan message, Invite& invite);

struct InviteAnswer {
    uint16_t room = 0;
    bool accept = false;
};
Bytes encode_invite_answer(const InviteAnswer& answer);
bool decode_invite_answer(ByteSpan message, InviteAnswer& answer);

// Sent unreliably.
struct VoiceFrame {
    bool team_only = false;
    bool echo = false;  // a microphone test: send it back to the speaker alone
    uint16_t sequence = 0;
    VoiceCodec codec = VoiceCodec::none;
    Bytes data;
};
Bytes encode_voice(const VoiceFrame& frame);
bool decode_voice(ByteSpan message, VoiceFrame& frame);

// ---- From the server

struct ChatLine {
    ChatScope scope = ChatScope::channel;
    std::string from;
    Side side = Side::none;  // the speaker's, in his room
    std::string text;
    std::string to;  // set in a whisper that the receiver himself sent
    std::string clan;
    ServerRole role{};  // the speaker's badge
};
Bytes encode_chat_line(const ChatLine& line);
bool decode_chat_line(ByteSpan message, ChatLine& line);

struct Invitation {
    uint16_t room = 0;
    std::string from;
    std::string title;
    GameMode mode{};
    std::string map;
    uint8_t players = 0;
    uint8_t max_players = 0;
    uint8_t channel = 0;
    std::string channel_name;
    bool playing = false;
};
Bytes encode_invitation(const Invitation& invitation);
bool decode_invitation(ByteSpan message, Invitation& invitation);

// Sent unreliably.
struct VoiceRelay {
    uint32_t speaker = 0;
    bool echo = false;  // the receiver's own microphone test
    uint16_t sequence = 0;
    VoiceCodec codec = VoiceCodec::none;
    Bytes data;
};
Bytes encode_voice_relay(const VoiceRelay& relay);
bool decode_voice_relay(ByteSpan message, VoiceRelay& relay);

}  // namespace brn::proto
