/*
 * Starts each round with humans alone and later turns some of them into host zombies. The reset
 * sets a timer, tick_mode draws the hosts when it runs out, and hosts_chosen then opens the check
 * for a side that is wiped out. Human victims are turned by infect() and get a respawn time,
 * whereas a killed zombie keeps the bar that the base class sets.
 */
#include "Server/Match/Modes/HorrorMode.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Server/Match/Announcer.h"
#include "Server/Match/Rounds.h"
#include "Server/Match/Spawner.h"

namespace brns {
namespace {

using brn::ModeRole;
using brn::Side;

constexpr double outbreak_seconds = 20;
constexpr double retry_seconds = 5;
constexpr size_t humans_per_host = 4;
constexpr double rising_seconds = 2;

constexpr int human_health = 250;
constexpr int host_health = 1500;
constexpr int zombie_health = 200;
constexpr float zombie_claw_damage = 50;

}  // namespace

void HorrorMode::reset_mode_round(RoundReset why) {
    Horror::reset_mode_round(why);
    hosts_chosen = false;
    // Counted from the reset, so a second reset in the same round puts the outbreak off again.
    mode_timer = match.now + outbreak_seconds;
}

void HorrorMode::tick_mode(float) {
    if (hosts_chosen || match.now < mode_timer) return;
    std::vector<Soldier*> humans;
    for (Soldier& soldier : match.living()) {
        if (soldier.loaded && soldier.side == Side::blue) humans.push_back(&soldier);
    }
    // At least two are needed, so that a human is left to fight the host. With fewer, the draw is
    // tried again in 5 seconds.
    if (humans.size() < 2) {
        mode_timer = match.now + retry_seconds;
        return;
    }

    std::ranges::shuffle(humans, match.rng);
    // A quarter, rounded down but at least one: 3 humans give 1 host, 8 give 2 and 11 still give
    // 2.
    const size_t hosts = std::max<size_t>(1, humans.size() / humans_per_host);
    for (Soldier* chosen : std::span(humans).first(hosts)) {
        make_host(*chosen);
    }
    hosts_chosen = true;
    eng::log_print(eng::LogLevel::info, "Match %u: %zu host zombie(s) of %zu", match.match_id, hosts, humans.size());
}

void HorrorMode::make_host(Soldier& soldier) {
    // Before the spawn, since adjust_spawn() goes by the role for the health and the claws.
    turn_undead(soldier, ModeRole::host_zombie, brn::infected_kind(soldier.force));
    // He has not died, so his present place and direction are filled in as those of a death for
    // the respawn on the spot.
    soldier.death_position = soldier.position;
    soldier.death_yaw = soldier.yaw;
    soldier.respawn_here = true;
    spawner.spawn(soldier);
    announcer.send_mode_event({.type = brn::ModeEventType::host_zombie,
                               .soldier = soldier.id,
                               .side = Side::red,
                               .position = soldier.position});
}

void HorrorMode::check_round_end() {
    // Until the hosts are drawn there are no undead, and blue would win at once.
    if (!hosts_chosen) return;
    if (still_in_the_round(Side::blue) == 0) {
        rounds.end_round(Side::red, brn::RoundEndReason::wiped_out);
    } else if (still_in_the_round(Side::red) == 0) {
        rounds.end_round(Side::blue, brn::RoundEndReason::wiped_out);
    }
}

void HorrorMode::infect(Soldier&, Soldier& victim) {
    turn_undead(victim, ModeRole::zombie, brn::infected_kind(victim.force));
    // Writes over the no_respawn that Horror::on_mode_kill set before it called this.
    victim.respawn_here = true;
    victim.respawn_at = match.now + rising_seconds;
}

void HorrorMode::adjust_spawn(Soldier& soldier, brn::proto::SpawnRecord& spawn) {
    // Humans spawn with 250; for the undead this is replaced by 1500 for a host or 200 for a
    // zombie.
    spawn.health = human_health;
    if (!soldier.is_undead()) return;
    spawn.health = soldier.role == ModeRole::host_zombie ? host_health : zombie_health;
    arm_with_claws(spawn);
}

float HorrorMode::claw_damage(const Soldier&) const {
    return zombie_claw_damage;
}

void HorrorMode::describe(brn::proto::ModeState& state) const {
    Horror::describe(state);
    state.outbreak = hosts_chosen ? 1 : 0;
    // The time left means something only before the outbreak, so it is not filled in afterwards.
    if (!hosts_chosen) state.outbreak_in = match.seconds_until(mode_timer);
}

}  // namespace brns
