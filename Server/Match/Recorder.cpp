/*
 * Keeps one match's recording from its first message to its closing, and its entry in the server's
 * index. The file is made off the tick, so open() only starts the making, and settle() takes in
 * the answer once it is known; record() and finish() ask it first. A failed write or a failed
 * making ends in stop_incomplete(), while the match itself goes on. However the recording ends,
 * close_file() hands over a callback that stores the final entry and then sends the report, if
 * there is one.
 */
#include "Server/Match/Recorder.h"

#include <algorithm>

#include "Engine/Core/Files.h"
#include "Engine/Core/Log.h"
#include "Server/Match/MatchHost.h"
#include "Server/Match/MatchState.h"

namespace brns {
namespace {

// The hash is known only once the file is closed; it takes its place in the report after "bots", as the report's
// members are laid out.
void add_recording_hash(eng::json::Value& body, std::string hash) {
    // If "bots" is missing, find() gives the end and the hash is appended there; stepping past the
    // end would be undefined, hence the check before the increment.
    std::vector<eng::json::Member>& members = body.members;
    auto place = std::ranges::find(members, std::string_view{"bots"}, &eng::json::Member::key);
    if (place != members.end()) ++place;
    members.insert(place, eng::json::Member{"recording", eng::json::Value(std::move(hash))});
}

// Between round ends a block goes to the file at least this often; a server that is killed loses what came since.
constexpr double flush_interval_seconds = 30;

// Keeps accounts and teams the same length, so that an index means the same player in both.
// Account 0 is left out, and an account already listed keeps the side it was first given.
void list_account(RecordingInfo& info, uint64_t account, brn::Side side) {
    if (account == 0 || std::ranges::find(info.accounts, account) != info.accounts.end()) return;
    info.accounts.push_back(account);
    info.teams.push_back(side);
}

void recording_to(uint32_t match, uint32_t room, const std::filesystem::path& path) {
    eng::log_print(eng::LogLevel::info, "Match %u in room %u: recording to %s", match, room,
                   eng::path_to_utf8(path).c_str());
}

void cannot_write(uint32_t match, const std::filesystem::path& path) {
    eng::log_print(eng::LogLevel::warn, "Match %u: cannot write %s", match, eng::path_to_utf8(path).c_str());
}

void say_cut_short(uint32_t match, const std::filesystem::path& path) {
    eng::log_print(eng::LogLevel::error,
                   "Match %u: %s could not be written further (is the disk full?): the recording ends here, "
                   "incomplete, and what it holds stays readable",
                   match, eng::path_to_utf8(path).c_str());
}

}  // namespace

void Recorder::open(eng::Bytes start_message) {
    // Both clocks are set even when nothing is recorded, because entry() counts the match's
    // seconds from recording_began_at.
    recording_began_at = recording_flushed_at = match_.now;
    if (match_.recording_path.empty()) return;
    const brn::RecordingHeader header{
        .match = match_.match_id,
        .started = match_.started_unix,
        .server_name = match_.server_name,
        .start_message = std::move(start_message),
        .manifest = match_.manifest,
        .packs = match_.pack_keys,
    };
    recording.open(match_.recording_path, header);
    settle();
}

// Does its work at most once: until the disk has answered it returns at once and is asked again by
// the next record() or by finish().
void Recorder::settle() {
    if (settled_ || !is_open() || !recording.open_known()) return;
    settled_ = true;
    if (!recording.made()) return stop_incomplete();
    save_recording_info();
    recording_to(match_.match_id, match_.room, match_.recording_path);
}

void Recorder::record(eng::ByteSpan message) {
    settle();
    if (!is_open()) return;
    // The stamp is in milliseconds since open(): 2.5 seconds in gives 2500. The floor of 0 keeps a
    // negative number out of the unsigned cast.
    recording.write(static_cast<uint32_t>(std::max(0.0, match_.now - recording_began_at) * 1000), message);
    if (match_.now - recording_flushed_at > flush_interval_seconds) {
        recording_flushed_at = match_.now;
        recording.flush();
        if (recording.failed()) return stop_incomplete();
        // Renews the live entry's length and size. Before the file's making is settled there is no
        // entry to renew.
        if (settled_) save_recording_info();
    }
}

void Recorder::stop_incomplete() {
    if (recording.made()) {
        say_cut_short(match_.match_id, match_.recording_path);
    } else {
        cannot_write(match_.match_id, match_.recording_path);
    }
    // Must be set before close_file(), which copies it into the callback to keep the same failure
    // from being logged twice; entry() reads it too.
    failure_logged_ = true;
    close_file(std::nullopt);
}

void Recorder::finish(std::optional<MatchReport> report) {
    settle();
    if (recording.has_file()) return close_file(std::move(report));
    save_recording_info();
    if (report) host_.archive().send_report(std::move(*report));
}

void Recorder::close() {
    if (is_open()) close_file(std::nullopt);
}

void Recorder::close_file(std::optional<MatchReport> report) {
    // A hash is asked for only when there is a report to carry it.
    const bool hash = report.has_value();
    // The callback holds copies of the entry, path and flags instead of this object, so of the
    // match's objects it needs only the archive when it runs.
    recording.close(
        [&archive = host_.archive(), info = entry(), report = std::move(report), said = failure_logged_,
         told = settled_, room = match_.room,
         path = match_.recording_path](const RecordingFile::Outcome& outcome) mutable {
            // Learnt only now when the disk was slow to answer, or when it was the last block or the end mark that
            // could not be written.
            if (!told && outcome.made) recording_to(info.match, room, path);
            if (!said && !outcome.made) cannot_write(info.match, path);
            if (!said && outcome.made && outcome.cut_short) say_cut_short(info.match, path);
            // The entry was taken before the file closed, so what the closing decides is put right
            // here. A size beyond 32 bits is stored as 4294967295.
            info.live = false;
            info.bytes = static_cast<uint32_t>(std::min<uint64_t>(outcome.bytes, UINT32_MAX));
            info.incomplete = outcome.made && outcome.cut_short;
            archive.put_recording(info);
            if (!report) return;
            if (outcome.sha256) add_recording_hash(report->body, *outcome.sha256);
            archive.send_report(std::move(*report));
        },
        hash);
}

RecordingInfo Recorder::entry() const {
    RecordingInfo info{
        .match = match_.match_id,
        .started = match_.started_unix,
        .map = match_.settings.map,
        .mode = match_.mode(),
        .seconds = static_cast<uint32_t>(std::max(0.0, match_.now - recording_began_at)),
        .bytes = static_cast<uint32_t>(std::min<uint64_t>(recording.bytes_written(), UINT32_MAX)),
        .live = is_open(),
        .finished = match_.finished,
        .winner = match_.winner,
        .winner_account = match_.winner_account,
        .report_waiting = match_.finished && match_.counts() && match_.has_server_identity,
        .incomplete = failure_logged_ && recording.made(),
    };
    // Soldiers who left are still in this map. It goes before the leavers, so for an account in
    // both the side of its soldier counts.
    for (const auto& [id, soldier] : match_.soldiers) {
        info.names.push_back(soldier.name);
        list_account(info, soldier.account, soldier.side);
    }
    for (const auto& [account, leaver] : match_.leavers) {
        list_account(info, account, leaver.side);
    }
    return info;
}

}  // namespace brns
