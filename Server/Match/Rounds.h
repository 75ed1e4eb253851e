// A round's start and end, and what follows the pause after it. Who wins is for the mode's rules to say.
#pragma once

#include "Common/Protocol/MatchFlow.h"

namespace brns {

class Announcer;
class ModeDriver;
class Recorder;
class Spawner;
struct MatchState;

struct Rounds {
    MatchState& match;
    Announcer& announcer;
    Recorder& recorder;
    Spawner& spawner;
    ModeDriver& mode;

    void round_start();
    // A winner of `none` is a draw. Does nothing unless a round is running.
    void end_round(brn::Side winner, brn::RoundEndReason reason);

    // For the modes that are played in rounds: whether another is to come, and starting it.
    bool another_round_due() const;
    void start_next_round();

    // For the others.
    bool goal_reached() const;

private:
    // Scores the round and tells the players who won it.
    void round_won(brn::Side winner, brn::RoundEndReason reason);
    void credit_round(brn::Side winner);
    void swap_sides();
};

}  // namespace brns
