/*
 * Takes a peer from his first message into the lobby through the states greeted, signed_in,
 * admitted and in_lobby, and cleans up when he leaves. His ticket is checked here, then his
 * profile is fetched and merged in two asynchronous steps, then bans, limits and slots decide, and
 * last he must confirm the server's packs. The asynchronous steps carry the peer's id instead of a
 * pointer and look him up again, since he may be gone or changed by then. Most refusals end in a
 * kick with a reason; a peer who merely stalls is removed by the timed check.
 */
#include "Server/Core/JoinGate.h"

#include <algorithm>
#include <vector>

#include "Common/Rules/Ranks.h"
#include "Common/Rules/Roles.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Server/Accounts/AccountStore.h"
#include "Server/Packs/PackSender.h"
#include "Server/Packs/PackStore.h"
#include "Server/Plas/PlasLink.h"

namespace brns {
namespace {

constexpr double join_time_limit_seconds = 300;
// Allows for clocks that disagree, in both directions: a ticket that expires at 1000 is taken up
// to 1060, and one issued up to 60 seconds ahead of this clock is taken too.
constexpr uint64_t ticket_grace_seconds = 60;
// Must not be shorter than the grace above. A ticket that expires at 1000 is refused by time after
// 1060, while its nonce is remembered until 1120, so forgetting the nonce cannot make the ticket
// usable again.
constexpr uint64_t nonce_memory_seconds = 120;

constexpr const char* ticket_for_another_server = "That ticket is for another server.";
constexpr const char* ticket_run_out = "That ticket has run out: join again.";
constexpr const char* ticket_from_future = "That ticket is from the future: is this server's clock right?";
constexpr const char* ticket_used = "That ticket has been used already.";
constexpr const char* wrong_password = "That is not this server's password.";
constexpr const char* needs_password = "This server is private: it needs its password.";
constexpr const char* service_unreachable = "This server cannot reach Ploverkin's services: try again shortly.";
constexpr const char* service_down = "Ploverkin's services are down; try again shortly.";
constexpr const char* banned_by_staff = "This account is banned by Brannoch Staff.";
constexpr const char* server_full = "This server is full.";
constexpr const char* joined_elsewhere = "Your account joined this server somewhere else.";
constexpr const char* other_packs = "Your game mounted another set of packs than this server's.";
constexpr const char* too_slow = "Joining took too long.";

// Holds a value at the most its field can carry instead of letting it wrap: 70000 in 16 bits
// becomes 65535, not 4464.
template <class Number>
Number clipped(uint64_t value, Number most) {
    return static_cast<Number>(std::min<uint64_t>(value, most));
}

}  // namespace

JoinGate::JoinGate(const ServerOptions& options, const ServerClock& clock, Outbox& outbox, Peers& peers,
                   AccountStore& accounts, PlasLink& plas, PackSender& pack_sender, const PackStore& packs,
                   const ServiceState& service)
    : options_(options),
      clock_(clock),
      outbox_(outbox),
      peers_(peers),
      accounts_(accounts),
      plas_(plas),
      pack_sender_(pack_sender),
      packs_(packs),
      service_(service) {}

void JoinGate::on_hello(Peer& peer) {
    brn::proto::ServerInfo info;
    info.server_id = options_.server_id;
    info.name = options_.name;
    info.motd = options_.motd;
    info.tier = service_.tier;
    info.no_progress = options_.no_progress;
    // Clamped before the cast to a byte, so that -1 is sent as 0 and 300 as 255.
    info.min_rank = static_cast<uint8_t>(std::clamp(options_.min_rank, 0, 255));
    // A limit at or above the highest rank shuts nobody out, so it is sent as any_rank.
    info.max_rank = options_.max_rank < brn::highest_rank ? static_cast<uint8_t>(std::max(options_.max_rank, 0))
                                                          : brn::proto::ServerInfo::any_rank;
    info.min_kd = options_.min_kd;
    info.manifest = packs_.manifest_name;
    info.pack_bytes = clipped<uint32_t>(packs_.total_bytes(), UINT32_MAX);
    info.reserved = 1;
    info.players = clipped<uint16_t>(peers_.players(), UINT16_MAX);
    info.slots = clipped<uint16_t>(options_.slots, UINT16_MAX);
    outbox_.send(peer.id, brn::proto::encode_server_info(info));
    // Opens the way for on_ticket, which ignores a peer in any other state.
    peer.state = PeerState::greeted;
}

// Checks run from the ticket itself to the server's own terms, and the first that fails kicks the
// peer. Once a ticket is accepted the state moves on, so a second one on the same connection is
// ignored.
void JoinGate::on_ticket(Peer& peer, const brn::proto::JoinTicket& sent) {
    if (peer.state != PeerState::greeted) return;
    eng::Ticket ticket;
    std::string error;
    if (!eng::check_ticket(sent.ticket, ticket, &error)) {
        return outbox_.kick(peer.id, "That ticket is not Ploverkin's (" + error + ").");
    }
    if (ticket.sid != options_.server_id) return outbox_.kick(peer.id, ticket_for_another_server);
    const uint64_t now = clock_.unix_now();
    if (now > ticket.exp + ticket_grace_seconds) return outbox_.kick(peer.id, ticket_run_out);
    if (ticket.iat > now + ticket_grace_seconds) return outbox_.kick(peer.id, ticket_from_future);
    // try_emplace both looks up and records the nonce, so there is no gap between the two. It
    // comes before the password check: a wrong password uses the ticket up, and the next try needs
    // a new one.
    if (!used_tickets_.try_emplace(ticket.nonce, ticket.exp).second) return outbox_.kick(peer.id, ticket_used);
    // A ticket with a global role needs no password.
    if (!options_.password.empty() && ticket.grole == 0 && sent.password != options_.password) {
        return outbox_.kick(peer.id, sent.password.empty() ? needs_password : wrong_password);
    }

    // The ticket must be stored before drop_other_sign_ins, which compares its account with those
    // of the other peers.
    peer.ticket = ticket;
    peer.state = PeerState::signed_in;
    peer.follow = ticket.friend_id;
    drop_other_sign_ins(peer);
    if (!plas_.registered()) return outbox_.kick(peer.id, service_unreachable);
    fetch_profile(peer.id, ticket.aid, true);
}

// One account, one connection: the newest sign-in wins.
void JoinGate::drop_other_sign_ins(const Peer& peer) {
    // Collected first, so that the walk does not depend on what dropping a peer does to the table.
    std::vector<uint32_t> others;
    for (const auto& [id, other] : peers_) {
        if (id == peer.id) continue;
        // Two tests, because a peer has an account only once his profile is merged; before that
        // only his ticket tells whose he is. The ticket counts from signed_in on, which relies on
        // the order of the PeerState values.
        const bool same_account = other.account && other.account->id == peer.ticket.aid;
        const bool same_ticket = other.state >= PeerState::signed_in && other.ticket.aid == peer.ticket.aid;
        if (same_account || same_ticket) others.push_back(id);
    }
    for (const uint32_t id : others)
        outbox_.drop_with_notice(id, joined_elsewhere, "signed in elsewhere");
}

// With joining set, the answer leads to admission or a kick. Without it this is a refresh of
// someone already known, and a failure changes nothing for him.
void JoinGate::fetch_profile(uint32_t peer_id, uint64_t account_id, bool joining) {
    if (Peer* peer = peers_.find_peer(peer_id)) peer->profile_asked_at = clock_.now;
    eng::json::Value body;
    body["account"] = account_id;
    plas_.post("/v1/server/profile", body, [this, peer_id, account_id, joining](const PlasReply& reply) {
        on_profile(peer_id, account_id, joining, reply.status, reply.error, reply.body);
    });
}

void JoinGate::on_profile(uint32_t peer_id, uint64_t account_id, bool joining, int32_t status, const std::string& error,
                          const eng::json::Value& body) {
    Peer* peer = peers_.find_peer(peer_id);
    if (!peer) return;
    // The peer may have signed in again as someone else while the answer was on its way.
    if (joining && (peer->state != PeerState::signed_in || peer->ticket.aid != account_id)) return;
    if (status < 200 || status > 299) {
        if (!joining) return;
        // A refusal such as 403 passes the service's own words on; 503, or a status of 0, counts
        // as the service being down.
        return outbox_.kick(peer_id, status >= 1 && status <= 499 ? error : service_down);
    }
    // An answer about another account is dropped. A joining peer then stays signed_in until
    // drop_slow_joiners takes him.
    if (body.get("id").as_uint64() != account_id) return;
    // A soldier with a file here is merged once it is read, off the tick; the peer waits as it did for the service.
    const bool banned = body.get("banned").as_bool();
    accounts_.apply_profile_later(body, [this, peer_id, account_id, joining, banned](Account* account) {
        on_merged(peer_id, account_id, joining, banned, account);
    });
}

void JoinGate::on_merged(uint32_t peer_id, uint64_t account_id, bool joining, bool banned, Account* account) {
    Peer* peer = peers_.find_peer(peer_id);
    if (!peer || !account) return;
    // Asked again, as when the answer came: the file was read meanwhile.
    if (joining && (peer->state != PeerState::signed_in || peer->ticket.aid != account_id)) return;
    // The higher role wins, so a ticket can raise what the profile gave but not lower it: 0 in the
    // profile and 2 in the ticket give 2.
    if (joining) account->global_role = std::max(account->global_role, peer->ticket.grole);
    // Comes before the account is attached, so a banned peer has none, and on_disconnect reports
    // no presence for him.
    if (joining && banned) return outbox_.kick(peer_id, banned_by_staff);

    peer->account = account;
    if (joining) return admit(*peer);
    // A refresh that ends while the peer is still short of the lobby only updates his account;
    // there is nothing in the lobby to renew yet.
    if (lobby.refreshed && peer->state == PeerState::in_lobby) lobby.refreshed(*peer);
}

// Kicks the peer itself when it returns false, so the caller has only to stop. Both rank limits
// are inclusive: with 5 and 10, ranks 5 to 10 pass. A min_kd of 0 turns that limit off.
bool JoinGate::within_limits(Peer& peer, const Account& account) {
    const int rank = brn::rank_for_xp(account.xp);
    if (rank < options_.min_rank) {
        outbox_.kick(peer.id,
                     eng::stringf("This server is for soldiers of %s and above.", brn::rank_name(options_.min_rank)));
        return false;
    }
    if (rank > options_.max_rank) {
        outbox_.kick(peer.id, eng::stringf("This server is for soldiers up to %s.", brn::rank_name(options_.max_rank)));
        return false;
    }
    if (options_.min_kd > 0) {
        if (account.kills_per_death() < options_.min_kd) {
            outbox_.kick(peer.id, eng::stringf("This server needs a K/D of %.1f or more.", options_.min_kd));
            return false;
        }
    }
    return true;
}

void JoinGate::admit(Peer& peer) {
    Account& account = *peer.account;
    // An empty text means no ban. Only a global role passes over this server's bans; a role on
    // this server does not.
    if (lobby.ban_text && !account.has_global_role()) {
        const std::string ban = lobby.ban_text(account);
        if (!ban.empty()) return outbox_.kick(peer.id, ban);
    }
    // Either kind of role exempts from the limits and the slot count, so staff can still enter a
    // full server.
    const bool staff = account.has_global_role() || account.has_server_role();
    if (!staff && !within_limits(peer, account)) return;
    if (!staff && peers_.players() >= options_.slots) return outbox_.kick(peer.id, server_full);
    peer.state = PeerState::admitted;
    pack_sender_.send_manifest(peer.id);
}

// The names must match exactly, or the peer would play with other content than the server's.
void JoinGate::on_packs_ready(Peer& peer, const brn::proto::PacksReady& ready) {
    if (ready.manifest != packs_.manifest_name) return outbox_.kick(peer.id, other_packs);
    on_joined(peer);
}

// Needs peer.account, which on_merged sets before admission. The lobby is told last, when the
// state is in_lobby and the welcome has been handed to the outbox.
void JoinGate::on_joined(Peer& peer) {
    peer.state = PeerState::in_lobby;
    pack_sender_.forget(peer.id);
    outbox_.send(peer.id,
                 brn::proto::encode_welcome({.connection_id = peer.id, .name = options_.name, .motd = options_.motd}));
    peer.presence_where.clear();
    peer.presence_sent = false;
    eng::log_print(eng::LogLevel::info, "Server: %s (#%llu, %s) joined from %s", peer.account->code_name.c_str(),
                   static_cast<unsigned long long>(peer.account->id),
                   brn::global_role_name(static_cast<brn::GlobalRole>(peer.account->global_role)),
                   brn::platform_name(peer.platform));
    if (lobby.entered) lobby.entered(peer);
}

// An unknown id is ignored. A peer who leaves before his profile is merged has no account, so no
// presence is posted, no departure is logged and nothing is unloaded.
void JoinGate::on_disconnect(uint32_t peer_id) {
    Peer* peer = peers_.find_peer(peer_id);
    if (!peer) return;
    // Called while the peer is still in the table with his account, so that the lobby can settle
    // his affairs.
    if (lobby.leaving) lobby.leaving(*peer);
    pack_sender_.forget(peer_id);
    // Copied out because the peer is erased below, while the account is still needed for the log
    // and the unloading.
    Account* account = peer->account;
    if (account && plas_.registered()) {
        eng::json::Value gone;
        gone["account"] = account->id;
        gone["gone"] = true;
        eng::json::Value body;
        body["players"].push_back(gone);
        plas_.post("/v1/server/presence", body, nullptr);
    }
    peers_.erase(peer_id);
    if (!account) return;
    eng::log_print(eng::LogLevel::info, "Server: %s (#%llu) left", account->code_name.c_str(),
                   static_cast<unsigned long long>(account->id));
    // Asked only after the erase; before it the search would find the leaving peer himself and the
    // account would stay loaded. Another connection on the same account keeps it loaded.
    if (!peers_.find_peer_of_account(account)) accounts_.unload(account->id);
}

void JoinGate::drop_slow_joiners() {
    // Checked every tick, but the peers are walked only once the earliest time-out can have come. A peer's count
    // starts at his connection or his last pack chunk, and neither moves back: a peer who connects after a walk runs
    // out no sooner than the walk's time plus the limit, and one who is downloading no sooner than his count as the
    // walk saw it plus the limit, whenever his download ends.
    if (clock_.now < next_slow_check_) return;
    const double now = clock_.now;
    next_slow_check_ = now + join_time_limit_seconds;
    // Collected first: a kick is reported by the next poll, but it must not change the table being walked.
    std::vector<uint32_t> slow;
    for (const auto& [id, peer] : peers_) {
        // The limit covers joining only; whoever has reached the lobby may stay as long as he
        // likes.
        if (peer.state == PeerState::in_lobby) continue;
        // A finished download starts the count again, so that mounting the packs does not cost the place.
        const double since = std::max(peer.connected_at, pack_sender_.last_chunk_at(id).value_or(peer.connected_at));
        // A peer who connected at 100 and got no chunk runs out at 400; a last chunk at 350 moves
        // that to 650. The test below is strict, so at exactly 400 he stays, and the first tick
        // after it drops him.
        const double runs_out = since + join_time_limit_seconds;
        if (pack_sender_.downloading(id)) {
            // Spared while it lasts; a download that ends past his time leaves him out of it at once.
            next_slow_check_ = std::min(next_slow_check_, std::max(runs_out, now));
        } else if (now - since > join_time_limit_seconds) {
            slow.push_back(id);
        } else {
            // The next walk is set for the earliest time-out among those still waiting.
            next_slow_check_ = std::min(next_slow_check_, runs_out);
        }
    }
    for (const uint32_t id : slow)
        outbox_.kick(id, too_slow);
}

// Keeps the table from growing without end. The stored value is the ticket's expiry, not the time
// of its use.
void JoinGate::forget_used_tickets() {
    const uint64_t now = clock_.unix_now();
    std::erase_if(used_tickets_, [now](const auto& entry) { return entry.second + nonce_memory_seconds < now; });
}

}  // namespace brns
