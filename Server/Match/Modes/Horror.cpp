/*
 * Holds the rules that both horror modes build on: who is human or undead, what a kill between
 * them means, and how items are used. A death first bars the victim from coming back; a Rebirth or
 * the derived mode may then set a new respawn time over that. Derived modes supply infect() and
 * claw_damage(), which the shared kill and damage code calls. Items are taken from the account
 * through the host before they have an effect.
 */
#include "Server/Match/Modes/Horror.h"

#include <algorithm>

#include "Server/Match/Announcer.h"
#include "Server/Match/MatchHost.h"
#include "Server/Match/Modes/Objectives.h"
#include "Server/Match/Rounds.h"

namespace brns {
namespace {

using brn::HorrorItemType;
using brn::Side;

// Among the mode scores.
constexpr size_t undead_kill_score = 0;
constexpr size_t human_kill_score = 1;

constexpr double rebirth_seconds = 1;
constexpr int rescue_kit_health = 100;
constexpr float item_damage_factor = 1.3f;
constexpr int least_item_health_cap = 100;  // what a Rescue Kit heals up to, for a soldier of a smaller maximum too

// The timer that an item starts; null for one that acts at once, and for what is no item.
double* timer_of(Soldier& soldier, HorrorItemType item) {
    // The two damage items share one timer, so the second cannot be used while the first still
    // runs.
    switch (item) {
        case HorrorItemType::silver_bullet:
        case HorrorItemType::shout_of_anger: return &soldier.effects.damage_boost_until;
        case HorrorItemType::blind_cleanse: return &soldier.effects.cleanse_until;
        case HorrorItemType::blood_sucking: return &soldier.effects.leech_until;
        case HorrorItemType::undead_speed_up: return &soldier.powers.speed_until;
        default: return nullptr;
    }
}

}  // namespace

// Whoever plays starts among the living.
void Horror::everyone_human() {
    for (auto& [id, soldier] : match.soldiers) {
        if (!soldier.is_spectator()) soldier.side = Side::blue;
    }
}

void Horror::round_time_up() {
    // One living human is enough for blue to win.
    rounds.end_round(count_side(match, Side::blue).alive > 0 ? Side::blue : Side::red, brn::RoundEndReason::time_up);
}

void Horror::on_mode_kill(const Death& death) {
    Soldier& killer = death.killer;
    Soldier& victim = death.victim;
    // Has to come first, as the branches below and the derived modes write a later time over it.
    // Where none of them does, the victim is out for the round.
    victim.respawn_at = no_respawn;
    if (!death.scores() || killer.is_undead() == victim.is_undead()) return;

    if (victim.is_undead()) {
        add_to(killer.mode_scores[undead_kill_score]);
    } else if (consume_horror_item(victim, HorrorItemType::rebirth)) {
        // A Rebirth saves him from infection, and his killer gets neither score nor infection for
        // it.
        victim.respawn_here = true;
        victim.respawn_at = match.now + rebirth_seconds;
    } else {
        add_to(killer.mode_scores[human_kill_score]);
        // Counted before infect(), because Horror Mode 2 reads this number there to raise the
        // killer's level.
        add_to(killer.infections);
        infect(killer, victim);
        announcer.send_mode_event({.type = brn::ModeEventType::infected,
                                   .soldier = victim.id,
                                   .value = killer.id,
                                   .side = Side::red,
                                   .position = victim.death_position});
    }
}

float Horror::base_damage(const Soldier& attacker, const Blow& blow) const {
    const brn::WeaponDef* weapon = brn::weapon_def(blow.weapon);
    // Blasts and guns keep the ordinary damage, even from an undead, and so does a human's melee
    // weapon.
    const bool claws = attacker.is_undead() && !blow.area && weapon && weapon->weapon_class == brn::WeaponClass::melee;
    return claws ? claw_damage(attacker) : ModeRules::base_damage(attacker, blow);
}

bool Horror::is_revealed(const Soldier& viewer, const Soldier& target) const {
    return viewer.is_undead() && viewer.powers.search_until > match.now && !target.is_undead();
}

void Horror::describe(brn::proto::ModeState& state) const {
    for (const Soldier& soldier : match.living()) {
        add_to(soldier.is_undead() ? state.undead_alive : state.humans_alive);
    }
}

void Horror::use_undead_skill(Soldier& undead, const brn::proto::UseUndeadSkill& use) {
    skills_.use_undead_skill(undead, use);
}

// An item that would do him no good stays in his account. A Rebirth goes by itself.
void Horror::use_horror_item(Soldier& soldier, HorrorItemType item) {
    const brn::HorrorItem& row = brn::horror_item(item);
    double* until = timer_of(soldier, item);
    // A soldier with a maximum of 80 and 40 health left is healed to 100, not 80; one at 120 of
    // 250 gets to 220.
    const int cap = std::max(soldier.max_health, least_item_health_cap);
    // A timed item helps when its timer is not running, a Rescue Kit when health is below the cap.
    // A Rebirth has no timer and is no kit, so asking for it does nothing.
    const bool helps = until ? *until <= match.now : item == HorrorItemType::rescue_kit && soldier.health < cap;
    // consume_horror_item() stands last because it takes the item from the account; the tests
    // before it must have passed by then.
    if (!helps || row.undead_only != soldier.is_undead() || !consume_horror_item(soldier, item)) return;

    if (!until) {
        soldier.health = std::min(soldier.health + rescue_kit_health, cap);
        return;
    }
    *until = match.now + row.seconds;
    // Compared by address, so both damage items set the factor and the other timers leave it
    // alone.
    if (until == &soldier.effects.damage_boost_until) soldier.effects.damage_factor = item_damage_factor;
}

// Returns true only if the host really took one, and the caller must not grant the effect
// otherwise. Bots are refused before the host is asked, so a Rebirth never saves one.
bool Horror::consume_horror_item(Soldier& soldier, HorrorItemType item) {
    if (soldier.bot) return false;
    const std::optional<uint16_t> left = host.take_horror_item(soldier.id, item);
    if (!left) return false;
    add_to(soldier.horror_items_used[static_cast<size_t>(item)]);
    announcer.broadcast(brn::proto::encode_horror_item_used({soldier.id, item, *left}));
    match.objects_changed = true;
    return true;
}

void Horror::turn_undead(Soldier& soldier, brn::ModeRole role, brn::Undead kind) {
    soldier.role = role;
    soldier.undead_class = kind;
    soldier.side = Side::red;
    // Powers still running from an earlier life as an undead end here.
    soldier.powers = {};
    match.objects_changed = true;
}

void Horror::arm_with_claws(brn::proto::SpawnRecord& spawn) {
    spawn.weapons = brn::empty_loadout;
    // The loadout is emptied first, so claws are the one weapon left.
    spawn.weapons[brn::melee_index] = claws_weapon();
}

void Horror::heal(Soldier& soldier, int amount) {
    soldier.health = std::min(soldier.health + amount, soldier.max_health);
}

// Those waiting to respawn count as well; otherwise a side would be wiped out while its last
// soldier is about to rise.
int Horror::still_in_the_round(Side side) const {
    return static_cast<int>(std::ranges::count_if(match.present(), [&](const Soldier& soldier) {
        return soldier.loaded && soldier.side == side && (soldier.alive || soldier.awaits_respawn());
    }));
}

}  // namespace brns
