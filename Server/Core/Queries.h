// Connectionless datagrams on the game port: server queries, which are answered, and the answers to this server's
// own reachability probes, which are matched to their probes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Bytes.h"
#include "Engine/Net/Address.h"
#include "Server/Base/Peers.h"
#include "Server/Base/ServerClock.h"
#include "Server/Base/ServerOptions.h"

namespace eng::net {
class UdpSocket;
}

namespace brns {

class PackStore;

struct ReachProbe {
    uint64_t server_id = 0;  // of the job
    eng::net::Address address;
    double sent_at = 0;
    bool answered = false;
};

// The nonce of a probe is a fixed function of the probed server's id, so that its answer can be told apart.
uint64_t probe_nonce(uint64_t server_id);

class Queries {
public:
    static constexpr uint32_t answers_per_window = 5;

    Queries(const ServerOptions& options, const ServerClock& clock, Peers& peers, const PackStore& packs);

    void on_raw_datagram(eng::net::UdpSocket& socket, const eng::net::Address& from, eng::ByteSpan datagram);

    // The map of the fullest room, for the answer; empty when there is none.
    std::function<std::string()> busiest_map;

    std::vector<ReachProbe> reach_probes;

private:
    void answer(eng::net::UdpSocket& socket, const eng::net::Address& from, uint64_t nonce);

    const ServerOptions& options_;
    const ServerClock& clock_;
    Peers& peers_;
    const PackStore& packs_;
    double query_window_start = long_ago;
    std::unordered_map<uint32_t, uint32_t> query_counts;  // by IPv4 address; the port does not matter
};

}  // namespace brns
