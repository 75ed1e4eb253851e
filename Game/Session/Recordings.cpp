// Asks for recordings, and puts one together from its chunks.
#include "Game/Session/Recordings.h"

#include <algorithm>

#include "Common/Protocol/ShopMessages.h"
#include "Game/Session/ServerLink.h"

namespace brn {
namespace {

// Sends requests over the server link and keeps what the Session hands back: two lists, each
// replaced whole, and one download that grows chunk by chunk. Asking for a recording puts a fresh
// download in place before the request leaves, so that the chunks coming back have a match number
// and a received count to be checked against.
constexpr uint32_t max_download_bytes = 256 << 20;

}  // namespace

void Recordings::request_recordings() {
    link_.send_request({.op = proto::RequestOp::recordings});
}

void Recordings::request_recording(uint32_t match) {
    recording = proto::RecordingDownload{.match = match};
    link_.send_request({.op = proto::RequestOp::recording, .value = match});
}

void Recordings::server_staff_recordings() {
    link_.send_message(proto::encode_request_staff_recordings());
}

void Recordings::server_staff_watch(uint32_t match) {
    recording = proto::RecordingDownload{.match = match};
    link_.send_message(proto::encode_request_recording({match}));
}

void Recordings::on_recordings(proto::Recordings list) {
    recordings = std::move(list.rows);
    recordings_at = clock_;
}

void Recordings::on_staff_recordings(proto::StaffRecordings list) {
    staff_recordings = std::move(list.rows);
}

void Recordings::on_recording_chunk(proto::RecordingChunk chunk) {
    // Chunks for a match that was given up for another, or that come after a reset, end here.
    if (!recording || recording->match != chunk.match) return;
    if (!chunk.error.empty()) {
        recording->error = std::move(chunk.error);
        return;
    }
    // A chunk out of turn belongs to an earlier sending of the same recording.
    const bool in_turn = chunk.offset == recording->received;
    // With 1000 of 2500 bytes received, a chunk must start at 1000 and carry at most 1500. The
    // size limit has to be checked before the resize below, which allocates whatever size the
    // chunk names.
    if (!in_turn || chunk.size > max_download_bytes || chunk.offset + chunk.bytes.size() > chunk.size) return;
    recording->size = chunk.size;
    recording->bytes.resize(chunk.size);
    std::ranges::copy(chunk.bytes, recording->bytes.begin() + chunk.offset);
    recording->received += static_cast<uint32_t>(chunk.bytes.size());
    // A recording of size 0 is done with its first, empty chunk.
    recording->done = recording->received >= recording->size;
}

void Recordings::on_disconnected() {
    recordings.reset();
    staff_recordings.reset();
    // A finished download stays usable, and a failed one keeps its first error.
    if (recording && !recording->done && recording->error.empty()) {
        recording->error = "The connection ended before the recording arrived.";
    }
}

}  // namespace brn
