// The two modes in which a side loses with its captains. A captain has much more health, and does not come back.
#pragma once

#include <array>

#include "Server/Match/Modes/ModeRules.h"

namespace brns {

class Captains : public ModeRules {
public:
    using ModeRules::ModeRules;

    void on_mode_kill(const Death& death) override;
    void adjust_spawn(Soldier& soldier, brn::proto::Spawn& spawn) override;
};

// One captain a side, by turns. The first to fall ends the round.
class CaptureTheCaptain : public Captains {
public:
    using Captains::Captains;

    void reset_mode_round() override;
    void round_time_up() override;
    void on_mode_kill(const Death& death) override;

private:
    std::array<uint8_t, 2> captain_turn_{};  // by side
    bool swapped_ = false;                   // the sides, when the counters were last used
};

// A third of each side, drawn by lot and shown through walls. At the end of the time the healthier captains win.
class CaptainMode : public Captains {
public:
    using Captains::Captains;

    void reset_mode_round() override;
    void check_round_end() override;
    void round_time_up() override;
    void on_mode_kill(const Death& death) override;
    bool is_revealed(const Soldier& viewer, const Soldier& target) const override;

private:
    void draw_captains(brn::Side side);
};

}  // namespace brns
