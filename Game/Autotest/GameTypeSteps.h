// The server's games switched off from the staff panel: three game types and the killhouse, checked in the server's
// answer, the make-room form and the mode selector, and then every one switched on again.
#pragma once

#include "Game/Autotest/TestRun.h"

namespace brn {

class GameTypeSteps {
public:
    explicit GameTypeSteps(TestRun& run) : run_(run) {}

    bool run_step();

private:
    void open_tab();
    void change();
    void saved();
    void make_room();
    void back();

    TestRun& run_;
};

}  // namespace brn
