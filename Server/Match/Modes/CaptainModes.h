// The two modes in which a side loses with its captains. A captain has much more health, and does not come back.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "Server/Match/Modes/ModeRules.h"

namespace brns {

// A Captain Mode captain's share of his side's health: each soldier on the side brings 500 points, and they are split
// by the captains' weights, in thousandths (1000 up to 1999). Never below 300.
int captain_health(size_t side_count, uint32_t weight, uint32_t total_weight);

class Captains : public ModeRules {
public:
    using ModeRules::ModeRules;

    void on_mode_kill(const Death& death) override;
    void adjust_spawn(Soldier& soldier, brn::proto::SpawnRecord& spawn) override;
};

// One captain a side, by turns. The first to fall ends the round.
class CaptureTheCaptain : public Captains {
public:
    using Captains::Captains;

    void reset_mode_round(RoundReset why) override;
    void round_time_up() override;
    void on_mode_kill(const Death& death) override;

private:
    std::array<uint8_t, 2> captain_turn{};  // by side
    bool swapped_ = false;                  // the sides, when the counters were last used
};

// A third of each side, drawn by lot and shown through walls. At the end of the time the healthier captains win.
class CaptainMode : public Captains {
public:
    using Captains::Captains;

    void reset_mode_round(RoundReset why) override;
    void check_round_end() override;
    void round_time_up() override;
    void on_mode_kill(const Death& death) override;
    bool is_revealed(const Soldier& viewer, const Soldier& target) const override;

private:
    void draw_captains(brn::Side side);
};

}  // namespace brns
