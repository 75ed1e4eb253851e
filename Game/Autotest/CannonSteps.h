// The cannon: a Pirate Mode match on the pirate ship, where the soldier looks at cannon 2 from behind and from its
// side, mans it, fires it and watches the ball fly and the cannon load again.
#pragma once

#include "Engine/Math/Vec3.h"
#include "Game/Autotest/OwnSoldierReadings.h"
#include "Game/Autotest/TestRun.h"

namespace brn {

struct Cannon;

// The whole degree of yaw, 0 to 359, that looks most nearly along a direction; the first of a tie.
int best_yaw_toward(const eng::Vec3& direction);

class CannonSteps {
public:
    explicit CannonSteps(TestRun& run) : run_(run) {}

    bool run_step();

private:
    void open_room();
    void wait_for_match();
    void behind(const Cannon& cannon, GameWorld& world);
    void side(const Cannon& cannon, GameWorld& world);
    void beside(const GameWorld& world);
    void manned(const Cannon& cannon, GameWorld& world);
    void ball(GameWorld& world);

    TestRun& run_;
    int yaws_ = 0;  // the yaw along the cannon, plus 1000 times the yaw across it
    double ball_seen_ = -1;
    bool reported_ = false;
    StateHeard at_hand_;
};

}  // namespace brn
