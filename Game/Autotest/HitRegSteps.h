// Hit registration against a bot of the hosted server: nine phases of a bot standing, running and crouching in front
// of the player, shot in the chest, head and stomach, and hits forged beside him; the hits this client saw are
// compared with those the server confirmed, allowing for the delay given with --lag.
#pragma once

#include "Game/Autotest/TestRun.h"
#include "Game/World/WorldState.h"

namespace brn {

class HitRegSteps {
public:
    explicit HitRegSteps(TestRun& run) : run_(run) {}

    bool run_step();

private:
    void make_room();
    void room();
    void match();
    void phases(GameWorld& world);
    void judge_phase(GameWorld& world);

    void count_frame();
    void report_timing(GameWorld& world, const char* phase);

    void bots_ahead(float distance);
    void bot_mode(uint32_t mode);

    TestRun& run_;
    int wait_stage_ = -1;
    int phase_ = 0;
    double phase_start_ = 0;
    bool phase_begun_ = false;
    bool bot_placed_ = false;
    bool put_nearer_ = false;
    bool described_ = false;
    double lost_at_ = 0;  // when the bot went out of sight under fire; 0 while he has not
    int replays_ = 0;     // of this phase
    HitCounters at_phase_start_;
    uint32_t total_shots_ = 0;
    uint32_t total_seen_ = 0;
    uint32_t total_confirmed_ = 0;
    int failed_ = 0;
    // The frames of the phase, and their longest.
    int frames_ = 0;
    double frames_began_ = 0;
    double last_frame_ = 0;
    double longest_frame_ = 0;
};

}  // namespace brn
