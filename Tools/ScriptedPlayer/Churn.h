// Players who come and go, for a long run against one server: each place is held by one player at a time, who signs
// in, joins, plays in a room of his place's group, rents a weapon and reports a soldier now and then (and, when the
// server has them, deals in its pack weapons, gives one to another player and turns its own capsule machine), and in
// the end quits with a goodbye or vanishes without one; a little later another sign-in of the same account takes his
// place. When the account service is away, sign-ins and approvals fail and are tried again later.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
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
    // A pack weapon of the server (its code and its price for good): when set, players buy it for good now and then
    // and sell it back later.
    std::string pack_weapon;
    uint32_t pack_price = 0;
    // The pack's second weapon, at the same price, which players send one another as gifts now and then; and one of
    // the server's own capsule machines, of one coin a turn, which they turn now and then. Empty and 0: none.
    std::string pack_gift;
    uint16_t capsule = 0;
};

// Counts of a whole run, printed as its summary line.
struct ChurnTotals {
    uint32_t joins = 0;
    uint32_t failed_joins = 0;  // sign-in or socket
    uint32_t quits = 0;
    uint32_t vanished = 0;
    uint32_t dropped = 0;  // let go by the server, or refused a ticket
    ScriptedPlayer::Dealings dealings;
    // For each account whose pack weapon is known: whether it holds it, as the last answer that said a purchase or a
    // sell-back was done left it. One whose last purchase or sell-back went unanswered is not known.
    std::map<std::string, bool> pack_holders;
};

// Runs until the time is up or `interrupted` is set, then waits a little for the answers still owed, and quits all.
ChurnTotals run_churn(const ChurnOptions& options, MapShelf& maps, const std::atomic<bool>& interrupted);

// The summary line, and a line "holds NAME yes|no" for each account in pack_holders.
std::string summary_line(const ChurnTotals& totals);
std::string holder_lines(const ChurnTotals& totals);

}  // namespace brn::scripted
