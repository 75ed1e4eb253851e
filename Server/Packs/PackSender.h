// Sends the manifest and the packs to joining players, who share one upload budget and queue for it.
#pragma once

#include <functional>
#include <map>
#include <optional>

#include "Common/Protocol/JoinMessages.h"

namespace brns {

class PackStore;
struct ServedPack;

struct PackPacing {
    uint32_t pack_rate_kbit = 4000;  // for all players together
    uint32_t pack_peers = 4;         // served at once
    uint32_t test_flags = 0;         // of `pack_tests`
};

// The reliable channels of the peers.
struct PackChannels {
    std::function<void(uint32_t peer, const eng::Bytes& message)> send;
    std::function<size_t(uint32_t peer)> queued_reliable;  // fragments that are not yet acknowledged
};

class PackSender {
public:
    PackSender(const PackStore& store, PackPacing pacing, PackChannels channels)
        : store_(store), pacing_(pacing), channels_(std::move(channels)) {}

    void send_manifest(uint32_t peer) const;
    void on_pack_request(uint32_t peer, const brn::proto::PackRequest& request, double now);
    // Once a tick.
    void send_pack_chunks(double now);
    // When the peer has entered the lobby, or has gone.
    void forget(uint32_t peer);

    // The join's time-out spares a peer who is downloading, and afterwards counts from his last chunk.
    bool downloading(uint32_t peer) const { return sends_.contains(peer); }
    std::optional<double> last_chunk_at(uint32_t peer) const;

private:
    struct PackSend {
        uint32_t peer = 0;
        const ServedPack* pack = nullptr;
        size_t offset = 0;     // of the next byte to send
        uint64_t request = 0;  // counts up, and so gives the order of the queue
        double sent_at = 0;
        // While served: when his channel last took a chunk or lost a fragment to an acknowledgement, and how many
        // fragments it held then.
        double progress_at = 0;
        size_t waiting = 0;
    };

    void refuse(uint32_t peer, const std::string& pack, const char* reason) const;
    void tell_place(PackSend& send, size_t place, double now) const;
    bool serve(PackSend& send, double now);
    bool stalled(PackSend& send, bool served, double now) const;

    const PackStore& store_;
    PackPacing pacing_;
    PackChannels channels_;
    std::map<uint32_t, PackSend> sends_;
    std::map<uint32_t, double> last_chunk_at_;
    uint64_t requests_ = 0;
    double budget_bytes_ = 0;  // the last chunk may overdraw it
    double topped_up_at_ = 0;
};

}  // namespace brns
