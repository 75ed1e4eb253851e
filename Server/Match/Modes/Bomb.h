// The destroy mission: red plants a bomb at one of the sites, and blue has 35 seconds to defuse it.
#pragma once

#include "Server/Match/Modes/ModeRules.h"

namespace brns {

class Bomb : ModeContext {
public:
    explicit Bomb(const ModeContext& context) : ModeContext(context) {}

    void make_sites(const ServerMap& map);
    void tick();
    void on_death(const Soldier& victim);
    std::optional<BotObjective> bot_objective(const Soldier& bot) const;

    // The bomb while it is planted and counting down; else null.
    const MatchObject* active() const;

private:
    void look_for_planter();
    void tick_planting(MatchObject& bomb);
    void tick_defusing(MatchObject& bomb);
    void go_off(MatchObject& bomb);
    void call_off_planting();
    void stop_defusing(MatchObject& bomb);
    void announce(brn::ModeEventType type, const MatchObject& bomb, brn::Side side);
    std::optional<BotObjective> attack(const Soldier& bot) const;
    std::optional<BotObjective> defend(const Soldier& bot) const;
};

}  // namespace brns
