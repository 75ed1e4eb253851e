// The recordings a server sends: a player's list of his own matches and any one of them once it is over, the staff's
// list of every kept match, and the file itself, in chunks that wait on the reliable channel to drain.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "Common/Protocol/RecordingMessages.h"
#include "Engine/Core/Bytes.h"
#include "Server/Base/Outbox.h"
#include "Server/Base/Peers.h"
#include "Server/Recordings/RecordingIndex.h"

namespace brns {

class RecordingSender {
public:
    static constexpr uint64_t max_recording_bytes = 256u << 20;

    RecordingSender(RecordingIndex& index, Outbox& outbox, Peers& peers);

    void send_recording_list(const Peer& peer);
    void request(Peer& peer, uint32_t match);
    // `reports` counts the player reports of each match.
    void send_staff_list(const Peer& peer, const std::map<uint32_t, uint16_t>& reports);
    // Staff may fetch any recording file there is, also one being written. True when its send has started.
    bool staff_request(Peer& peer, uint32_t match);
    // Once a tick.
    void send_recording_chunks();

    // How many reliable fragments may wait for a peer before another chunk goes; the host's count by default.
    std::function<size_t(uint32_t peer)> queued_reliable;

private:
    bool start_recording_send(Peer& peer, uint32_t match, std::string& error);
    void refuse(uint32_t peer, uint32_t match, const std::string& error);
    void send_recording_chunk(uint32_t peer, const brn::proto::RecordingChunk& chunk, bool reliable = true);

    RecordingIndex& index_;
    Outbox& outbox_;
    Peers& peers_;
    std::map<uint32_t, eng::Bytes> files_;  // by peer, while its send runs
};

}  // namespace brns
