// The recordings page, the replay screen, and the keeping of finished matches on this PC.
#pragma once

#include <cstdint>
#include <filesystem>

#include "Game/Client/Screen.h"
#include "Game/Screens/Context/RecordingsState.h"
#include "Game/Screens/Context/ScreenContext.h"

namespace brn {

void recordings_screen(ScreenContext& context);
void replay_screen(ScreenContext& context);

// Once a frame: asks for each finished match while the keep switch is on, and finishes the download that is waited
// for.
void update_recording_download(ScreenContext& context);

// What that step reads and changes.
struct DownloadPlace {
    RecordingsState& state;
    bool keep_matches;  // the room screen's switch: every finished match is kept
    Session& session;
    MatchActions& match;
    double now;
    Screen screen;
    std::filesystem::path folder;
};
void update_recording_download(const DownloadPlace& place);

// Plays the first listed recording of that number, from this PC or after fetching it. False when there is none to
// play or fetch.
bool watch_match(ScreenContext& context, uint32_t match);
bool watch_row(ScreenContext& context, const RecordingEntry& row);

// The rows of the recordings list, and how many of them this PC holds a copy of; for the built-in test run.
uint32_t count_recordings(ScreenContext& context, int* with_copy = nullptr);

}  // namespace brn
