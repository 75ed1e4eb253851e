// Who is in the match: players entering with their loadouts, loading, and leaving.
#pragma once

#include "Server/Match/MatchState.h"

namespace brns {

class Announcer;
class MatchHost;

class Roster {
public:
    Roster(MatchState& match, MatchHost& host, Announcer& announcer)
        : match_(match), host_(host), announcer_(announcer) {}

    // A fresh soldier, in place of any that had this id.
    Soldier& enlist(const Entrant& entrant);
    void join_in_progress(const Entrant& entrant);
    void on_loaded(Soldier& soldier);
    void leave(Soldier& soldier, bool forfeit);

    // The message that makes a client load the match; `viewer` is 0 for the recording.
    eng::Bytes match_start_for(uint32_t viewer) const;

    bool all_loaded() const;
    // There were players, and all have left.
    bool no_players() const;

private:
    void check_loadout(Soldier& soldier, const Entrant& entrant);
    void tell_the_story_so_far(const Soldier& newcomer);

    MatchState& match_;
    MatchHost& host_;
    Announcer& announcer_;
};

// What his two guns have worn by, with `base` points added to each. Their shot counts start again from 0.
Wear weapon_wear(Soldier& soldier, int base);

}  // namespace brns
