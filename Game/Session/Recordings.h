// The match recordings that the joined server keeps, and the one that is being fetched.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Common/Protocol/RecordingMessages.h"

namespace brn {

class ServerLink;

namespace proto {

struct RecordingDownload {
    uint32_t match = 0;
    uint32_t size = 0;  // 0 until the first chunk
    uint32_t received = 0;
    Bytes bytes;
    bool done = false;
    std::string error;  // empty while all is well
};

}  // namespace proto

class Recordings {
public:
    Recordings(ServerLink& link, const double& clock) : link_(link), clock_(clock) {}

    std::optional<std::vector<proto::RecordingRow>> recordings;  // of the player's own matches
    double recordings_at = 0;
    std::optional<std::vector<proto::StaffRecordingRow>> staff_recordings;
    std::optional<proto::RecordingDownload> recording;  // outlives a disconnect, done or failed

    void request_recordings();
    void request_recording(uint32_t match);
    void reset_recording_download() { recording.reset(); }

    // The server's staff, for any match.
    void server_staff_recordings();
    void server_staff_watch(uint32_t match);

    // ---- For the Session

    void on_recordings(proto::Recordings list);
    void on_staff_recordings(proto::StaffRecordings list);
    void on_recording_chunk(proto::RecordingChunk chunk);
    void on_disconnected();

private:
    ServerLink& link_;
    const double& clock_;
};

}  // namespace brn
