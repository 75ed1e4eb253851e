// The test controller in the match (--pad-test): the sticks move and turn the soldier, the trigger fires, the d-pad
// works the radio, and Y, Start and B switch the weapon and open and close the match menu.
#pragma once

#include <cstdint>

#include "Engine/Math/Vec3.h"
#include "Engine/Platform/PadState.h"
#include "Game/Autotest/TestRun.h"

namespace brn {

struct WorldState;

class PadMatchSteps {
public:
    explicit PadMatchSteps(TestRun& run) : run_(run) {}

    bool run_step();

private:
    void move_and_turn(GameWorld& world);
    void trigger(GameWorld& world);
    void radio(GameWorld& world);
    void buttons(GameWorld& world);
    void back_to_the_walk(GameWorld& world);

    // Holds the button from the first frame at or after `from` until the first frame at or after `to`, so that a
    // slow frame cannot skip the press. True once it has been let go: the game has then read it on a frame of its
    // own, which a check of what it did must wait for, since after a slow frame `to` and the check's time can both
    // have passed on the very frame that pressed it.
    bool press_between(uint32_t button, double from, double to);
    double world_seconds(const WorldState& state) const;
    void hand(const eng::PadInput& input);
    void clear() { hand({}); }

    TestRun& run_;
    eng::PadInput held_;
    eng::Vec3 start_position_;
    float start_yaw_ = 0;
    uint32_t start_shots_ = 0;
    uint32_t start_steps_ = 0;
    int start_slot_ = 0;
    bool pressed_ = false;
};

}  // namespace brn
