// The throws: the flash-bang and the smoke grenade are granted and put beside the frag in the kit's three throwing
// cells; in a match the throwing-weapon key walks through the cells and round, and a frag is thrown.
#pragma once

#include <array>

#include "Game/Autotest/TestRun.h"
#include "Game/Autotest/Timeline.h"

namespace brn {

struct WeaponDef;

class ThrowSteps {
public:
    explicit ThrowSteps(TestRun& run) : run_(run) {}

    bool run_step();

private:
    void into_kit(const std::array<const WeaponDef*, 3>& throwables);
    void open_room();
    void wait_for_match();
    void timeline(GameWorld& world);

    TestRun& run_;
    double last_try_ = -10;
    TimelineClock clock_;
};

}  // namespace brn
