/*
 * Turns a player's chat line or voice frame into messages for the peers who should get it. Either
 * path first counts the input against a limit kept on the sender's Peer, then asks chat_muted,
 * then picks receivers: the sender's room if he is in one, or for text his channel. Global lines
 * leave through global_line instead. Both methods read the sender's account without a null test,
 * so callers must pass a peer who has one.
 */
#include "Server/Lobby/Chat.h"

#include <algorithm>

#include "Engine/Core/Text.h"
#include "Server/Accounts/Account.h"
#include "Server/Accounts/AccountStore.h"
#include "Server/Lobby/Lobby.h"

namespace brns {
namespace {

using brn::proto::ChatScope;
using brn::proto::NoticeKind;

constexpr double chat_quiet_seconds = 3;  // after which the count starts again
constexpr uint32_t chat_burst = 6;
constexpr double chat_gap_seconds = 1;
constexpr size_t max_chat_text = 120;
constexpr double voice_window_seconds = 1;

}  // namespace

// The service mute is tested first and is not cleared here. A server mute of 0 means none, so an
// expired one marks the account changed once and later calls stop at the zero test.
bool chat_muted(Account& account, uint64_t unix_now, AccountStore& accounts) {
    if (unix_now < account.service_muted_until) return true;
    if (account.muted_until == 0) return false;
    if (unix_now < account.muted_until) return true;
    // The mute has run out: forget it, also in the account's file.
    account.muted_until = 0;
    accounts.mark_changed(account.id);
    return false;
}

Chat::Chat(const ServerClock& clock, Outbox& outbox, Peers& peers, Lobby& lobby, AccountStore& accounts)
    : clock_(clock), outbox_(outbox), peers_(peers), lobby_(lobby), accounts_(accounts) {}

void Chat::on_chat(Peer& peer, const brn::proto::Chat& chat) {
    const double gap = clock_.now - peer.chat_time;
    if (gap > chat_quiet_seconds) peer.chat_count = 0;
    if (++peer.chat_count > chat_burst && gap < chat_gap_seconds) {
        return outbox_.send_notice(peer.id, NoticeKind::warning, "Slow down: you are chatting too fast.");
    }
    peer.chat_time = clock_.now;
    const std::string text = eng::sanitize_text(chat.text, max_chat_text);
    if (text.empty()) return;
    Account& account = *peer.account;
    const uint64_t now = clock_.unix_now();
    if (chat_muted(account, now, accounts_)) {
        const uint64_t until = std::max(account.service_muted_until, account.muted_until);
        // chat_muted was true for this same now, so until lies above it and the unsigned
        // difference cannot wrap. Seconds round up: 61 left give (61 + 59) / 60 = 2 minutes.
        const uint64_t minutes = std::max<uint64_t>(1, (until - now + 59) / 60);
        return outbox_.send_notice(peer.id, NoticeKind::warning,
                                   "You are muted for another " + std::to_string(minutes) + " minute(s).");
    }
    if (chat.scope == ChatScope::whisper || chat.scope == ChatScope::clan) {
        return outbox_.send_notice(peer.id, NoticeKind::info,
                                   "Whispers and clan chat go through Ploverkin, not this server.");
    }
    brn::proto::ChatLine line;
    line.scope = chat.scope;
    line.from = account.code_name;
    line.side = brn::Side::none;
    line.text = text;
    line.role = static_cast<brn::ServerRole>(account.staff_rank());
    if (chat.scope == ChatScope::global) {
        // Calling an empty std::function throws, hence the test.
        if (global_line) global_line(peer, std::move(line));
        return;
    }
    if (Room* room = lobby_.find_room(peer.room)) {
        const Room::Member* sender = room->find_member(peer.id);
        if (sender) line.side = sender->side;
        const eng::Bytes message = brn::proto::encode_chat_line(line);
        for (const Room::Member& member : room->members) {
            if (chat.scope == ChatScope::team && sender && member.side != sender->side) continue;
            outbox_.send(member.peer, message);
        }
        return;
    }
    if (peer.channel == 0) return;
    // Outside a room whatever scope remains becomes channel, and players of the channel who sit in
    // a room do not get the line.
    line.scope = ChatScope::channel;
    const eng::Bytes message = brn::proto::encode_chat_line(line);
    for (const auto& [id, other] : peers_) {
        if (other.channel == peer.channel && other.room == 0) outbox_.send(id, message);
    }
}

void Chat::relay_voice(Peer& peer, const brn::proto::VoiceFrame& frame) {
    if (frame.data.empty() || frame.data.size() > max_voice_bytes || frame.codec == brn::proto::VoiceCodec::none)
        return;
    if (clock_.now - peer.voice_since >= voice_window_seconds) {
        peer.voice_since = clock_.now;
        peer.voice_count = 0;
    }
    // Frames past the 32nd of a window are dropped without a notice.
    if (++peer.voice_count > voice_frames_a_second) return;
    if (chat_muted(*peer.account, clock_.unix_now(), accounts_)) return;

    brn::proto::VoiceRelay relay{
        .speaker = peer.id, .echo = false, .sequence = frame.sequence, .codec = frame.codec, .data = frame.data};
    if (frame.echo) {
        relay.echo = true;
        return outbox_.send(peer.id, brn::proto::encode_voice_relay(relay), false);
    }
    Room* room = lobby_.find_room(peer.room);
    if (!room) return;
    const Room::Member* speaker = room->find_member(peer.id);
    // A speaker who is not among the members has no side to compare, so his null pointer must not
    // reach the loop below.
    const bool side_only = frame.team_only && speaker && room->has_teams();
    const eng::Bytes message = brn::proto::encode_voice_relay(relay);
    for (const Room::Member& member : room->members) {
        if (member.peer == peer.id || (side_only && member.side != speaker->side)) continue;
        const Peer* listener = peers_.find_peer(member.peer);
        if (!listener || !listener->account) continue;
        // A block by either of the two silences the voice between them.
        if (listener->account->blocks(peer.account->id) || peer.account->blocks(listener->account->id)) continue;
        outbox_.send(member.peer, message, false);
    }
}

}  // namespace brns
