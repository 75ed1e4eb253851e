// The bookkeeping of a death: counters, kill flags, special points, score and assists.
#pragma once

#include <cstdint>

namespace brns {

class Announcer;
class GroundWeapons;
class ModeRules;
struct MatchState;
struct Soldier;

class Kills {
public:
    Kills(MatchState& match, Announcer& announcer, ModeRules& rules, GroundWeapons& ground_weapons)
        : match_(match), announcer_(announcer), rules_(rules), ground_weapons_(ground_weapons) {}

    // `flags` are the KillFlags of the blow; those that follow from who killed whom are added here.
    void kill(Soldier& killer, Soldier& victim, uint16_t weapon, uint16_t flags);

private:
    void lay_down(Soldier& victim);
    uint16_t count_enemy_kill(Soldier& killer, Soldier& victim, uint16_t weapon, uint16_t flags);
    void pay_feats(Soldier& killer, Soldier& victim, uint16_t weapon, uint16_t flags);
    bool has_killed_all_enemies(const Soldier& killer) const;
    void credit_assists(const Soldier& killer, const Soldier& victim);

    MatchState& match_;
    Announcer& announcer_;
    ModeRules& rules_;
    GroundWeapons& ground_weapons_;
};

// What a kill of an enemy scores.
int kill_points(uint16_t flags);

}  // namespace brns
