// The main walk's clan: founds "Night Owls", or leaves the clan the account is in so that the next run founds it again;
// then leaves it and fills the make-room form.
#pragma once

#include "Game/Autotest/TestRun.h"

namespace brn {

class ClanSteps {
public:
    explicit ClanSteps(TestRun& run) : run_(run) {}

    bool run_step();

private:
    void open_clan();
    void found_clan();
    void check_clan();
    void leave_clan();
    void fill_room_form();
    bool in_clan() const;

    TestRun& run_;
    bool founding_asked_ = false;
};

}  // namespace brn
