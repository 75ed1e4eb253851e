// Takes the list only with the service's signature, since it decides where tickets and server passwords are sent.
#include "Game/Session/ServerList.h"

#include <algorithm>
#include <bit>

#include "Common/Protocol/Query.h"
#include "Common/Rules/Names.h"
#include "Engine/Core/Hash.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Ticket.h"
#include "Game/Session/PlasClient.h"
#include "Game/Session/ServiceStatus.h"

namespace brn {
namespace {

// Fetches the server list, joins it with the rows that the player added, and times each server
// with a UDP query. A request asks for the service's status first if that is unknown or was last
// down; on_servers then replaces the listed rows and pings them all. The answers wait in the
// socket until read_answers is called, which matches them to the pending pings and drops the pings
// that got none.
constexpr double ping_limit_seconds = 3;
constexpr size_t receive_buffer_bytes = 512;

// Drawn anew for each ping, so that a late answer to an earlier ping of the same server is not
// timed against a newer one.
uint64_t draw_nonce() {
    std::array<uint8_t, sizeof(uint64_t)> bytes{};
    eng::random_bytes(bytes);
    return std::bit_cast<uint64_t>(bytes);
}

void take_answer(ServerEntry& server, const proto::QueryAnswer& answer, double seconds) {
    server.answered = true;
    // Cut to whole milliseconds, so 0.0345 s becomes 34. A negative time counts as 0, as -1 would
    // read as no_ping.
    server.ping_ms = static_cast<int32_t>(std::max(seconds, 0.0) * 1000);
    server.players = answer.players;
    server.slots = answer.slots;
    server.min_rank = answer.min_rank;
    server.pack_bytes = answer.pack_bytes;
    server.locked = answer.locked;
    server.build = answer.build;
    server.manifest = answer.manifest;
    server.busiest_map = eng::sanitize_text(answer.busiest_map, max_map_name);
    // A listed server keeps the name from the service; a row that the player typed in takes the
    // name the server gives itself.
    if (server.added && !answer.name.empty()) server.name = eng::sanitize_text(answer.name, ServerEntry::max_name);
}

}  // namespace

void ServerList::request_servers(double now) {
    // One request at a time. Each way out of a request has to clear servers_busy, or every later
    // request would stop here.
    if (servers_busy) return;
    servers_busy = true;
    servers_error.clear();
    servers_asked_at = now;
    if (status_.status_known && !status_.plas_down) {
        fetch_servers();
        return;
    }
    // The status of a service on this machine brings the keys that its list is checked with.
    status_.pl_status([this](const PlReply& reply) {
        if (reply.succeeded()) {
            fetch_servers();
        } else {
            servers_busy = false;
            servers_error = reply.message();
        }
    });
}

void ServerList::fetch_servers() {
    plas_.get(PlasCall::servers, [this](const PlReply& reply) { on_servers(reply); });
}

void ServerList::on_servers(const PlReply& reply) {
    servers_busy = false;
    if (!reply.succeeded()) {
        servers_error = reply.message();
        return;
    }
    // The signature is checked over the body's bytes before any field of the JSON is used. On a
    // mismatch the old rows stay.
    if (!eng::check_signed_reply(eng::bytes_of(reply.body), reply.signature)) {
        servers_error = "The server list did not check out as Ploverkin's.";
        return;
    }
    // This must run before keep_only_added, since it copies the last ping results out of the rows
    // that are about to go.
    const std::vector<ServerEntry> listed = read_listed(reply.json.get("servers"));
    keep_only_added();
    servers.insert(servers.begin(), listed.begin(), listed.end());
    status_.apply_time(reply.json.get("time"));
    ping_all(clock_);
}

std::vector<ServerEntry> ServerList::read_listed(const eng::json::Value& records) const {
    std::vector<ServerEntry> listed;
    for (const eng::json::Value& record : records.items) {
        ServerEntry server = parse_server_entry(record);
        if (server.id == 0 || server.address.empty()) continue;
        for (const ServerEntry& known : servers) {
            // Matched by id, so a server keeps its ping over a refresh even when its address has
            // changed.
            if (known.id != server.id) continue;
            server.ping_ms = known.ping_ms;
            server.answered = known.answered;
            server.busiest_map = known.busiest_map;
        }
        listed.push_back(std::move(server));
    }
    // Official servers move to the front, and both groups keep the order in which the service sent
    // them.
    std::ranges::stable_partition(listed, &ServerEntry::official);
    return listed;
}

void ServerList::keep_only_added() {
    std::erase_if(servers, [](const ServerEntry& server) { return !server.added; });
}

void ServerList::ping_all(double now) {
    // An answer still on its way to one of these pings will find no match and be ignored.
    pending_pings.clear();
    for (const ServerEntry& server : servers) {
        ping_server(server, now);
    }
}

void ServerList::ping_server(const ServerEntry& server, double now) {
    if (server.local) return;
    const std::optional<eng::net::Address> to = eng::net::resolve(server.address_text(), proto::default_port);
    // The socket is opened at the first ping and then kept; port 0 lets the system choose one.
    if (!to || (!ping_socket.is_open() && !ping_socket.open(0))) return;
    const uint64_t nonce = draw_nonce();
    ping_socket.send_to(*to, proto::encode_query(nonce));
    // Holds the id and the address text rather than a pointer to the row, because the list can be
    // rebuilt before the answer comes.
    pending_pings.push_back({*to, nonce, now, server.id, server.address_text()});
}

void ServerList::read_answers(double now) {
    if (!ping_socket.is_open()) return;
    std::array<uint8_t, receive_buffer_bytes> buffer;
    eng::net::Address from;
    // A length of 0 is an empty datagram and does not end the loop; a negative one does.
    for (int length; (length = ping_socket.receive(from, buffer)) >= 0;) {
        proto::QueryAnswer answer;
        if (proto::decode_query_answer(eng::ByteSpan(buffer).first(length), answer)) on_answer(from, answer, now);
    }
    // Runs after the reading, so an answer already in the socket still counts. A ping sent at 10.0
    // is dropped once now is past 13.0.
    std::erase_if(pending_pings, [now](const PendingPing& ping) { return now - ping.sent_at > ping_limit_seconds; });
}

void ServerList::on_answer(const eng::net::Address& from, const proto::QueryAnswer& answer, double now) {
    // Both the nonce and the sender's address must fit the same ping.
    const auto ping = std::ranges::find_if(
        pending_pings, [&](const PendingPing& pending) { return pending.nonce == answer.nonce && pending.to == from; });
    if (ping == pending_pings.end()) return;
    for (ServerEntry& server : servers) {
        // This PC's own server is never pinged, whatever its address text.
        if (server.local) continue;
        // Rows without an id are compared by address text, so two added rows with the same address
        // both take the answer.
        const bool asked = ping->server_id != 0 ? server.id == ping->server_id : server.address_text() == ping->address;
        if (asked) take_answer(server, answer, now - ping->sent_at);
    }
    // With the ping gone, a duplicate of the answer changes nothing.
    pending_pings.erase(ping);
}

}  // namespace brn
