// What the Reports and Recordings tabs decide without drawing.
#pragma once

#include <optional>
#include <string>

#include "Game/Client/Screen.h"
#include "Game/Screens/Context/StaffState.h"
#include "Game/Session/Recordings.h"

namespace brn {

class Moderation;

// Shows the Accounts tab on this server's record of the reported account: a report is this server's, and so is the
// account it names, whatever scope the tab was left in.
void look_up_reported_account(StaffState& staff, Moderation& moderation, const std::string& account);

// Watching replaces the match world, so it waits until the player has left the match.
bool playback_allowed(Screen screen);

// A download of this recording that has neither ended nor failed.
bool download_under_way(const std::optional<proto::RecordingDownload>& download, uint32_t match);

// The line under the recordings about the picked one's download; empty when there is none.
std::string download_status(const std::optional<proto::RecordingDownload>& download, uint32_t match);

}  // namespace brn
