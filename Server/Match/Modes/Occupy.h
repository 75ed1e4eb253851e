// Occupy: red wins by capturing every console, or by bringing the sample to any of them.
#pragma once

#include "Server/Match/Modes/Assault.h"

namespace brns {

class Occupy : public Assault {
public:
    using Assault::Assault;

    void make_objects(const ServerMap& map) override;
    void tick_mode(float dt) override;
    std::optional<BotObjective> bot_objective(const Soldier& bot) const override;

private:
    void tick_console(MatchObject& console, float dt);
};

}  // namespace brns
