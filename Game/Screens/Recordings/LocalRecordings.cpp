/*
 * Keeps an in-memory list of the recordings in a folder, joins it with the server's rows and
 * stores the memos beside the files. The list is a cache: local_current says whether it still
 * matches the folder, keep_recording clears that flag, and list_recordings rescans when it finds
 * it cleared. A scan replaces the memos too, so a memo that has not been saved before it is lost.
 * Rows are matched between the two sources by memo_key, which is also the key of the memos.
 */
#include "Game/Screens/Recordings/LocalRecordings.h"

#include <algorithm>
#include <system_error>

#include "Common/Protocol/MatchFlow.h"
#include "Common/Protocol/Recording.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Ini.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Game/Settings/Settings.h"

namespace brn {
namespace {

constexpr const char* memo_file = "memos.cfg";
constexpr const char* memo_file_head = "# Brannoch: your notes on your recordings.\n";
constexpr const char* recording_extension = ".replay";
constexpr size_t memo_key_name_limit = 64;
// Stands both for a size that could not be read and for one too large for 32 bits.
constexpr uint32_t unknown_size = 0xFFFFFFFF;

bool is_recording_file(const std::filesystem::path& path) {
    const std::string name = eng::path_to_utf8(path.filename());
    const size_t dot = name.rfind('.');
    // The extension must match in case and have a name before it: "a.b.replay" counts, ".replay"
    // and "a.REPLAY" do not.
    return dot != std::string::npos && dot != 0 && name.compare(dot, std::string::npos, recording_extension) == 0;
}

uint32_t file_size_of(const std::filesystem::path& path) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    return error || size > unknown_size ? unknown_size : static_cast<uint32_t>(size);
}

// Length, side and result are not filled in here, and on_server is not set. Code that shows an
// entry has to look at on_server before it reads the result.
std::optional<RecordingEntry> read_local_entry(const std::filesystem::path& path) {
    RecordingHeader header;
    if (!read_recording_header_file(path, header)) return std::nullopt;
    proto::MatchStart start;
    if (!proto::decode_match_start(header.start_message, start)) return std::nullopt;
    RecordingEntry entry;
    entry.match = header.match;
    entry.started = header.started;
    entry.server_name = header.server_name;
    entry.map = start.settings.map;
    entry.mode = static_cast<uint8_t>(start.settings.mode);
    entry.soldiers = static_cast<uint32_t>(start.soldiers.size());
    entry.bytes = file_size_of(path);
    entry.local_path = path;
    return entry;
}

void read_memos(RecordingMemos& memos, const std::filesystem::path& path) {
    const std::optional<std::string> text = eng::read_text_file(path);
    eng::ini::Document document;
    // With no file, or one that does not parse, the memos stay as the caller left them, which
    // after a scan's clear means none.
    if (!text || !eng::ini::parse(*text, document)) return;
    for (const eng::ini::Section* section : document.sections_named("memo")) {
        // When two sections name the same match, the later one wins.
        memos[section->get_string("match", "")] = section->get_string("text", "");
    }
}

RecordingEntry server_entry(const proto::RecordingRow& row, const std::string& server_name) {
    RecordingEntry entry;
    entry.match = row.match;
    entry.started = row.started;
    entry.server_name = server_name;
    entry.map = row.map;
    entry.mode = static_cast<uint8_t>(row.mode);
    // Clamped before the cast, since a negative count would turn into a huge unsigned one: -1
    // would become 4294967295.
    entry.seconds = static_cast<uint32_t>(std::max(row.seconds, 0));
    entry.soldiers = static_cast<uint32_t>(std::max(row.players, 0));
    entry.bytes = row.bytes;
    entry.side = static_cast<uint8_t>(row.side);
    entry.result = static_cast<uint8_t>(row.outcome);
    entry.on_server = true;
    return entry;
}

}  // namespace

// Server name and match number, as in "Home#12". The start time is not part of it, so two
// recordings that agree in name and number share one memo.
std::string RecordingEntry::memo_key() const {
    // A name from a file or a server could hold a line feed, which would break the memo file.
    return eng::sanitize_text(server_name, memo_key_name_limit) + "#" + std::to_string(match);
}

const char* RecordingEntry::result_text() const {
    if (!on_server) return "Saved";
    switch (result) {
        case 0: return "Lost";
        case 1: return "Won";
        case 2: return "Draw";
        default: return "-";
    }
}

// Packed as alpha, blue, green, red, ImGui's default order: 0xff5468ec has red 0xec, green 0x68
// and blue 0x54, a red for a lost match.
uint32_t RecordingEntry::result_color() const {
    if (!on_server) return 0xff848c8c;
    if (result == 1) return 0xff5ad66e;
    if (result == 0) return 0xff5468ec;
    return 0xffc2c8c8;
}

