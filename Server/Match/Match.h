// One room's match, from loading to its result. It keeps the order of a tick; the rules are in its members, and what
// they work on is MatchState.h. It sees the server only as a MatchHost, and time only as the `now` that it is handed,
// so a whole match can be run on a stepped clock. One thread uses it, holding the server's packs meanwhile.
#pragma once

#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "Engine/Core/Bytes.h"
#include "Server/Match/MatchPhase.h"
#include "Server/Match/MatchSetup.h"

namespace brns {

class MatchHost;
struct MatchState;

class Match {
public:
    // Makes the players' soldiers and the bots. The host must outlive the match; noting `match_id` as each entrant's
    // last match is left to it.
    Match(MatchHost& host, MatchSetup setup, std::span<const Entrant> entrants);
    // A recording that is still open is closed as unfinished. No result or report is sent.
    ~Match();

    // Called once, straight away: tells the players to load, and opens the recording. `now` is the server's clock in
    // seconds, always above 0.
    void begin(double now);

    // Afterwards, a match whose phase is `over` is to be destroyed.
    void tick(double now);

    // Any message at all: those that are not a match's, or not sound, or from a stranger, are ignored.
    void on_message(uint32_t soldier, eng::ByteSpan message, double now);

    // For a player who enters the room while the match loads or runs.
    void join_in_progress(const Entrant& entrant);
    // Whether the soldier is in the match and has not left it.
    bool plays(uint32_t soldier) const;

    // `forfeit` when he left of his own accord.
    void leave(uint32_t soldier, bool forfeit);

    // For the hosting player's test tools. The first lines the bots up as targets across a soldier's view. The second
    // makes them side-step (1 crouched, 2 to 127 standing) and, with bit 7, never die.
    void place_bots_ahead(uint32_t soldier, float distance);
    void set_bot_mode(uint8_t mode);

    // For a server that puts the snapshots of many matches together side by side. With `apart`, a tick that sends
    // snapshots only takes their buffers and leaves them waiting, with the scores of the same tick behind them; the
    // server then calls put_snapshots_together, which reads and writes this match alone and may run on any one thread,
    // and hand_out_snapshots, which sends them and the scores as the tick would have. Nothing else may be asked of
    // the match in between. Without it, as by default, the tick sends them itself. A server that sends the snapshots
    // of many matches at once takes each receiver's id and message (all sent unreliably) between the two; the
    // hand-out then records the truth and sends the scores alone.
    void put_snapshots_together_apart(bool apart);
    bool snapshots_waiting() const;
    void put_snapshots_together();
    void take_snapshot_messages(std::vector<std::pair<uint32_t, eng::Bytes>>& into);
    void hand_out_snapshots();

    MatchPhase phase() const;
    uint32_t match_id() const;
    const MatchState& state() const;

private:
    struct Members;
    std::unique_ptr<Members> members_;
};

}  // namespace brns
