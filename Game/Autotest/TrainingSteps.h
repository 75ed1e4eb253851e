// Training: a room of the Training game type, which fills with targets, and its match played to the end of its
// clock, hunting them down; then what was played: the map, the game type, who played, the kills and how long.
#pragma once

#include "Game/Autotest/TestRun.h"

namespace brn {

struct WorldState;

class TrainingSteps {
public:
    explicit TrainingSteps(TestRun& run) : run_(run) {}

    bool run_step();

private:
    void make_room();
    void start();
    void match();
    void over();
    void tell_what_was_played(const WorldState& state);

    TestRun& run_;
    double entered_ = 0;    // the App's clock when the match was started
    double began_ = 0;      // when its world was first there
    double last_kill_ = 0;  // and when the own soldier last took one out, or began to hunt
    uint16_t own_kills_ = 0;
    bool kill_shot_ = false;
    bool board_shot_ = false;
};

}  // namespace brn
