// What the recordings page, the replay screen and the keeping of finished matches remember.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brn {

// One row of the recordings list: a match that the server keeps, a copy on this PC, or both.
struct RecordingEntry {
    uint32_t match = 0;
    uint64_t started = 0;  // seconds since 1970; 0 for none
    std::string server_name;
    std::string map;
    uint8_t mode = 0;
    uint32_t seconds = 0;  // 0 for not known
    uint32_t soldiers = 0;
    uint32_t bytes = 0;  // the file's size for a copy on this PC alone
    uint8_t side = 2;    // 0 red, 1 blue, 2 neither
    uint8_t result = 3;  // 0 lost, 1 won, 2 draw, 3 none
    bool on_server = false;
    std::filesystem::path local_path;  // empty without a copy on this PC

    // "Night#12": a memo belongs to a server's match, and two servers may give the same number.
    std::string memo_key() const;
    const char* result_text() const;
    uint32_t result_color() const;  // packed, red in the lowest byte
};

// Memo key to text, in key order.
using RecordingMemos = std::map<std::string, std::string>;

struct PendingDownload {
    uint32_t match = 0;
    bool watch = false;  // played when it arrives
};

// What the list tells one row apart by.
struct RecordingKey {
    std::string server_name;
    uint32_t match = 0;
    uint64_t started = 0;

    bool operator==(const RecordingKey&) const = default;
};

struct RecordingsState {
    // The recordings in the replays folder, read again once this is no longer current.
    std::vector<RecordingEntry> local;
    bool local_current = false;
    RecordingMemos memos;

    std::optional<PendingDownload> pending;
    uint32_t finished_match = 0;  // the last finished match seen
    double finished_at = 0;       // when it was first seen; 0 once it has been asked for

    bool list_asked = false;
    std::optional<RecordingKey> selected;
    bool editing_memo = false;
    std::string memo_text;
};

}  // namespace brn
