/*
 * Works out how much health a blow takes and applies it. explode, area_damage and update_fall each
 * build a Blow and pass it to damage, which runs it through mode_damage and after_armour, lowers
 * the victim's health, broadcasts the result and calls Kills when none is left. Falls skip the
 * mode and armour steps. weapon_damage and deflect_head_hit serve the hit check, which settles a
 * bullet's amount and zone before it calls damage.
 */
#include "Server/Match/Combat.h"

#include <algorithm>
#include <vector>

#include "Data/Movement/Movement.h"
#include "Server/Maps/ServerMap.h"
#include "Server/Match/Announcer.h"
#include "Server/Match/Bots/BotBrain.h"
#include "Server/Match/Kills.h"
#include "Server/Match/Modes/ModeRules.h"

namespace brns {
namespace {

using brn::HitZone;
using brn::KillFlags;
using eng::Vec3;

// Counts from spawned_at and is separate from protected_until, which mode_damage checks.
constexpr double spawn_protection_seconds = 2;
constexpr float arm_factor = 0.9f;
constexpr float slayer_boost_factor = 1.5f;
constexpr int min_health_cap = 100;  // what Blood Sucking fills up to, for a soldier of a smaller maximum too

constexpr float least_grenade_share = 0.1f;
constexpr float least_blast_share = 0.2f;
constexpr float blast_share_behind_wall = 0.5f;

int softened(int amount, float share_taken) {
    // Never less than 1, so armour alone cannot cancel a hit: 50 with a share of 0.3 becomes 35,
    // and 1 with a share of 0.9 stays 1.
    return std::max(1, rounded((1 - share_taken) * static_cast<float>(amount)));
}

brn::DefenseStat defense_at(HitZone zone) {
    if (zone == HitZone::head) return brn::DefenseStat::avoid_headshot;
    return zone == HitZone::leg ? brn::DefenseStat::lower_defense : brn::DefenseStat::upper_defense;
}

uint16_t kill_flags(const Blow& blow) {
    uint16_t flags = blow.flags;
    if (blow.zone == HitZone::head && !blow.area) flags |= KillFlags::head_shot;
    const brn::WeaponDef* weapon = brn::weapon_def(blow.weapon);
    // Without a weapon definition, the dealer's own flags and the head shot are all that can be
    // known.
    if (!weapon) return flags;
    // A blast that its dealer marked as no grenade's (a cannonball bursts with a grenade's id) earns no grenade kill.
    const bool grenade =
        blow.area && (blow.flags & KillFlags::bomb) == 0 && weapon->weapon_class == brn::WeaponClass::throwing;
    if (grenade) {
        flags |= KillFlags::grenade;
    } else if (weapon->weapon_class == brn::WeaponClass::melee) {
        flags |= KillFlags::knife;
    }
    return flags;
}

// His waist, head or feet will do.
bool exposed_to_burst(const MatchState& match, const Soldier& soldier, const Vec3& at) {
    // Lifted 10 cm so that a grenade lying on the floor is not hidden by the floor itself.
    const Vec3 off_the_floor = at + Vec3{0, 10, 0};
    const float height = brn::stance_height(match.move, soldier.move_flags);
    const auto in_the_open = [&](float above_feet) {
        return !wall_between(match, off_the_floor, soldier.position + Vec3{0, above_feet, 0});
    };
    // For a height of 180 cm the rays end at 99, 168 and 15 cm above his feet. One clear ray is
    // enough, and crouching lowers the first two.
    return in_the_open(0.55f * height) || in_the_open(height - 12) || in_the_open(15);
}

}  // namespace

void Combat::damage(Soldier& attacker, Soldier& victim, const Blow& blow) {
    const bool by_himself = &attacker == &victim;
    // A dead victim is left alone, so one death cannot reach Kills twice, and a negative amount
    // cannot heal.
    if (!victim.alive || blow.amount < 1) return;
    if (!by_himself && match_.now - victim.spawned_at < spawn_protection_seconds) return;

    int amount = blow.amount;
    if ((blow.flags & KillFlags::fall) == 0) {
        amount = mode_damage(attacker, victim, blow);
        // Must return before the armour step, since softened would turn a blow of 0 into 1 and
        // hurt a protected soldier.
        if (amount < 1) return;
        amount = after_armour(victim, amount, blow.zone);
    }
    // Only area blows are held back here. For claimed bullets, HitCheck::deal_claims has already
    // dropped victims who are not enemies.
    if (blow.area && victim.prevent_team_kill && !match_.are_enemies(attacker, victim)) return;

    victim.health -= amount;
    // Refilled before the broadcast and the kill check, so clients receive full health and the bot
    // does not die.
    if (victim.health <= 0 && victim.bot && victim.bot->keep_alive) victim.health = victim.max_health;
    // The whole amount is credited, even the part beyond the health he had left.
    victim.damage_from[attacker.id] += static_cast<uint32_t>(amount);
    announcer_.broadcast(
        brn::proto::encode_damage({attacker.id, victim.id, amount, victim.health, blow.zone, attacker.position}));
    if (victim.health <= 0) kills_.kill(attacker, victim, blow.weapon, kill_flags(blow));
}

// Besides returning the amount, this may heal the attacker, so call it just once for a blow. The
// boosts multiply: a base of 40 with the slayer boost and a damage factor of 2 gives 120.
int Combat::mode_damage(Soldier& attacker, const Soldier& victim, const Blow& blow) {
    const double now = match_.now;
    if (&attacker != &victim && victim.protected_until > now) return 0;

    float amount = rules_.base_damage(attacker, blow);
    if (attacker.slayer_boost_until > now) amount *= slayer_boost_factor;
    if (attacker.effects.damage_boost_until > now) amount *= attacker.effects.damage_factor;

    // The heal uses the amount before armour. At 80 health of 100, a blow of 50 fills him to 100;
    // at 300 health of 200 he keeps his 300.
    if (attacker.effects.leech_until > now && &attacker != &victim && attacker.is_undead() && !victim.is_undead()) {
        // A heal, never a loss: an undead who has just risen a level is above the cap, and stays there.
        const int filled = std::min(attacker.health + rounded(amount), std::max(attacker.max_health, min_health_cap));
        attacker.health = std::max(attacker.health, filled);
    }
    return rounded(amount);
}

// Two cuts in turn: first his force's share for the upper or lower body, then a roll on the parts
// he wears. A blow of 100 with shares of 0.2 and 0.1 becomes 80, then 72. Undead get neither.
int Combat::after_armour(const Soldier& victim, int amount, HitZone zone) {
    if (victim.is_undead()) return amount;
    if (const brn::ForceDef* force = brn::force_def(victim.force)) {
        const bool upper = zone == HitZone::head || zone == HitZone::chest || zone == HitZone::arm;
        amount = softened(amount, upper ? force->upper_defense : force->lower_defense);
    }
    if (victim.parts.empty()) return amount;
    const auto luck = [&] { return match_.random_unit(); };
    return softened(amount, brn::worn_part_roll(victim.parts, victim.force, defense_at(zone), luck));
}

void Combat::explode(Soldier& thrower, const brn::WeaponDef& grenade, const Vec3& at) {
    if (grenade.damage <= 0 || grenade.blast_radius <= 0) return;
    for (Soldier& soldier : match_.living()) {
        const float away = distance(at, soldier.position);
        if (away > grenade.blast_radius || !exposed_to_burst(match_, soldier, at)) continue;
        // Falls off in a straight line to a floor of a tenth. With a radius of 400 cm, 100 cm away
        // takes 0.75 of the damage, and 380 cm away takes 0.1 instead of 0.05.
        const float share = std::max(least_grenade_share, 1 - away / std::max(grenade.blast_radius, 1.0f));
        damage(thrower, soldier, {.amount = rounded(share * grenade.damage), .weapon = grenade.id, .area = true});
    }
}

void Combat::area_damage(Soldier& source, const Blast& blast) {
    const Vec3 off_the_floor = blast.point + Vec3{0, 50, 0};
    const uint16_t flags = blast.weapon == brn::no_weapon ? KillFlags::bomb : uint16_t{0};
    // Collected first: a kill may change sides and roles while the blast is still being dealt.
    std::vector<uint32_t> targets;
    for (const Soldier& target : match_.living()) {
        if (match_.are_enemies(source, target)) targets.push_back(target.id);
    }
    // Each target is looked up afresh, because an earlier blow in this loop may have changed who
    // is there or alive. Sides are not checked again: whoever was an enemy when the blast began is
    // still hit.
    for (const uint32_t id : targets) {
        Soldier* found = match_.find_soldier(id);
        if (!found || !found->alive) continue;
        Soldier& target = *found;
        const float away = distance(blast.point, target.centre());
        if (away > blast.radius) continue;
        // With a radius of 1000 and 200 damage, a target 400 cm away takes 120, or 60 behind a
        // wall. At 900 cm the floor of 0.2 applies and he takes 40.
        float amount = std::max(1 - away / blast.radius, least_blast_share) * blast.max_damage;
        if (wall_between(match_, off_the_floor, target.centre())) amount *= blast_share_behind_wall;
        damage(source, target, {.amount = rounded(amount), .weapon = blast.weapon, .area = true, .flags = flags});
    }
}

void Combat::update_fall(Soldier& soldier) {
    const bool on_ladder = (soldier.move_flags & brn::SnapshotFlags::on_ladder) != 0;
    const bool on_ground = (soldier.move_flags & brn::SnapshotFlags::on_ground) != 0;
    const bool can_fall =
        soldier.alive && !on_ladder && !soldier.is_undead() && match_.is_playing() && !match_.just_spawned(soldier);
    const bool was_airborne = soldier.airborne;
    // Anything that rules out a fall, such as a ladder or a fresh spawn, clears this too, so the
    // height gathered so far is forgotten.
    soldier.airborne = can_fall && !on_ground;

    if (soldier.airborne) {
        // The first airborne call starts the peak afresh and later ones only raise it. Leaving a
        // ledge at 500, rising to 560 and landing at 100 counts as a drop of 460.
        soldier.peak_height = was_airborne ? std::max(soldier.peak_height, soldier.position.y) : soldier.position.y;
    } else if (was_airborne && can_fall) {
        const int32_t protection = brn::worn_part_stats(soldier.parts, soldier.force).fall_damage;
        const int32_t amount = brn::fall_damage(soldier.peak_height - soldier.position.y, protection);
        damage(soldier, soldier, {.amount = amount, .zone = HitZone::leg, .flags = KillFlags::fall});
    }
}

HitZone Combat::deflect_head_hit(const Soldier& victim, HitZone zone) {
    if (zone != HitZone::head || victim.is_undead()) return zone;
    const brn::ForceDef* force = brn::force_def(victim.force);
    // With avoid_headshot at 0.25, a draw below 0.25 moves the hit to the chest.
    return force && force->avoid_headshot > match_.random_unit() ? HitZone::chest : zone;
}

float weapon_damage(const brn::WeaponDef& weapon, float distance, HitZone zone) {
    float amount = weapon.damage;
    if (zone == HitZone::head) amount *= weapon.head;
    if (zone == HitZone::leg) amount *= weapon.leg;
    if (zone == HitZone::arm) amount *= arm_factor;
    // Also keeps the division below from a zero or negative span when falloff starts at or past
    // the range.
    if (distance <= weapon.falloff_start || weapon.falloff_start >= weapon.range) return amount;
    const float way_to_the_end =
        std::min((distance - weapon.falloff_start) / (weapon.range - weapon.falloff_start), 1.0f);
    // The factor runs from 1 at falloff_start to falloff_min at full range and stays there beyond
    // it. With a start of 1000, a range of 3000 and a minimum of 0.5, a hit at 2000 keeps 0.75.
    return ((weapon.falloff_min - 1) * way_to_the_end + 1) * amount;
}

bool wall_between(const MatchState& match, const Vec3& from, const Vec3& to) {
    return match.server_map && match.server_map->solid.raycast(from, to).blocked();
}

}  // namespace brns
