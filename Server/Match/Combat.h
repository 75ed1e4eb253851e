// Harm done to soldiers. Every hit, blast and fall ends in `damage`, which hands the dead on to Kills.
#pragma once

#include "Common/Rules/Weapons.h"
#include "Data/Movement/HitZone.h"
#include "Engine/Math/Vec3.h"

namespace brns {

class Announcer;
class Kills;
class ModeRules;
struct MatchState;
struct Soldier;

struct Blow {
    int amount = 0;
    brn::HitZone zone = brn::HitZone::chest;
    uint16_t weapon = brn::no_weapon;
    bool area = false;
    uint16_t flags = 0;  // the KillFlags that only its dealer knows; `fall` also means that nothing softens it
};

// A blast of a game mode: it spares its dealer's side, and walls only halve it.
struct Blast {
    eng::Vec3 point;
    float radius = 0;
    float max_damage = 0;
    uint16_t weapon = brn::no_weapon;  // none for the bomb
};

class Combat {
public:
    Combat(MatchState& match, Announcer& announcer, ModeRules& rules, Kills& kills)
        : match_(match), announcer_(announcer), rules_(rules), kills_(kills) {}

    void damage(Soldier& attacker, Soldier& victim, const Blow& blow);

    // A grenade bursts. It hurts friend and foe, and walls stop it.
    void explode(Soldier& thrower, const brn::WeaponDef& grenade, const eng::Vec3& at);
    void area_damage(Soldier& source, const Blast& blast);

    // Call after each change of his position and flags; hurts him when he lands from a height.
    void update_fall(Soldier& soldier);

    // By the luck of his force, a head hit may count as one on the chest.
    brn::HitZone deflect_head_hit(const Soldier& victim, brn::HitZone zone);

private:
    int mode_damage(Soldier& attacker, const Soldier& victim, const Blow& blow);
    int after_armour(const Soldier& victim, int amount, brn::HitZone zone);

    MatchState& match_;
    Announcer& announcer_;
    ModeRules& rules_;
    Kills& kills_;
};

// Before walls and armour.
float weapon_damage(const brn::WeaponDef& weapon, float distance, brn::HitZone zone);

// The nearest whole number, halves going up.
inline int rounded(float amount) {
    return static_cast<int>(std::lround(amount));
}

// Whether the map stands between two points. False without a map.
bool wall_between(const MatchState& match, const eng::Vec3& from, const eng::Vec3& to);

}  // namespace brns
