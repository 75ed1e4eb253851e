// Listing and fetching the recordings that a server keeps. Players ask with a Request (ShopMessages.h), staff with the
// messages here. The file itself is in Recording.h.
#pragma once

#include <string>
#include <vector>

#include "Common/Protocol/Msg.h"
#include "Common/Rules/Modes.h"
#include "Common/Rules/Sides.h"

namespace brn::proto {

constexpr size_t max_recording_rows = 100;
constexpr size_t max_staff_recording_rows = 200;

// ---- From the client

Bytes encode_request_staff_recordings();
bool decode_request_staff_recordings(ByteSpan message);

struct RequestRecording {
    uint32_t match = 0;
};
Bytes encode_request_recording(const RequestRecording& request);
bool decode_request_recording(ByteSpan message, RequestRecording& request);

// ---- From the server

// What both lists tell of a recording.
struct RecordingSummary {
    uint32_t match = 0;
    uint64_t started = 0;  // seconds since 1970
    std::string map;
    GameMode mode{};
    int seconds = 0;  // sent within 0..65535
    int players = 0;  // sent within 0..255
    uint32_t bytes = 0;
};

enum class MatchOutcome : uint8_t { lost, won, drawn, unfinished };

// A match that the receiver played in.
struct RecordingRow : RecordingSummary {
    Side side = Side::red;
    MatchOutcome outcome = MatchOutcome::lost;
};

struct Recordings {
    std::vector<RecordingRow> rows;
};
Bytes encode_recordings(const Recordings& recordings);
bool decode_recordings(ByteSpan message, Recordings& recordings);

struct StaffRecordingRow : RecordingSummary {
    uint16_t reports = 0;  // that name this match
    bool playing = false;  // it is still being recorded
    std::string names;     // of its soldiers
};

// Rows that would not fit into one message are left out from the end.
struct StaffRecordings {
    std::vector<StaffRecordingRow> rows;
};
Bytes encode_staff_recordings(const StaffRecordings& recordings);
bool decode_staff_recordings(ByteSpan message, StaffRecordings& recordings);

struct RecordingChunk {
    uint32_t match = 0;
    uint32_t size = 0;  // of the whole file
    uint32_t offset = 0;
    Bytes bytes;        // at most max_chunk_bytes
    std::string error;  // ends the download
};
Bytes encode_recording_chunk(const RecordingChunk& chunk);
bool decode_recording_chunk(ByteSpan message, RecordingChunk& chunk);

}  // namespace brn::proto
