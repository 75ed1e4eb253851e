// What every mode does alike: clearing the field for a round, the order of a mode's tick, and telling each player the
// state of the objects and of the soldiers whom the mode has marked.
#pragma once

#include "Common/Protocol/ModeMessages.h"

namespace brns {

class Announcer;
class ModeRules;
enum class RoundReset : uint8_t;
struct MatchState;
struct Soldier;

class ModeDriver {
public:
    ModeDriver(MatchState& match, Announcer& announcer, ModeRules& rules)
        : match_(match), announcer_(announcer), rules_(rules) {}

    // Every round's start; the first also prepares the match for the mode.
    void start_round();
    void tick_mode();
    void send_mode_state();

private:
    void prepare_mode_round();
    void reset_round(RoundReset why);
    void build_objects();
    void rebuild_round_for_the_late_map();
    void end_lapsed_timers();
    brn::proto::ModeState common_state() const;
    void add_view_of(const Soldier& receiver, brn::proto::ModeState& state) const;
    uint8_t status_of(const Soldier& soldier, const Soldier& receiver) const;

    MatchState& match_;
    Announcer& announcer_;
    ModeRules& rules_;
    bool objects_built = false;
    double mode_ticked_at = 0;
    double mode_state_sent_at = 0;
};

}  // namespace brns