std::filesystem::path replays_folder() {
    return settings_path().parent_path() / "replays";
}

void scan_local_recordings(RecordingsState& state, const std::filesystem::path& folder) {
    state.local.clear();
    state.memos.clear();
    // Set before the folder is read, so a missing folder counts as an empty list and is not tried
    // again on each call.
    state.local_current = true;
    std::error_code error;
    // The error_code forms keep a missing or unreadable folder from throwing; an error while
    // stepping ends the walk with the rows found so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error) || !is_recording_file(it->path())) continue;
        if (std::optional<RecordingEntry> entry = read_local_entry(it->path()))
            state.local.push_back(std::move(*entry));
    }
    read_memos(state.memos, folder / memo_file);
}

bool save_memos(const RecordingsState& state, const std::filesystem::path& folder) {
    eng::ini::Document document;
    for (const auto& [key, text] : state.memos) {
        // Clearing a memo's text thus removes it from the file, and the empty entries made by
        // merely looking a memo up are not written.
        if (text.empty()) continue;
        eng::ini::Section& section = document.add_section("memo");
        section.set("match", key);
        section.set("text", text);
    }
    std::error_code error;
    // The result is not looked at here: if the folder cannot be made, the write below fails and
    // reports it.
    std::filesystem::create_directories(folder, error);
    return eng::write_text_file(folder / memo_file, memo_file_head + document.dump());
}

bool keep_recording(RecordingsState& state, const eng::Bytes& bytes, const std::filesystem::path& folder,
                    std::string* reader_error) {
    Recording recording;
    std::string error;
    const bool read = read_recording(bytes, recording, error);
    // Filled before the result is tested, so the caller gets the text on success as well.
    if (reader_error) *reader_error = error;
    if (!read) return false;
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    // Start 1700000000 and match 42 give "1700000000_42.replay", so keeping the same recording
    // twice ends in one file.
    const std::string name = eng::stringf("%llu_%u%s", static_cast<unsigned long long>(recording.header.started),
                                          recording.header.match, recording_extension);
    if (!eng::write_file_atomic(folder / name, bytes.data(), bytes.size())) return false;
    eng::log_print(eng::LogLevel::info, "Recordings: match %u kept as %s (%zu bytes)", recording.header.match,
                   name.c_str(), bytes.size());
    // The new file is not added to the list here; the next list_recordings finds it by rescanning.
    state.local_current = false;
    return true;
}

std::vector<RecordingEntry> merge_recordings(const std::vector<RecordingEntry>& local,
                                             const std::optional<std::vector<proto::RecordingRow>>& server_rows,
                                             const std::string& server_name) {
    std::vector<RecordingEntry> rows;
    // Holds indices, not pointers, because push_back may move the rows.
    std::map<std::string, size_t> by_key;
    if (server_rows) {
        for (const proto::RecordingRow& row : *server_rows) {
            rows.push_back(server_entry(row, server_name));
            // emplace does not replace, so with a repeated key the first server row is the one
            // that gets the local path.
            by_key.emplace(rows.back().memo_key(), rows.size() - 1);
        }
    }
    for (const RecordingEntry& entry : local) {
        const auto found = by_key.find(entry.memo_key());
        if (found == by_key.end()) {
            rows.push_back(entry);
        } else {
            // The server's row stands and takes just the path; its size, length and result are not
            // replaced by the file's.
            rows[found->second].local_path = entry.local_path;
        }
    }
    // Stable, so rows with the same start time keep the order they were added in, server rows
    // before local ones.
    std::ranges::stable_sort(rows,
                             [](const RecordingEntry& a, const RecordingEntry& b) { return a.started > b.started; });
    return rows;
}

std::vector<RecordingEntry> list_recordings(RecordingsState& state,
                                            const std::optional<std::vector<proto::RecordingRow>>& server_rows,
                                            const std::string& server_name, const std::filesystem::path& folder) {
    if (!state.local_current) scan_local_recordings(state, folder);
    return merge_recordings(state.local, server_rows, server_name);
}

// Hours are not split off: 725 gives "12m 05s" and 3725 gives "62m 05s".
std::string format_minutes_seconds(uint32_t seconds) {
    return eng::stringf("%um %02us", seconds / 60, seconds % 60);
}

std::string date_text(uint64_t seconds_since_1970) {
    if (seconds_since_1970 == 0) return "-";
    const std::tm local = eng::local_time(static_cast<std::int64_t>(seconds_since_1970));
    // std::tm counts years from 1900 and months from 0.
    return eng::stringf("%04d-%02d-%02d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                        local.tm_hour, local.tm_min);
}

// Unlike memo_key it includes the start time, which tells apart two recordings with the same
// server name and number.
RecordingKey key_of(const RecordingEntry& entry) {
    return {entry.server_name, entry.match, entry.started};
}

}  // namespace brn
