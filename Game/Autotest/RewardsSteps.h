// The main walk's rewards: the rewards window on its three tabs, the day's sign-in collected, two kinds of boxes
// granted by the account service's staff tools, one opened in the shop's gift tab, and the staff editors of events
// and rewards photographed. It ends in the clan window, from where the walk leaves the clan.
#pragma once

#include "Game/Autotest/TestRun.h"

namespace brn {

class RewardsSteps {
public:
    explicit RewardsSteps(TestRun& run) : run_(run) {}

    // False when the step is not one of these.
    bool run_step();

private:
    void open_rewards();
    void rewards_today();
    void rewards_collected();
    void rewards_quests();
    void grant_boxes();
    void boxes_arrived();
    void open_box();
    void box_opening();
    void box_opened();
    void staff_events();
    void staff_event_christmas();
    void staff_rewards_boxes();
    void staff_rewards_quests();

    // Seconds since the box opening first showed; negative before.
    double since_box_shown() const;

    TestRun& run_;
    bool rewards_asked_ = false;
};

}  // namespace brn
