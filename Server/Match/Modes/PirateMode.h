// Pirate Mode: strongholds score for their owner every few seconds, a treasure turns up now and then, and kills count
// for more where they save a stronghold.
#pragma once

#include <string_view>

#include "Server/Match/Modes/Cannons.h"
#include "Server/Match/Modes/ModeRules.h"

namespace brns {

// Where a stronghold lies from red's end of the map to blue's, by its name: 0 when it holds "red", else 2 when it holds
// "blue", else 1, as the names are written.
int pirate_point_rank(std::string_view name);

class PirateMode : public ModeRules {
public:
    explicit PirateMode(const ModeContext& context) : ModeRules(context), cannons_(context) {}

    void prepare_mode_round() override;
    void make_objects(const ServerMap& map) override;
    void tick_mode(float dt) override;
    void on_mode_kill(const Death& death) override;
    std::optional<BotObjective> bot_objective(const Soldier& bot) const override;
    void on_cannon(Soldier& soldier, const brn::proto::CannonCommand& command) override {
        cannons_.on_cannon(soldier, command);
    }

private:
    void tick_stronghold(MatchObject& stronghold, float dt);
    void capture(MatchObject& stronghold, brn::Side side);
    void score_strongholds();
    void tick_treasure(MatchObject& treasure);
    void open_treasure(MatchObject& treasure, Soldier& opener);

    Cannons cannons_;
    double mode_timer = 0;   // when the strongholds last scored
    double treasure_at = 0;  // the first one
};

}  // namespace brns
