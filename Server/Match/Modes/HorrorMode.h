// Horror Mode: twenty seconds into a round a few humans turn where they stand. Those they kill rise as zombies; a
// zombie who is killed stays dead.
#pragma once

#include "Server/Match/Modes/Horror.h"

namespace brns {

class HorrorMode : public Horror {
public:
    using Horror::Horror;

    void reset_mode_round(RoundReset why) override;
    void tick_mode(float dt) override;
    void check_round_end() override;
    void adjust_spawn(Soldier& soldier, brn::proto::SpawnRecord& spawn) override;
    void describe(brn::proto::ModeState& state) const override;

private:
    void infect(Soldier& killer, Soldier& victim) override;
    float claw_damage(const Soldier& undead) const override;
    void make_host(Soldier& soldier);

    bool hosts_chosen = false;
    double mode_timer = 0;  // when the host zombies are picked
};

}  // namespace brns
