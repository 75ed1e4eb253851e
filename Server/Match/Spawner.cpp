/*
 * Bringing a soldier to life clears what belonged to his last life, drafts a spawn record from his
 * loadout, lets the mode's rules change it, and only then copies it into his state and broadcasts
 * it. The two loops differ only in whom they pick.
 */
#include "Server/Match/Spawner.h"

#include <algorithm>

#include "Server/Match/Announcer.h"
#include "Server/Match/Bots/BotPlacement.h"
#include "Server/Match/Modes/ModeRules.h"

namespace brns {
namespace {

// Walks each soldier through the spawn points; where the dead come back, chance keeps the enemy from waiting there.
uint8_t next_spawn_group(MatchState& match, Soldier& soldier) {
    constexpr size_t stride = 3;
    constexpr size_t scatter = 8;
    const size_t luck = match.mode_info.respawn ? match.random_below(scatter) : 0;
    // Seat 2 on his fifth spawn with luck 5 gets 3 * 4 + 2 + 5 = 19. The cast keeps the low 8
    // bits, so large sums wrap round.
    return static_cast<uint8_t>(stride * soldier.spawns++ + soldier.seat + luck);
}

}  // namespace

void Spawner::spawn(Soldier& soldier) {
    if (soldier.is_spectator()) return;
    soldier.alive = true;
    soldier.airborne = false;
    soldier.sprayed = false;
    soldier.respawn_at = no_respawn;
    soldier.spawned_at = match_.now;
    soldier.velocity = {};
    soldier.damage_from.clear();
    // Otherwise he could still be shown enemies he noticed before he died.
    soldier.seen.clear();

    brn::proto::SpawnRecord spawn{
        .soldier = soldier.id,
        .side = soldier.side,
        .spawn_index = next_spawn_group(match_, soldier),
        .health = full_health,
        .force = soldier.force,
        .weapons = soldier.loadout,
    };
    rules_.adjust_spawn(soldier, spawn);
    // After the rules, so that the place of death overrides any place they chose. The flag holds
    // for one spawn.
    if (soldier.respawn_here) {
        soldier.respawn_here = false;
        spawn.placed = true;
        spawn.position = soldier.position = soldier.death_position;
        spawn.yaw = soldier.death_yaw;
    }
    // A mode may have moved him to another side, or to a place of its choosing.
    spawn.side = soldier.side;
    if (spawn.placed) soldier.position = spawn.position;

    soldier.health = spawn.health;
    // A spawn with 250 health raises the maximum to 250; one with 50 leaves it at 100.
    soldier.max_health = std::max(full_health, spawn.health);
    soldier.weapons = spawn.weapons;
    if (soldier.bot) place_spawned_bot(match_, soldier, spawn);
    match_.objects_changed = true;
    announcer_.broadcast(brn::proto::encode_spawn(spawn));
}

void Spawner::spawn_for_round() {
    for (Soldier& soldier : match_.present()) {
        // `no_respawn` is negative and so passes; only a time still ahead holds a soldier back.
        // The living are spawned afresh too.
        if (soldier.loaded && soldier.respawn_at <= match_.now) spawn(soldier);
    }
}

void Spawner::spawn_those_due() {
    for (Soldier& soldier : match_.present()) {
        // Here `no_respawn` fails `awaits_respawn`, so the dead without a timer stay dead.
        if (soldier.loaded && soldier.awaits_respawn() && soldier.respawn_at <= match_.now) spawn(soldier);
    }
}

}  // namespace brns
