// The modes in which red attacks, blue defends and nobody comes back within a round.
#pragma once

#include "Server/Match/Modes/CarriedItem.h"
#include "Server/Match/Modes/ModeRules.h"

namespace brns {

class Assault : public ModeRules {
public:
    explicit Assault(const ModeContext& context) : ModeRules(context), item_(context) {}

    void check_round_end() override;
    void round_time_up() override;
    void on_mode_kill(const Death& death) override { item_.on_death(death.victim); }

protected:
    // Whether red can still win with so many alive.
    virtual bool attack_goes_on(int reds_alive) const { return reds_alive > 0; }

    CarriedItem item_;
};

}  // namespace brns
