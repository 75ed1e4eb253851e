// The knife: the blade named with --weapon is brought into the kit (granted by staff when it is not owned), then a
// match on the killhouse swings it in first and third person along a timeline of photographs.
#pragma once

#include "Game/Autotest/TestRun.h"
#include "Game/Autotest/Timeline.h"

namespace brn {

struct WeaponDef;

class KnifeSteps {
public:
    explicit KnifeSteps(TestRun& run) : run_(run) {}

    bool run_step();

private:
    void into_kit();
    void try_kit(const WeaponDef& knife);
    void open_room();
    void wait_for_match();
    void timeline(GameWorld& world);

    TestRun& run_;
    int tries_ = 0;
    double last_try_ = -10;
    bool last_asked_ = false;
    TimelineClock clock_;
};

}  // namespace brn
