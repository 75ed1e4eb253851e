// The recordings kept on this PC, in the replays folder beside settings.cfg, and the player's memos on them in
// memos.cfg there. A kept recording is named "<start time>_<match>.replay"; any file ending in ".replay" counts.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Common/Protocol/RecordingMessages.h"
#include "Engine/Core/Bytes.h"
#include "Game/Screens/Context/RecordingsState.h"

namespace brn {

std::filesystem::path replays_folder();

// Rereads the folder and memos.cfg; a file whose header or match start does not read is left out.
void scan_local_recordings(RecordingsState& state, const std::filesystem::path& folder);

// False when memos.cfg could not be written.
bool save_memos(const RecordingsState& state, const std::filesystem::path& folder);

// Writes a downloaded recording into the folder as it came. False when it is no recording or cannot be written.
// reader_error gets what the reader said of it, which a kept recording with a damaged block also has.
bool keep_recording(RecordingsState& state, const eng::Bytes& bytes, const std::filesystem::path& folder,
                    std::string* reader_error = nullptr);

// The server's list, when it has come, merged with this PC's: one row for a match both have, newest first.
std::vector<RecordingEntry> merge_recordings(const std::vector<RecordingEntry>& local,
                                             const std::optional<std::vector<proto::RecordingRow>>& server_rows,
                                             const std::string& server_name);

// Rescans first when the local list is no longer current.
std::vector<RecordingEntry> list_recordings(RecordingsState& state,
                                            const std::optional<std::vector<proto::RecordingRow>>& server_rows,
                                            const std::string& server_name, const std::filesystem::path& folder);

// "12m 05s".
std::string format_minutes_seconds(uint32_t seconds);

// "2026-12-28 17:45" in local time, "-" for 0.
std::string date_text(uint64_t seconds_since_1970);

RecordingKey key_of(const RecordingEntry& entry);

}  // namespace brn
