// Players who come and go, for a long run against one server: each place is held by one player at a time, who signs
// in, joins, plays in a room of his place's group, rents a weapon and reports a soldier now and then, and in the end
// quits with a goodbye or vanishes without one; a little later another sign-in of the same account takes his place.
// When the account service is away, sign-ins and approvals fail and are tried again later.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "Tools/ScriptedPlayer/Player/ScriptedPlayer.h"

namespace brn::scripted {

struct ChurnOptions {
    std::string plas_url;
    uint16_t port = 0;
    int players = 64;
    int per_room = 16;
    std::string room = "Scripted";
    std::string map = "crossroad";
    uint8_t minutes = 3;  // of each match
    double seconds = 60;
    float loss = 0;
    std::string name = "bot";
};

// Counts of a whole run, printed as its summary line.
struct ChurnTotals {
    uint32_t joins = 0;
    uint32_t failed_joins = 0;  // sign-in or socket
    uint32_t quits = 0;
    uint32_t vanished = 0;
    uint32_t dropped = 0;  // let go by the server, or refused a ticket
    ScriptedPlayer::Dealings dealings;
};

// Runs until the time is up or `interrupted` is set, then waits a little for the answers still owed, and quits all.
ChurnTotals run_churn(const ChurnOptions& options, MapShelf& maps, const std::atomic<bool>& interrupted);

std::string summary_line(const ChurnTotals& totals);

}  // namespace brn::scripted
