// Horror Mode 2: the undead choose a class, rise again and again, and grow with every human they turn. The humans have
// supply boxes and a heal station, and win by lasting until the time is up.
#pragma once

#include <vector>

#include "Server/Match/Modes/Horror.h"

namespace brns {

class HorrorMode2 : public Horror {
public:
    using Horror::Horror;

    void reset_mode_round(RoundReset why) override;
    void make_objects(const ServerMap& map) override;
    void tick_mode(float dt) override;
    void check_round_end() override;
    void on_mode_kill(const Death& death) override;
    void adjust_spawn(Soldier& soldier, brn::proto::SpawnRecord& spawn) override;
    std::optional<BotObjective> bot_objective(const Soldier& bot) const override;
    void choose_undead_class(Soldier& soldier, brn::Undead kind) override;

private:
    void infect(Soldier& killer, Soldier& victim) override;
    float claw_damage(const Soldier& undead) const override;
    void make_first_zombie(Soldier& soldier, RoundReset why);
    void level_up(Soldier& undead);
    void rise_after(Soldier& undead, double seconds);
    brn::Undead class_for_bot(bool may_drill);

    void restock(MatchObject& box);
    void tick_box(MatchObject& box);
    void apply_box(const MatchObject& box, Soldier& taker);
    void tick_station(MatchObject& station);
    void heal_all_humans(int amount);

    std::vector<uint32_t> first_zombies_;  // of this round
};

}  // namespace brns
