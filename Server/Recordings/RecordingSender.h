// The recordings a server sends: a player's list of his own matches and any one of them once it is over, the staff's
// list of every kept match, and the file itself, in chunks that wait on the reliable channel to drain. A file is read
// on the recordings' writer, behind every write of it handed over before, and its send starts on a later tick; a
// peer's answers keep the order of his requests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "Common/Protocol/RecordingMessages.h"
#include "Engine/Core/Bytes.h"
#include "Server/Base/Outbox.h"
#include "Server/Base/Peers.h"
#include "Server/Base/RecordingFiles.h"
#include "Server/Recordings/RecordingIndex.h"

namespace brns {

class RecordingSender {
public:
    static constexpr uint64_t max_recording_bytes = 256u << 20;

    // Called on the tick's thread once a send has started, with the peer it goes to.
    using Started = std::function<void(Peer& peer)>;

    RecordingSender(RecordingIndex& index, Outbox& outbox, Peers& peers);
    // From then on files are read on the recordings' writer; before, on the calling thread.
    void set_files(RecordingFiles& files) { files_ = &files; }

    void send_recording_list(const Peer& peer);
    void request(Peer& peer, uint32_t match);
    // `reports` counts the player reports of each match.
    void send_staff_list(const Peer& peer, const std::map<uint32_t, uint16_t>& reports);
    // Staff may fetch any recording file there is, also one being written. `started` hears when its send starts.
    void staff_request(Peer& peer, uint32_t match, Started started = {});
    // Once a tick.
    void send_recording_chunks();

    // How many reliable fragments may wait for a peer before another chunk goes; the host's count by default.
    std::function<size_t(uint32_t peer)> queued_reliable;

private:
    // What the disk gave for a recording asked for: nothing when it is no file that could be read.
    struct Read {
        bool opened = false;
        bool too_large = false;
        eng::Bytes bytes;
    };
    static Read read_recording(const std::filesystem::path& path);

    void start_recording_send(Peer& peer, uint32_t match, Started started);
    // The send of what was read, unless the peer has gone or his connection carries another account by now.
    void begin_send(uint32_t peer, uint64_t account, uint32_t match, Read read, const Started& started);
    // Sent behind the answers that still wait on the disk for that peer.
    void refuse(const Peer& peer, uint32_t match, const std::string& error);
    void send_refusal(uint32_t peer, uint32_t match, const std::string& error);
    void done_reading(uint32_t peer);
    void send_recording_chunk(uint32_t peer, const brn::proto::RecordingChunk& chunk, bool reliable = true);

    RecordingIndex& index_;
    Outbox& outbox_;
    Peers& peers_;
    RecordingFiles* files_ = nullptr;
    std::map<uint32_t, eng::Bytes> sending_;  // by peer, while its send runs
    std::map<uint32_t, int> reading_;         // by peer, the answers of his that wait on the writer
};

}  // namespace brns
