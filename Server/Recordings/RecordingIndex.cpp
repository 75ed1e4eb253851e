/*
 * Keeps an index of recorded matches in memory, backed by a ".info" text beside each ".replay"
 * file. `load_recordings` rebuilds it from the folder; after that `put` is the way in for every
 * change, updating memory at once and writing the file in the background. `prune_recordings` is
 * the housekeeping: it first asks again for writes that failed, then drops matches past their
 * days, except those that are live, await a report or have a write pending. Without a folder the
 * index lives in memory only.
 */
#include "Server/Recordings/RecordingIndex.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <utility>

#include "Common/Protocol/Recording.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Ini.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"

namespace brns {
namespace {

constexpr uint64_t day_seconds = 86400;
constexpr int last_side = 3;
// The default when an .info names no winner, as that of an unfinished match does.
constexpr int no_winner = 2;

// The whole text must be a number: "42" gives 42, while "", "42x" and a value beyond 64 bits give
// 0. Callers therefore cannot tell a bad number from a written 0.
uint64_t to_u64(std::string_view text) {
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Items 7 and 12 become "7,12"; `read_info` splits such a list at its commas.
template <typename Item, typename Write>
std::string joined(const std::vector<Item>& items, Write write) {
    std::string text;
    for (const Item& item : items) {
        if (!text.empty()) text += ',';
        text += write(item);
    }
    return text;
}

// Keeps a value from an edited or damaged file in range before the cast: 9 becomes 3 and -1
// becomes 0.
brn::Side side_of(int value) {
    return static_cast<brn::Side>(std::clamp(value, 0, last_side));
}

}  // namespace

// Flags are written only when true, and the winner only for a finished match; `read_info` fills
// the gaps with its defaults. Whether a match is live is not written.
std::string info_text(const RecordingInfo& info) {
    eng::ini::Document document;
    eng::ini::Section& section = document.add_section("recording");
    section.add("match", std::to_string(info.match));
    section.add("started", std::to_string(info.started));
    section.add("map", info.map);
    section.add("mode", std::to_string(static_cast<int>(info.mode)));
    section.add("seconds", std::to_string(info.seconds));
    section.add("bytes", std::to_string(info.bytes));
    section.add("accounts", joined(info.accounts, [](uint64_t id) { return std::to_string(id); }));
    section.add("names", joined(info.names, [](const std::string& name) { return name; }));
    section.add("teams", joined(info.teams, [](brn::Side side) { return std::to_string(static_cast<int>(side)); }));
    if (info.finished) {
        section.add("finished", "true");
        section.add("winner", std::to_string(static_cast<int>(info.winner)));
        if (info.winner_account != 0) section.add("winner_account", std::to_string(info.winner_account));
    }
    if (info.report_waiting) section.add("report_waiting", "true");
    if (info.incomplete) section.add("incomplete", "true");
    return document.dump();
}

// Expects a fresh `info`, since the lists are appended to and not cleared. Only text that does not
// parse or lacks its section fails; a missing key takes its default.
bool read_info(const std::string& text, RecordingInfo& info) {
    eng::ini::Document document;
    if (!eng::ini::parse(text, document)) return false;
    const eng::ini::Section* section = document.find("recording");
    if (!section) return false;
    // A negative or missing number becomes 0, which `load_recordings` turns away.
    info.match = static_cast<uint32_t>(std::max(0, section->get_int("match", 0)));
    info.started = to_u64(section->get("started"));
    info.map = section->get_string("map");
    info.mode = static_cast<brn::GameMode>(std::clamp(section->get_int("mode", 0), 0, 255));
    info.seconds = static_cast<uint32_t>(std::max(0, section->get_int("seconds", 0)));
    info.bytes = static_cast<uint32_t>(std::max(0, section->get_int("bytes", 0)));
    for (std::string_view piece : eng::split_trimmed(section->get("accounts"), ',', true)) {
        // An id that cannot be read is kept as 0, so those after it do not move up.
        info.accounts.push_back(to_u64(piece));
    }
    for (std::string_view piece : eng::split_trimmed(section->get("names"), ',', true))
        info.names.emplace_back(piece);
    for (std::string_view piece : eng::split_trimmed(section->get("teams"), ',', true)) {
        int value = 0;
        eng::parse_int(piece, value);
        info.teams.push_back(side_of(value));
    }
    info.finished = section->get_bool("finished", false);
    info.winner = side_of(section->get_int("winner", no_winner));
    info.winner_account = to_u64(section->get("winner_account"));
    info.report_waiting = section->get_bool("report_waiting", false);
    info.incomplete = section->get_bool("incomplete", false);
    // What is read from disk is a match of an earlier time, so it is not running.
    info.live = false;
    return true;
}

RecordingIndex::RecordingIndex(std::filesystem::path folder, uint32_t keep_days, Calendar calendar)
    : folder_(std::move(folder)), keep_days_(keep_days), calendar_(std::move(calendar)) {}

std::filesystem::path RecordingIndex::recording_path(uint32_t match) const {
    if (folder_.empty()) return {};
    return folder_ / (std::to_string(match) + ".replay");
}

// Does not test for an empty folder as `recording_path` does; its callers have done so, or hold
// `writes_`, which is made only with a folder.
std::filesystem::path RecordingIndex::info_path(uint32_t match) const {
    return folder_ / (std::to_string(match) + ".info");
}

// The pointer leads into the index: a `put` changes what it shows, and pruning or loading may end
// it, so it should not be held across them.
const RecordingInfo* RecordingIndex::find(uint32_t match) const {
    const auto found = entries_.find(match);
    return found == entries_.end() ? nullptr : &found->second;
}

bool RecordingIndex::played_in(uint32_t match, uint64_t account) const {
    const RecordingInfo* info = find(match);
    return info && std::find(info->accounts.begin(), info->accounts.end(), account) != info->accounts.end();
}

void RecordingIndex::put(const RecordingInfo& info) {
    entries_[info.match] = info;
    if (folder_.empty()) return;
    // A live match's entry is written every 30 seconds: waiting for the disk here would hold up the server's tick.
    if (!writes_) writes_ = std::make_unique<eng::BackgroundFiles>();
    // The text is made now, so later changes to the entry do not reach this write.
    writes_->write(info_path(info.match), info_text(info));
}

// Does nothing when no write was ever asked for.
void RecordingIndex::finish_writes() {
    if (writes_) writes_->finish();
}

void RecordingIndex::load_recordings() {
    entries_.clear();
    if (folder_.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        if (entry.path().extension() != ".info") continue;
        const std::optional<std::string> text = eng::read_text_file(entry.path());
        RecordingInfo info;
        // An entry counts only with a readable .info, a match number other than 0 and its
        // recording beside it. Files that fail this are passed over, not deleted.
        if (!text || !read_info(*text, info) || info.match == 0) continue;
        if (!std::filesystem::exists(recording_path(info.match), error)) continue;
        // With matches 3 and 7 in the folder the next number is 8, in whatever order they are
        // listed.
        next_match_ = std::max(next_match_, info.match + 1);
        // Copied out because the next line moves `info` away.
        const uint32_t match = info.match;
        entries_[match] = std::move(info);
        // Only an entry whose ending is in doubt costs a read of its whole recording.
        if (!entries_[match].finished && !entries_[match].incomplete) check_ending(entries_[match]);
    }
    eng::log_print(eng::LogLevel::info, "Recordings: %zu kept in %s", entries_.size(),
                   eng::path_to_utf8(folder_).c_str());
}

// A match that did not come to its end either was closed, and its file has the end mark, or was cut off: the server
// stopped, or the disk filled and the last word of its .info could not be written.
void RecordingIndex::check_ending(const RecordingInfo& info) {
    const std::optional<eng::Bytes> file = eng::read_file(recording_path(info.match));
    brn::Recording recording;
    std::string problem;
    if (file && brn::read_recording(*file, recording, problem) && recording.complete) return;
    RecordingInfo cut = info;
    // Stored in the .info as well, so the next start does not read the recording again.
    cut.incomplete = true;
    eng::log_print(eng::LogLevel::warn,
                   "Recordings: match %u's recording ends before its match did: kept as incomplete", info.match);
    put(cut);
}

void RecordingIndex::report_taken(uint32_t match) {
    const auto found = entries_.find(match);
    // A match that is unknown or no longer waits is left alone, so a repeated answer causes no
    // write.
    if (found == entries_.end() || !found->second.report_waiting) return;
    RecordingInfo info = found->second;
    info.report_waiting = false;
    put(info);
}

// Works in two passes. The first strikes off the matches whose repeated write has succeeded or
// whose entry is gone; the second takes the writes that failed since the last round and asks for
// them again.
void RecordingIndex::write_unwritten() {
    if (!writes_) return;
    for (auto match = unwritten_.begin(); match != unwritten_.end();) {
        if (!entries_.contains(*match)) {
            match = unwritten_.erase(match);
        } else if (writes_->written(info_path(*match))) {
            eng::log_print(eng::LogLevel::info, "Recordings: match %u's .info is written again", *match);
            match = unwritten_.erase(match);
        } else {
            ++match;
        }
    }
    for (const std::filesystem::path& path : writes_->take_failed()) {
        // The file's name gives the match back: "42.info" is match 42.
        const auto match = static_cast<uint32_t>(to_u64(eng::path_to_utf8(path.stem())));
        const auto found = entries_.find(match);
        // A removed match is not written again, which would bring its .info back.
        if (found == entries_.end()) continue;
        // The insert succeeds only the first time, so a disk that stays full is logged once a
        // match and not at every round.
        if (unwritten_.insert(match).second) {
            eng::log_print(eng::LogLevel::error,
                           "Recordings: match %u's .info could not be written (is the disk full?): what it says%s is "
                           "kept here and written again at every housekeeping until it holds",
                           match, found->second.report_waiting ? ", with its report still to be taken," : "");
        }
        // Written from the entry as it stands now, which may be newer than the text that failed.
        writes_->write(path, info_text(found->second));
    }
}

// Belongs after `load_recordings`, as unknown matches are skipped, and before the first
// `prune_recordings`, which could otherwise delete a recording whose report still waits.
void RecordingIndex::keep_for_reports(const std::vector<uint32_t>& matches) {
    for (const uint32_t match : matches) {
        const auto found = entries_.find(match);
        if (found == entries_.end() || found->second.report_waiting) continue;
        // Its .info lost its last word (the disk was full at the match's end, or the server was stopped then), but
        // its report is still kept to be sent: the recording stays until the report is taken.
        RecordingInfo info = found->second;
        info.report_waiting = true;
        eng::log_print(eng::LogLevel::warn,
                       "Recordings: match %u's report still waits to be sent, which its .info did not say: it is "
                       "kept until the report is taken",
                       match);
        put(info);
    }
}

void RecordingIndex::prune_recordings() {
    if (folder_.empty()) return;
    const uint64_t now = calendar_();
    const uint64_t kept = static_cast<uint64_t>(keep_days_) * day_seconds;
    // The test keeps the unsigned difference from wrapping: a clock that reads less than the days
    // to keep gives 0, and nothing is pruned. With 7 days (604,800 s) and a time of 1,000,000 the
    // limit is 395,200: a match that ended at 391,800 goes, one that ended at 395,200 stays.
    const uint64_t limit = now > kept ? now - kept : 0;
    // Comes before the loop so that `holds` sees the writes it has just asked for again.
    write_unwritten();
    for (auto entry = entries_.begin(); entry != entries_.end();) {
        const RecordingInfo& info = entry->second;
        // One whose .info is still to be written waits for a later round: a late write must not bring back an entry
        // that is removed, and the tick does not wait for the disk.
        if (info.live || info.report_waiting || info.started + info.seconds >= limit ||
            (writes_ && writes_->holds(info_path(info.match)))) {
            ++entry;
            continue;
        }
        // Gone from the index, no write of its files is asked for again: a match's number is never used twice.
        auto remove = [recording = recording_path(info.match), info_file = info_path(info.match)] {
            std::error_code error;
            // The recording goes first: if the server stops between the two, an .info is left
            // alone, and `load_recordings` passes over it.
            std::filesystem::remove(recording, error);
            std::filesystem::remove(info_file, error);
        };
        // Without `files_` the deletion runs on the calling thread.
        if (files_) {
            files_->post(std::move(remove));
        } else {
            remove();
        }
        // `info` refers to this entry, so it is erased last; the deletion above has its own copies
        // of the paths.
        entry = entries_.erase(entry);
    }
}

}  // namespace brns
