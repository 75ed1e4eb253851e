/*
 * Sorts connectionless datagrams by their first four bytes. An answer to a probe marks the
 * matching entries of reach_probes, which Presence fills and later reports; a query is counted
 * against its sender's address and, within the limit, answered from the server's present state.
 */
#include "Server/Core/Queries.h"

#include <algorithm>
#include <cstring>

#include "Common/Protocol/Query.h"
#include "Engine/Net/UdpSocket.h"
#include "Server/Packs/PackStore.h"

namespace brns {
namespace {

constexpr size_t smallest_datagram = 12;  // the magic and the nonce
constexpr double window_seconds = 1;
constexpr uint64_t probe_mix_factor = 0x9E3779B1;
constexpr uint64_t probe_mix_mask = 0x5A17;

// The literal's closing zero is not compared. The caller must have checked that there are four
// bytes to read.
bool has_magic(eng::ByteSpan datagram, const char (&magic)[5]) {
    return std::memcmp(datagram.data(), magic, 4) == 0;
}

}  // namespace

// The factor is odd, so in 64-bit arithmetic different ids give different nonces. Id 1 gives
// 0x9E3779B1 ^ 0x5A17 = 0x9E3723A6.
uint64_t probe_nonce(uint64_t server_id) {
    return (server_id * probe_mix_factor) ^ probe_mix_mask;
}

Queries::Queries(const ServerOptions& options, const ServerClock& clock, Peers& peers, const PackStore& packs)
    : options_(options), clock_(clock), peers_(peers), packs_(packs) {}

void Queries::on_raw_datagram(eng::net::UdpSocket& socket, const eng::net::Address& from, eng::ByteSpan datagram) {
    if (datagram.size() < smallest_datagram) return;
    uint64_t nonce = 0;
    if (has_magic(datagram, "QQVA")) {
        if (!brn::proto::decode_query_answer_nonce(datagram, nonce)) return;
        for (ReachProbe& probe : reach_probes) {
            // Address and nonce must both fit, so one server's answer does not count for another.
            if (!probe.answered && probe.address == from && probe_nonce(probe.server_id) == nonce) {
                probe.answered = true;
            }
        }
        return;
    }
    if (!has_magic(datagram, "QQVQ") || !brn::proto::decode_query(datagram, nonce)) return;
    // All addresses share one window, which starts anew with the first query more than a second
    // after its start.
    if (clock_.now - query_window_start > window_seconds) {
        query_counts.clear();
        query_window_start = clock_.now;
    }
    // The sixth query from an address in a window goes unanswered, whatever its port.
    if (++query_counts[from.ip] > answers_per_window) return;
    answer(socket, from, nonce);
}

void Queries::answer(eng::net::UdpSocket& socket, const eng::net::Address& from, uint64_t nonce) {
    brn::proto::QueryAnswer answer;
    answer.nonce = nonce;
    // Held at the field's limit: 70000 would be sent as 65535 and not wrap round to 4464.
    answer.players = static_cast<uint16_t>(std::min<uint32_t>(peers_.players(), UINT16_MAX));
    answer.slots = static_cast<uint16_t>(std::min<uint32_t>(options_.slots, UINT16_MAX));
    answer.min_rank = static_cast<uint8_t>(options_.min_rank);
    answer.pack_bytes = static_cast<uint32_t>(std::min<uint64_t>(packs_.total_bytes(), UINT32_MAX));
    answer.locked = !options_.password.empty();
    if (busiest_map) answer.busiest_map = busiest_map();
    answer.name = options_.name;
    answer.manifest = packs_.manifest_name;
    socket.send_to(from, brn::proto::encode_query_answer(answer));
}

}  // namespace brns
