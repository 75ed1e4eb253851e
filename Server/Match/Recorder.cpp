#include "Server/Match/Recorder.h"

#include <algorithm>

#include "Engine/Core/Files.h"
#include "Engine/Core/Log.h"
#include "Server/Match/MatchHost.h"
#include "Server/Match/MatchState.h"

namespace brns {
namespace {

// Each block goes to the file as soon as it is packed: a server that is killed loses at most this much of a match.
constexpr double flush_interval_seconds = 1;

void list_account(RecordingInfo& info, uint64_t account, brn::Side side) {
    if (account == 0 || std::ranges::find(info.accounts, account) != info.accounts.end()) return;
    info.accounts.push_back(account);
    info.teams.push_back(side);
}

}  // namespace

void Recorder::open(eng::Bytes start_message) {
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
    const std::string path = eng::path_to_utf8(match_.recording_path);
    if (!recording.open(match_.recording_path, header)) {
        eng::log_print(eng::LogLevel::warn, "Match %u: cannot write %s", match_.match_id, path.c_str());
        return;
    }
    save_recording_info();
    eng::log_print(eng::LogLevel::info, "Match %u in room %u: recording to %s", match_.match_id, match_.room,
                   path.c_str());
}

void Recorder::record(eng::ByteSpan message) {
    if (!is_open()) return;
    recording.write(static_cast<uint32_t>(std::max(0.0, match_.now - recording_began_at) * 1000), message);
    if (match_.now - recording_flushed_at > flush_interval_seconds) {
        recording_flushed_at = match_.now;
        recording.flush();
        if (recording.failed()) return stop_incomplete();
        save_recording_info();
    }
}

void Recorder::stop_incomplete() {
    incomplete_ = true;
    recording.close();
    eng::log_print(eng::LogLevel::error,
                   "Match %u: %s could not be written further (is the disk full?): the recording ends here, "
                   "incomplete, and what it holds stays readable",
                   match_.match_id, eng::path_to_utf8(match_.recording_path).c_str());
    save_recording_info();
}

void Recorder::finish() {
    recording.close();
    if (recording.failed() && !incomplete_) return stop_incomplete();
    save_recording_info();
}

void Recorder::close() {
    if (!is_open()) return;
    recording.close();
    if (recording.failed() && !incomplete_) return stop_incomplete();
    save_recording_info();
}

void Recorder::save_recording_info() {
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
        .incomplete = incomplete_,
    };
    for (const auto& [id, soldier] : match_.soldiers) {
        info.names.push_back(soldier.name);
        list_account(info, soldier.account, soldier.side);
    }
    for (const auto& [account, leaver] : match_.leavers) {
        list_account(info, account, leaver.side);
    }
    host_.put_recording(info);
}

}  // namespace brns
