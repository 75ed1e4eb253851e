// Fetching recordings from the joined server, keeping them on this PC, and handing them to the replay.
#include <algorithm>

#include "Engine/Core/Files.h"
#include "Game/Client/FrameClock.h"
#include "Game/Screens/Context/Actions.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Recordings/LocalRecordings.h"
#include "Game/Screens/Recordings/Recordings.h"
#include "Game/Session/Session.h"
#include "Game/Ui/Toasts.h"

namespace brn {
namespace {

constexpr double ask_after_seconds = 2;

// The screens are asked as well as the session, so loading and the result page also count as being
// in the match.
bool in_match(ScreenContext& context) {
    const Screen screen = context.navigation.screen();
    return context.session.match.in_match() || screen == Screen::loading || screen == Screen::match ||
           screen == Screen::result;
}

// Notes a newly finished match and when it was seen. The result is still there on later frames, so
// the time is set just when the number changes; setting it each frame would restart the wait for
// ever.
void track_finished_match(const DownloadPlace& place) {
    RecordingsState& state = place.state;
    const std::optional<proto::MatchResult>& result = place.session.match.match_result;
    if (!place.keep_matches || !result || result->recording == 0) return;
    if (result->recording != state.finished_match) {
        state.finished_match = result->recording;
        state.finished_at = place.now;
    }
}

void ask_for_finished_match(const DownloadPlace& place) {
    RecordingsState& state = place.state;
    // A finished_at of 0 means nothing is waiting to be asked for. A match seen at 100.0 is still
    // held back at 102.0 and asked for on the first frame after that.
    if (state.finished_match == 0 || state.finished_at <= 0 || place.now - state.finished_at <= ask_after_seconds)
        return;
    // Both this return and the one below leave finished_at alone, so the request is tried again on
    // the next frame.
    if (state.pending) return;
    const std::optional<proto::RecordingDownload>& download = place.session.recordings.recording;
    // A record with neither an end nor an error is a download under way, which a new request would
    // disturb.
    if (download && !download->done && download->error.empty()) return;
    state.pending = PendingDownload{state.finished_match, false};
    place.session.recordings.request_recording(state.finished_match);
    // Ends the wait, while finished_match keeps its number so that track_finished_match does not
    // start it again for the same result.
    state.finished_at = 0;
}

// A disconnect leaves the Session's record half filled, and staff fetches replace it: neither may block the page.
bool pending_lost(const DownloadPlace& place) {
    Recordings& recordings = place.session.recordings;
    if (!place.session.link.in_lobby()) {
        if (recordings.recording && !recordings.recording->done) recordings.reset_recording_download();
        return true;
    }
    return !recordings.recording || recordings.recording->match != place.state.pending->match;
}

void finish_download(const DownloadPlace& place) {
    RecordingsState& state = place.state;
    Recordings& recordings = place.session.recordings;
    proto::RecordingDownload& download = *recordings.recording;
    // A copy, because state.pending is reset before its values are last used.
    const PendingDownload pending = *state.pending;
    if (!download.error.empty()) {
        ui::show_toast(ui::Toast::warning, "%s", download.error.c_str());
        state.pending.reset();
        recordings.reset_recording_download();
        return;
    }
    if (!download.done) return;
    state.pending.reset();
    std::string reader_error;
    const bool kept = keep_recording(state, download.bytes, place.folder, &reader_error);
    // The player may have left the page during the download; then the recording is kept but not
    // started.
    const bool watching = kept && pending.watch && place.screen == Screen::recordings;
    // A recording that is watched at once tells its damage when the replay starts.
    if (!reader_error.empty() && !watching) ui::show_toast(ui::Toast::warning, "%s", reader_error.c_str());
    if (kept && !pending.watch) {
        ui::show_toast(ui::Toast::success, "The recording of match %u is kept under Replay.", pending.match);
    } else if (!kept) {
        ui::show_toast(ui::Toast::error, "The recording of match %u could not be kept on this PC.", pending.match);
    }
    if (!pending.watch || place.screen != Screen::recordings) {
        recordings.reset_recording_download();
        return;
    }
    // The record owns the bytes, so they are moved out before it is reset; download must not be
    // used after that. This point is also reached when the file could not be kept, so the bytes in
    // memory still go to the replay.
    const eng::Bytes bytes = std::move(download.bytes);
    recordings.reset_recording_download();
    place.match.watch_recording(bytes);
}

}  // namespace

// Tracking comes before asking, so that asking sees this frame's result, and a request made here
// is already checked below in the same call.
void update_recording_download(const DownloadPlace& place) {
    track_finished_match(place);
    ask_for_finished_match(place);
    if (!place.state.pending) return;
    if (pending_lost(place)) {
        place.state.pending.reset();
        return;
    }
    finish_download(place);
}

void update_recording_download(ScreenContext& context) {
    // The values are given by position and must stay in the order of DownloadPlace's fields.
    update_recording_download({context.state.recordings, context.state.lobby.keep_matches, context.session,
                               context.match, context.clock.now, context.navigation.screen(), replays_folder()});
}

bool watch_match(ScreenContext& context, uint32_t match) {
    Session& session = context.session;
    const std::vector<RecordingEntry> rows = list_recordings(context.state.recordings, session.recordings.recordings,
                                                             session.joined.server_name, replays_folder());
    // Compares the number alone, whatever the server; the rows are newest first, so the latest
    // recording with that number is taken.
    const auto found = std::ranges::find_if(rows, [&](const RecordingEntry& row) { return row.match == match; });
    return found != rows.end() && watch_row(context, *found);
}

uint32_t count_recordings(ScreenContext& context, int* with_copy) {
    Session& session = context.session;
    const std::vector<RecordingEntry> rows = list_recordings(context.state.recordings, session.recordings.recordings,
                                                             session.joined.server_name, replays_folder());
    if (with_copy) {
        *with_copy = static_cast<int>(
            std::ranges::count_if(rows, [](const RecordingEntry& row) { return !row.local_path.empty(); }));
    }
    return static_cast<uint32_t>(rows.size());
}

// A copy on this PC goes before a download. True means that the request was dealt with, which
// includes a toast saying why nothing plays; false means that there was nothing to play or that a
// download is already waited for.
bool watch_row(ScreenContext& context, const RecordingEntry& row) {
    RecordingsState& state = context.state.recordings;
    if (!row.local_path.empty()) {
        const std::optional<eng::Bytes> bytes = eng::read_file(row.local_path);
        if (!bytes) {
            ui::show_toast(ui::Toast::error, "That recording could not be read from this PC.");
            // The file may have gone since the scan, so the next listing reads the folder again.
            state.local_current = false;
        } else if (in_match(context)) {
            ui::show_toast(ui::Toast::warning, "Leave the match first.");
        } else {
            context.match.watch_recording(*bytes);
        }
        return true;
    }
    if (!row.on_server || state.pending) return false;
    state.pending = PendingDownload{row.match, true};
    // Playing starts later, from finish_download, because the request is marked to be watched.
    context.session.recordings.request_recording(row.match);
    return true;
}

}  // namespace brn
