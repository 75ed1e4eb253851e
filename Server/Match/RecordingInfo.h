// What the server's index knows of one match recording.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Common/Rules/Modes.h"
#include "Common/Rules/Sides.h"

namespace brns {

struct RecordingInfo {
    uint32_t match = 0;
    uint64_t started = 0;  // seconds since 1970
    std::string map;
    brn::GameMode mode = brn::GameMode::team_battle;
    uint32_t seconds = 0;
    uint32_t bytes = 0;
    bool live = false;               // still being written
    std::vector<uint64_t> accounts;  // of everyone who played, leavers too
    std::vector<std::string> names;  // of every soldier, bots too
    std::vector<brn::Side> teams;    // one for each account
    bool finished = false;           // the match came to its end
    brn::Side winner = brn::Side::none;
    uint64_t winner_account = 0;  // in a mode without teams
    bool report_waiting = false;  // the account service has yet to answer its report for good
    bool incomplete = false;      // the file could not be written to the match's end (a full disk)

    bool operator==(const RecordingInfo&) const = default;
};

}  // namespace brns
