/*
 * Keeps the service informed about players and about other servers. presence() gathers the players
 * whose whereabouts changed into one post. reach_checks() reports the probes of the last round and
 * asks for new jobs, whose reply comes to on_reach_jobs(), which sends the probes. The probes lie
 * in Queries, which marks them as answered when datagrams come in between two rounds.
 */
#include "Server/Core/Presence.h"

#include <algorithm>

#include "Common/Protocol/Query.h"
#include "Engine/Net/UdpSocket.h"
#include "Server/Accounts/Account.h"
#include "Server/Core/Queries.h"
#include "Server/Plas/PlasLink.h"

namespace brns {
namespace {

// UDP may lose a datagram, so a single loss should not make a server look unreachable.
constexpr int probe_copies = 3;
constexpr double quick_report_seconds = 5;

}  // namespace

Presence::Presence(const ServerOptions& options, const ServerClock& clock, PlasLink& plas, Peers& peers,
                   Queries& queries)
    : options_(options), clock_(clock), plas_(plas), peers_(peers), queries_(queries) {}

void Presence::presence() {
    if (clock_.now - last_pass < pass_seconds) return;
    last_pass = clock_.now;
    eng::json::Value players;
    players.make_array();
    for (auto& [id, peer] : peers_) {
        if (!peer.in_lobby() || peer.account->code_name.empty()) continue;
        const std::string where = lobby.where ? lobby.where(peer) : std::string("Choosing a channel");
        // The text alone decides: a change of channel, room or joinability that leaves it the same
        // is not posted by itself.
        if (peer.presence_sent && where == peer.presence_where) continue;
        peer.presence_where = where;
        peer.presence_sent = true;
        eng::json::Value entry;
        entry["account"] = peer.account->id;
        entry["where"] = where;
        entry["channel"] = peer.channel;
        entry["room"] = peer.room;
        // Room 0 means no room, and without the lobby's callback nothing counts as joinable.
        entry["joinable"] = peer.room != 0 && lobby.joinable && lobby.joinable(peer.room);
        players.push_back(std::move(entry));
    }
    if (players.size() == 0) return;
    eng::json::Value body;
    body["players"] = std::move(players);
    plas_.post("/v1/server/presence", body, nullptr);
}

void Presence::reach_checks(eng::net::UdpSocket& socket) {
    last_reach_check = clock_.now;
    if (!queries_.reach_probes.empty()) {
        eng::json::Value body;
        eng::json::Value& results = body["results"].make_array();
        for (const ReachProbe& probe : queries_.reach_probes) {
            eng::json::Value result;
            result["server_id"] = probe.server_id;
            result["ok"] = probe.answered;
            results.push_back(std::move(result));
        }
        plas_.post("/v1/server/reach-results", body, nullptr);
        // Reported probes go before new jobs are asked for, so an answer that comes later finds no
        // probe to mark.
        queries_.reach_probes.clear();
    }
    // The callback keeps references to this object and the socket, so both must still exist when
    // the reply comes.
    plas_.get("/v1/server/reach-jobs", [this, &socket](const PlasReply& reply) { on_reach_jobs(socket, reply); });
}

void Presence::on_reach_jobs(eng::net::UdpSocket& socket, const PlasReply& reply) {
    if (!reply.ok()) return;
    for (const eng::json::Value& job : reply.body.get("jobs").items) {
        const std::string text = job.get("address").as_string() + ":" + std::to_string(job.get("port").as_uint64());
        const std::optional<eng::net::Address> address = eng::net::resolve(text, brn::proto::default_port);
        if (!address) continue;
        ReachProbe probe{.server_id = job.get("server_id").as_uint64(), .address = *address, .sent_at = clock_.now};
        const eng::Bytes datagram = brn::proto::encode_query(probe_nonce(probe.server_id));
        for (int copy = 0; copy < probe_copies; ++copy)
            socket.send_to(probe.address, datagram);
        queries_.reach_probes.push_back(probe);
    }
    if (queries_.reach_probes.empty()) return;
    const double period = options_.reach_check_seconds;
    // Moves the last check back so that the results are due early. With a period of 60 s it is set
    // 55 s ago, leaving 5 s for answers; with 6 s it is set 3 s ago, leaving 3 s, half the period.
    last_reach_check = clock_.now - std::max(0.0, period - std::min(period / 2, quick_report_seconds));
}

}  // namespace brns
