// Kill marks: a match on the room's map, then every kill mark that the HUD knows, one photograph each.
#pragma once

#include "Game/Autotest/TestRun.h"

namespace brn {

class KillMarkSteps {
public:
    explicit KillMarkSteps(TestRun& run) : run_(run) {}

    bool run_step();

private:
    void make_room();
    void start();
    void match();
    void mark_shown();

    TestRun& run_;
    int shown_ = 0;
    std::string name_;  // of the mark on show
};

}  // namespace brn
