// The wire form of chat, invitations and voice.
#include "Common/Protocol/SocialMessages.h"

#include "Common/Protocol/Envelope.h"
#include "Common/Protocol/SharedFields.h"

namespace brn::proto {
namespace {

// Puts chat, invitations and voice into bytes and reads them back, with one field list per record
// for both directions. Two small helpers turn a bool into a byte with its own reading rule, and
// the voice records build on them. The fields overloads either list the fields themselves or pass
// on to a named function, and the BRN_MESSAGE lines at the end build the header's encode and
// decode functions on them.
constexpr size_t max_chat_line_bytes = 160;

}  // namespace

// The lowest bit of a byte whose others are not in use.
template <class Io>
void echo_field(Io& io, Ref<Io, bool> echo) {
    // The byte goes through a local because a bool cannot take the other bits. Writing gives 0 or
    // 1; reading masks, so 3 becomes true and 2 becomes false.
    uint8_t bits = echo;
    io.u8(bits);
    if constexpr (Io::reads) echo = bits & 1;
}

// The target byte: 1 is the speaker's own side, any other value the whole room.
constexpr uint8_t voice_to_side = 1;

template <class Io>
void target_field(Io& io, Ref<Io, bool> team_only) {
    uint8_t target = team_only ? voice_to_side : 0;
    io.u8(target);
    // Assigned only when reading, since a writer is handed a const record and the assignment would
    // not compile. The whole byte is compared here, unlike the echo byte: a target of 3 is not the
    // speaker's side.
    if constexpr (Io::reads) team_only = target == voice_to_side;
}

template <class Io>
void fields(Io& io, Ref<Io, Chat> chat) {
    io.u8(chat.scope);
    io.text(chat.to, max_code_name);
    io.text(chat.text, max_chat_bytes);
}

template <class Io>
void fields(Io& io, Ref<Io, SocialSettings> settings) {
    io.flag(settings.global_chat);
    io.flag(settings.room_invites);
}

template <class Io>
void fields(Io& io, Ref<Io, Invite> invite) {
    io.text(invite.code_name, max_code_name);
}

template <class Io>
void fields(Io& io, Ref<Io, InviteAnswer> answer) {
    io.u16(answer.room);
    io.flag(answer.accept);
}

// Has the target byte that VoiceRelay lacks; the relay names the speaker instead. Both limit their
// data by max_voice_bytes, so the sound of one frame fits into a relay without being cut or split.
template <class Io>
void voice_frame_fields(Io& io, Ref<Io, VoiceFrame> frame) {
    target_field(io, frame.team_only);
    echo_field(io, frame.echo);
    io.u16(frame.sequence);
    io.u8(frame.codec);
    io.blob(frame.data, max_voice_bytes);
}

void read_voice_frame(FieldReader& in, VoiceFrame& frame) {
    voice_frame_fields(in, frame);
}

// Reading goes through the named function and writing is expanded here, the reverse of ChatLine
// below. The named function calls voice_frame_fields, because calling fields would lead straight
// back to it.
template <class Io>
void fields(Io& io, Ref<Io, VoiceFrame> frame) {
    if constexpr (Io::reads) {
        read_voice_frame(io, frame);
    } else {
        voice_frame_fields(io, frame);
    }
}

template <class Io>
void chat_line_fields(Io& io, Ref<Io, ChatLine> line) {
    io.u8(line.scope);
    io.text(line.from, max_code_name);
    io.u8(line.side);
    // A chat line may hold 160 bytes, while a player's own Chat stops at 120, so text taken from a
    // Chat fits with 40 bytes to spare.
    io.text(line.text, max_chat_line_bytes);
    io.text(line.to, max_code_name);
    io.text(line.clan, max_clan_label);
    io.u8(line.role);
}

void write_chat_line(FieldWriter& out, const ChatLine& line) {
    chat_line_fields(out, line);
}

template <class Io>
void fields(Io& io, Ref<Io, ChatLine> line) {
    if constexpr (Io::reads) {
        chat_line_fields(io, line);
    } else {
        write_chat_line(io, line);
    }
}

template <class Io>
void invitation_fields(Io& io, Ref<Io, Invitation> invitation) {
    io.u16(invitation.room);
    io.text(invitation.from, max_code_name);
    io.text(invitation.title, max_room_title);
    // Goes through plain u8 and names no fallback mode, unlike the mode in the room settings.
    io.u8(invitation.mode);
    io.text(invitation.map, max_map_name);
    io.u8(invitation.players);
    io.u8(invitation.max_players);
    io.u8(invitation.channel);
    io.text(invitation.channel_name, max_channel_name_bytes);
    io.flag(invitation.playing);
}

void write_invitation(FieldWriter& out, const Invitation& invitation) {
    invitation_fields(out, invitation);
}

void read_invitation(FieldReader& in, Invitation& invitation) {
    invitation_fields(in, invitation);
}

template <class Io>
void fields(Io& io, Ref<Io, Invitation> invitation) {
    named_record(io, invitation, read_invitation, write_invitation);
}

template <class Io>
void fields(Io& io, Ref<Io, VoiceRelay> relay) {
    io.u32(relay.speaker);
    echo_field(io, relay.echo);
    io.u16(relay.sequence);
    io.u8(relay.codec);
    io.blob(relay.data, max_voice_bytes);
}

// The first name forms the function names and the second is the record, which need not match:
// voice carries a VoiceFrame and gives encode_voice and decode_voice.
BRN_MESSAGE(chat, Chat)
BRN_MESSAGE(social_settings, SocialSettings)
BRN_MESSAGE(invite, Invite)
BRN_MESSAGE(invite_answer, InviteAnswer)
BRN_MESSAGE(voice, VoiceFrame)
BRN_MESSAGE(chat_line, ChatLine)
BRN_MESSAGE(invitation, Invitation)
BRN_MESSAGE(voice_relay, VoiceRelay)

}  // namespace brn::proto
