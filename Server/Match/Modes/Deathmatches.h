// The team modes in which kills are all that scores.
#pragma once

#include "Server/Match/Modes/ModeRules.h"

namespace brns {

// A kill brings its side the points that it brings its killer.
class TeamDeathmatch : public ModeRules {
public:
    using ModeRules::ModeRules;

    void on_mode_kill(const Death& death) override;
};

// Everyone carries a sniper rifle and no grenades; a kill counts one.
class SniperMode : public ModeRules {
public:
    using ModeRules::ModeRules;

    void on_mode_kill(const Death& death) override;
    void adjust_spawn(Soldier& soldier, brn::proto::SpawnRecord& spawn) override;
};

// Team Deathmatch with a helping hand for whoever keeps dying: protected spawns, a boost, and points for revenge.
class TeamSlayer : public ModeRules {
public:
    using ModeRules::ModeRules;

    void tick_mode(float dt) override;
    void on_mode_kill(const Death& death) override;
    void adjust_spawn(Soldier& soldier, brn::proto::SpawnRecord& spawn) override;

private:
    void score_kill(const Death& death);
};

}  // namespace brns
