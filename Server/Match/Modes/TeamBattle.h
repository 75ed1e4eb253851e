// Team Battle: a fight to the last man, with the mission that the map brings. Red destroys a site, takes an item back
// or escapes; on a dual map both sides want the item.
#pragma once

#include "Server/Match/Modes/Assault.h"
#include "Server/Match/Modes/Bomb.h"

namespace brns {

class TeamBattle : public Assault {
public:
    explicit TeamBattle(const ModeContext& context) : Assault(context), bomb_(context) {}

    void reset_mode_round(RoundReset) override { escaped = escapes_needed = 0; }
    void make_objects(const ServerMap& map) override;
    void tick_mode(float dt) override;
    void round_time_up() override;
    void on_mode_kill(const Death& death) override;
    void describe(brn::proto::ModeState& state) const override;
    std::optional<BotObjective> bot_objective(const Soldier& bot) const override;

private:
    bool attack_goes_on(int reds_alive) const override;
    void make_zones(const ServerMap& map);
    void tick_escapes();
    std::optional<BotObjective> first_zone_of(brn::Side side) const;
    std::optional<BotObjective> item_objective(const Soldier& bot) const;

    Bomb bomb_;
    uint16_t escaped = 0;
    uint16_t escapes_needed = 0;  // 0 on a map without that mission
};

}  // namespace brns
