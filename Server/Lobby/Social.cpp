/*
 * Carries global chat lines and room invitations between peers in the lobby, refusing what mutes,
 * switches, blocks and time limits forbid. An invitation takes two calls: invite checks the target
 * and stores an entry in the room, keyed by the target's account, and answer_invitation later
 * finds that entry, uses it up and joins the room. The state between calls lies in the peers and
 * rooms, not here. Times are compared with clock_.now, save the mute, which is in Unix seconds.
 * The chat and invitation methods read peer.account unchecked, so the peer must have an account.
 */
#include "Server/Lobby/Social.h"

#include <algorithm>

#include "Common/Rules/Ranks.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Server/Accounts/AccountStore.h"
#include "Server/Lobby/Lobby.h"

namespace brns {
namespace {

using brn::proto::NoticeKind;

constexpr double global_line_seconds = 3;
constexpr double invite_seconds = 1;
constexpr double invitation_seconds = 60;
constexpr double reinvite_seconds = 10;

bool has_role(const Account& account) {
    return account.has_server_role() || account.has_global_role();
}

// The account is tested first because a peer may have none; callers that get true may then read
// other.account freely.
bool in_lobby(const Peer& peer) {
    return peer.account && !peer.account->code_name.empty() && peer.state == PeerState::in_lobby;
}

}  // namespace

Social::Social(const ServerClock& clock, Outbox& outbox, Peers& peers, Lobby& lobby, AccountStore& accounts)
    : clock_(clock), outbox_(outbox), peers_(peers), lobby_(lobby), accounts_(accounts) {}

// The global_chat switch governs both hearing and talking, while accept_invites is read by
// may_invite, which makes no exception for staff.
void Social::set_switches(Peer& peer, const brn::proto::SocialSettings& settings) {
    peer.global_chat = settings.global_chat;
    peer.accept_invites = settings.room_invites;
}

void Social::global_chat(Peer& peer, brn::proto::ChatLine line) {
    const Account& sender = *peer.account;
    const uint64_t unix_now = clock_.unix_now();
    if (unix_now < sender.global_muted_until) {
        // Rounds up to whole minutes, so 61 seconds left reads as 2 minutes and 1 second as 1,
        // never 0.
        const uint64_t minutes = std::max<uint64_t>(1, (sender.global_muted_until - unix_now + 59) / 60);
        return outbox_.send_notice(peer.id, NoticeKind::warning,
                                   "You are off global chat for another " + std::to_string(minutes) + " minute(s).");
    }
    if (!peer.global_chat) {
        return outbox_.send_notice(peer.id, NoticeKind::info,
                                   "Global chat is off: turn it on beside the chat box, or in Options, to talk there.");
    }
    if (clock_.now - peer.last_global_line < global_line_seconds) {
        return outbox_.send_notice(peer.id, NoticeKind::warning, "Global chat takes a line every three seconds.");
    }
    // Set only for a line that passes, so refused tries do not lengthen the wait.
    peer.last_global_line = clock_.now;
    line.clan = sender.clan_name;
    eng::log_print(eng::LogLevel::info, "Global: %s: %s", sender.code_name.c_str(), line.text.c_str());
    const eng::Bytes message = brn::proto::encode_chat_line(line);
    const bool staff = has_role(sender);
    for (const auto& [id, other] : peers_) {
        if (!in_lobby(other) || (!other.global_chat && id != peer.id)) continue;
        // A block hides a player's lines from the one who blocked him, but staff are heard
        // regardless.
        if (!staff && other.account->blocks(sender.id)) continue;
        outbox_.send(id, message);
    }
}

// A target who has blocked the asker gives the same null as one who is absent, so invite answers
// both with the same words and does not reveal the block. Staff get past a block.
Peer* Social::reachable(const Peer& asker, std::string_view code_name) {
    Account* account = accounts_.find_by_name(code_name);
    Peer* target = account ? peers_.find_peer_of_account(account) : nullptr;
    if (!target || !in_lobby(*target)) return nullptr;
    if (account->blocks(asker.account->id) && !has_role(*asker.account)) return nullptr;
    return target;
}

// The tests run in order and the first that fails picks the one message the player gets. Nothing
// in the room or the target is changed here.
bool Social::may_invite(Peer& peer, const Room& room, const Peer& target) {
    const Account& account = *target.account;
    const auto warn = [&](const std::string& text) {
        outbox_.send_notice(peer.id, NoticeKind::warning, text);
        return false;
    };
    // Being in any room rules the target out; the three messages differ only to tell the inviter
    // why.
    if (const Room* theirs = lobby_.find_room(target.room)) {
        if (theirs->number == room.number) return warn(account.code_name + " is in this room already.");
        if (theirs->state != brn::proto::RoomPhase::waiting) return warn(account.code_name + " is in a match.");
        return warn(account.code_name + " is in a room already.");
    }
    if (!target.accept_invites) return warn(account.code_name + " is not taking invitations.");
    if (room.members.size() >= room.settings.players) return warn("The room is full.");
    if (room.state != brn::proto::RoomPhase::waiting && !room.settings.join_in_progress) {
        return warn("The game is under way and takes nobody mid-game: invite them when it is over.");
    }
    // Cooldowns are kept by account, so reconnecting as a new peer does not shake one off. At the
    // very moment it ends the target may be invited again.
    const auto removed = room.kick_cooldowns.find(account.id);
    if (removed != room.kick_cooldowns.end() && removed->second > clock_.now) {
        return warn(account.code_name + " was removed from this room and cannot come back yet.");
    }
    const brn::ChannelConfig* channel = lobby_.channels.find_channel(room.channel);
    // Accepting moves the target into the room's channel, so his own rank and kill ratio are
    // tested now. Someone already in that channel, or with a staff role, skips this.
    if (channel && target.channel != room.channel && !has_role(account)) {
        std::string why;
        if (!channel->admits(brn::rank_for_xp(account.xp), account.kills_per_death(), &why))
            return warn(account.code_name + " cannot enter this channel (" + why + ").");
    }
    return true;
}

void Social::invite(Peer& peer, std::string_view code_name) {
    Room* room = lobby_.find_room(peer.room);
    if (!room) {
        return outbox_.send_notice(peer.id, NoticeKind::warning,
                                   "You invite soldiers from a room: make one, or join one, first.");
    }
    const std::string_view name = eng::trim_view(code_name);
    Peer* target = reachable(peer, name);
    if (!target) {
        return outbox_.send_notice(
            peer.id, NoticeKind::warning,
            std::string(name) + " is not on this server: invite them through your friends list.");
    }
    // Inviting oneself is dropped without a word and does not count against the interval.
    if (target->id == peer.id) return;
    if (clock_.now - peer.last_invite < invite_seconds)
        return outbox_.send_notice(peer.id, NoticeKind::warning, "One invitation a second.");
    // Set before may_invite, so an invitation it refuses still uses up the second. A name that
    // reachable did not find has not.
    peer.last_invite = clock_.now;
    if (!may_invite(peer, *room, *target)) return;

    const Account& account = *target->account;
    const std::string& inviter = peer.account->code_name;
    // An entry made at time 100 runs until 160. The same inviter is refused while 160 > now + 50,
    // that is before 110; from then on he may renew it. Another inviter is not held back.
    const auto earlier = room->invitations.find(account.id);
    if (earlier != room->invitations.end() &&
        earlier->second.until > clock_.now + invitation_seconds - reinvite_seconds &&
        earlier->second.inviter == inviter) {
        return outbox_.send_notice(peer.id, NoticeKind::warning, "You invited " + account.code_name + " a moment ago.");
    }
    // There is one entry per target and room, so a later invitation replaces the earlier one, its
    // end and its inviter. Only the last inviter hears the answer.
    room->invitations[account.id] = {.until = clock_.now + invitation_seconds, .inviter = inviter};
    const brn::ChannelConfig* channel = lobby_.channels.find_channel(room->channel);
    outbox_.send(target->id, brn::proto::encode_invitation({.room = room->number,
                                                            .from = inviter,
                                                            .title = room->settings.title,
                                                            .mode = room->settings.mode,
                                                            .map = room->settings.map,
                                                            .players = static_cast<uint8_t>(room->members.size()),
                                                            .max_players = room->settings.players,
                                                            .channel = room->channel,
                                                            .channel_name = channel ? channel->name : std::string(),
                                                            .playing = room->state != brn::proto::RoomPhase::waiting}));
    outbox_.send_notice(peer.id, NoticeKind::info, "You invited " + account.code_name + " to the room.");
}

// An invitation that is gone or out of date is reported only to a player who accepts; turning one
// down late passes in silence.
void Social::answer_invitation(Peer& peer, uint16_t number, bool accept) {
    Room* room = lobby_.find_room(number);
    if (!room) {
        if (accept) outbox_.send_notice(peer.id, NoticeKind::warning, "That room is gone.");
        return;
    }
    const auto invitation = room->invitations.find(peer.account->id);
    // The entry still counts at exactly its end time. One found too late is erased here.
    if (invitation == room->invitations.end() || clock_.now > invitation->second.until) {
        if (invitation != room->invitations.end()) room->invitations.erase(invitation);
        if (accept) outbox_.send_notice(peer.id, NoticeKind::warning, "That invitation has run out.");
        return;
    }
    // A copy, since erasing the entry on the next line destroys the string it holds.
    const std::string inviter_name = invitation->second.inviter;
    // Used up before the join is tried, so a player who is still in another room, or whose join
    // fails, needs a new invitation.
    room->invitations.erase(invitation);
    const Account* inviter_account = accounts_.find_by_name(inviter_name);
    const Peer* inviter_peer = inviter_account ? peers_.find_peer_of_account(inviter_account) : nullptr;
    const uint32_t inviter = inviter_peer ? inviter_peer->id : 0;
    // Holds the inviter's id rather than his pointer and looks him up at each call, because it
    // also runs after the channel change and the join. An id of 0 stands for an inviter who is not
    // connected, and one who has left the room hears nothing.
    const auto inviter_in_room = [&] {
        const Peer* found = inviter != 0 ? peers_.find_peer(inviter) : nullptr;
        return found && found->room == number;
    };
    const std::string& name = peer.account->code_name;
    if (!accept) {
        if (inviter_in_room()) outbox_.send_notice(inviter, NoticeKind::info, name + " turned down your invitation.");
        return;
    }
    if (peer.room != 0) return outbox_.send_notice(peer.id, NoticeKind::warning, "Leave your room first.");
    // Copied out because the room pointer is not relied on across enter_channel.
    const uint8_t channel = room->channel;
    if (peer.channel != channel) lobby_.enter_channel(peer, channel);
    // The peer's channel shows whether the move worked; when it did not, the join is given up and
    // the invitation stays spent.
    if (peer.channel != channel) return;
    // Entering a channel changes no room, but look the room up again all the same.
    room = lobby_.find_room(number);
    if (!room) return outbox_.send_notice(peer.id, NoticeKind::warning, "That room is gone.");
    std::string reason;
    if (!lobby_.join_room(peer, *room, false, reason)) return outbox_.send_notice(peer.id, NoticeKind::error, reason);
    if (inviter_in_room()) outbox_.send_notice(inviter, NoticeKind::success, name + " came on your invitation.");
}

}  // namespace brns
