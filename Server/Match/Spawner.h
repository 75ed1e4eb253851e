// Brings soldiers to life. A player's client picks his spawn point from a number; bots are placed here.
#pragma once

namespace brns {

class Announcer;
class ModeRules;
struct MatchState;
struct Soldier;

class Spawner {
public:
    Spawner(MatchState& match, Announcer& announcer, ModeRules& rules)
        : match_(match), announcer_(announcer), rules_(rules) {}

    // A spectator stays as he is.
    void spawn(Soldier& soldier);
    // Everyone but those whom the mode holds back.
    void spawn_for_round();
    void spawn_those_due();

private:
    MatchState& match_;
    Announcer& announcer_;
    ModeRules& rules_;
};

}  // namespace brns
