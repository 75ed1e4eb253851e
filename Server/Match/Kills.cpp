/*
 * Turns one death into everything that follows from it. Kills::kill lays the victim down first,
 * then marks a suicide, counts a team kill or books an enemy kill, and at the end sends the
 * finished flags to the players and the mode's rules. The flags grow along the way:
 * count_enemy_kill adds chain and revenge, which kill_points then turns into score. Later steps
 * lean on what earlier ones wrote, above all victim.alive, the killer's raised counters and
 * victim.feats.
 */
#include "Server/Match/Kills.h"

#include <bit>
#include <utility>

#include "Server/Match/Announcer.h"
#include "Server/Match/Bots/BotBrain.h"
#include "Server/Match/GroundWeapons.h"
#include "Server/Match/Modes/ModeRules.h"

namespace brns {
namespace {

using brn::KillFlags;
using brn::SpecialTask;

constexpr double respawn_seconds = 3;
constexpr double target_respawn_seconds = 1;
constexpr double chain_seconds = 3;
constexpr double love_shot_seconds = 3;
constexpr uint32_t assist_damage = 40;
constexpr int least_enemies_for_kill_all = 3;

// The flag for a kill that quickly follows others; 0 for one that starts a new run.
uint16_t continue_chain(Soldier& killer, double now) {
    // The gap is measured from the previous kill, not from the first of the run: kills at 10, 12
    // and 14.5 seconds give chains of 1, 2 and 3, though the whole run takes 4.5 seconds. A gap of
    // exactly 3 seconds starts anew.
    killer.kill_chain = now - killer.last_kill_at < chain_seconds ? killer.kill_chain + 1 : 1;
    killer.last_kill_at = now;
    if (killer.kill_chain == 1) return 0;
    add_to(killer.multi_kills);
    if (killer.kill_chain == 2) return KillFlags::double_kill;
    return killer.kill_chain == 3 ? KillFlags::multi_kill : KillFlags::streak;
}

}  // namespace

void Kills::kill(Soldier& killer, Soldier& victim, uint16_t weapon, uint16_t flags) {
    // Has to come before the counting, or has_killed_all_enemies would meet this victim still
    // alive and refuse.
    lay_down(victim);
    if (&killer == &victim) {
        flags |= KillFlags::suicide;
    } else {
        if (victim.role == brn::ModeRole::captain) flags |= KillFlags::captain;
        if (killer.slayer_boost_until > match_.now) flags |= KillFlags::rage;
        if (flags & KillFlags::wall_shot) add_to(killer.wall_kills);
        if (match_.are_team_mates(killer, victim)) {
            flags |= KillFlags::team_kill;
            add_to(killer.team_kills);
        } else {
            flags = count_enemy_kill(killer, victim, weapon, flags);
        }
    }

    // After a suicide the health sent is 0, since lay_down has just cleared it.
    announcer_.broadcast(brn::proto::encode_kill({killer.id, victim.id, weapon, flags, killer.health}));
    rules_.on_mode_kill({killer, victim, flags});
    match_.objects_changed = true;
    announcer_.send_scores();
}

void Kills::lay_down(Soldier& victim) {
    victim.alive = false;
    victim.health = 0;
    victim.death_position = victim.position;
    victim.death_yaw = victim.yaw;
    add_to(victim.deaths);
    if (!victim.is_undead() && !match_.is_training()) ground_weapons_.drop_at_death(victim);

    victim.respawn_at = match_.mode_info.respawn ? match_.now + respawn_seconds : no_respawn;
    // A target bot comes back after 1 second even where the line above chose no_respawn.
    if (victim.bot && victim.bot->is_target()) victim.respawn_at = match_.now + target_respawn_seconds;
}

uint16_t Kills::count_enemy_kill(Soldier& killer, Soldier& victim, uint16_t weapon, uint16_t flags) {
    add_to(killer.kills);
    if (victim.bot) add_to(killer.bot_kills);
    if (killer.bot) add_to(victim.bot_deaths);
    if (flags & KillFlags::head_shot) add_to(killer.head_shots);
    const brn::WeaponDef* used = brn::weapon_def(weapon);
    // A weapon without a definition, or with a class beyond the array, still counts as a kill but
    // under no class.
    if (used && static_cast<size_t>(used->weapon_class) < killer.class_kills.size()) {
        add_to(killer.class_kills[static_cast<size_t>(used->weapon_class)]);
    }

    flags |= continue_chain(killer, match_.now);
    if (killer.last_killed_by == victim.id) {
        flags |= KillFlags::revenge;
        // Cleared so that one death is avenged only once, however often he kills the same man
        // afterwards.
        killer.last_killed_by = 0;
    }
    victim.last_killed_by = killer.id;

    if (!match_.is_training() && !killer.is_undead()) pay_feats(killer, victim, weapon, flags);
    add_to(killer.score, kill_points(flags));
    credit_assists(killer, victim);
    return flags;
}

void Kills::pay_feats(Soldier& killer, Soldier& victim, uint16_t weapon, uint16_t flags) {
    const auto pay = [&](SpecialTask task) { announcer_.send_special_points(killer, task); };
    const brn::WeaponDef* used = brn::weapon_def(weapon);
    RoundFeats& feats = killer.feats;
    victim.feats.killed_by = killer.id;
    victim.feats.killed_at = match_.now;

    if (!std::exchange(match_.first_blood, true)) pay(SpecialTask::first_kill);
    if (++feats.round_kills == 3) pay(SpecialTask::three_kills);
    // The && chain raises this counter only for a secondary weapon. Testing for equality pays at
    // the second such kill and not again at the third.
    if (used && used->slot == brn::WeaponSlot::secondary && ++feats.round_secondary_kills == 2) {
        pay(SpecialTask::two_secondary_kills);
    }
    if ((flags & KillFlags::knife) && !std::exchange(feats.round_knife_kill, true)) pay(SpecialTask::knife_kill);
    if (killer.kills == 20) pay(SpecialTask::twenty_kills);
    // A killer may be dead already when his kill is booked. If his victim is the one noted as his
    // own killer, at most 3 seconds ago, both are paid.
    if (!killer.alive && feats.killed_by == victim.id && match_.now - feats.killed_at <= love_shot_seconds) {
        pay(SpecialTask::love_shot);
        announcer_.send_special_points(victim, SpecialTask::love_shot);
    }
    if (match_.mode_info.team && !match_.mode_info.respawn && has_killed_all_enemies(killer))
        pay(SpecialTask::kill_all);
}

bool Kills::has_killed_all_enemies(const Soldier& killer) const {
    int enemies = 0;
    for (const Soldier& other : match_.present()) {
        if (other.is_spectator() || !match_.are_enemies(killer, other)) continue;
        // One enemy alive, or last noted as killed by someone else, settles it. Even a clean sweep
        // fails below three enemies.
        if (other.alive || other.feats.killed_by != killer.id) return false;
        ++enemies;
    }
    return enemies >= least_enemies_for_kill_all;
}

// His own falls and grenades are in the list too, but nobody assists in his own death.
void Kills::credit_assists(const Soldier& killer, const Soldier& victim) {
    for (const auto& [id, amount] : victim.damage_from) {
        Soldier* helper = match_.find_soldier(id);
        // The helper may no longer be found. Damage of exactly 40 is enough, 39 is not.
        if (helper && id != killer.id && id != victim.id && amount >= assist_damage) add_to(helper->assists);
    }
}

int kill_points(uint16_t flags) {
    constexpr unsigned worth_one =
        KillFlags::head_shot | KillFlags::grenade | KillFlags::knife | KillFlags::double_kill;
    constexpr unsigned worth_two = KillFlags::multi_kill | KillFlags::streak;
    // A plain kill is worth 2, a head shot that is also a double kill 2 + 1 + 1 = 4, a grenade
    // kill in a streak 2 + 1 + 2 = 5. The other flags add nothing.
    return 2 + std::popcount(flags & worth_one) + ((flags & worth_two) != 0 ? 2 : 0);
}

}  // namespace brns
