/*
 * Picks captains, gives them their health and ends the round when they fall. A round reset
 * promotes soldiers by setting their role and maximum health. adjust_spawn then carries that
 * maximum into the spawn record, so the promotion has to come before the spawn. Captains handles
 * what both modes share when a captain dies; each mode calls it from its own on_mode_kill and adds
 * its own rule for respawning or for ending the round.
 */
#include "Server/Match/Modes/CaptainModes.h"

#include <algorithm>

#include "Server/Match/Announcer.h"
#include "Server/Match/Modes/Objectives.h"
#include "Server/Match/Rounds.h"

namespace brns {
namespace {

using brn::RoundEndReason;
using brn::Side;

constexpr size_t captain_score = 0;  // among the mode scores
constexpr int lone_captain_health = 1000;

constexpr uint64_t pooled_health_per_soldier = 500;
constexpr uint32_t weight_unit = 1000;  // a weight of 1
constexpr int least_captain_health = 300;
constexpr double private_respawn_seconds = 5;
// A lead of this share or less counts as a draw when the time is up.
constexpr float even_share = 0.001f;

bool is_captain(const Soldier& soldier) {
    return soldier.role == brn::ModeRole::captain;
}

void promote(Soldier& soldier, int health) {
    soldier.role = brn::ModeRole::captain;
    soldier.max_health = health;
}

// The health of a side's captains, summed.
struct Command {
    int health = 0;
    int max_health = 0;

    // A side without captains has a maximum of 0 and so has not fallen; without that test an empty
    // side would lose at once.
    bool has_fallen() const { return max_health > 0 && health == 0; }
    float share() const { return max_health > 0 ? static_cast<float>(health) / static_cast<float>(max_health) : 0; }
};

// Walks those present and not just the living, because a dead captain must still count in the
// maximum. With captains of 1000 and 500, the first dead and the second at 250, the share is 250 /
// 1500, about 0.17.
Command command_of(const MatchState& match, Side side) {
    Command command;
    for (const Soldier& soldier : match.present()) {
        if (soldier.side != side || !is_captain(soldier)) continue;
        command.max_health += soldier.max_health;
        if (soldier.alive) command.health += soldier.health;
    }
    return command;
}

}  // namespace

// With 9 soldiers and weights of 1000, 1500 and 1500 the pool is 4500 and the total 4000, which
// gives 1125, 1687 and 1687. A total of 0 is answered first, as it cannot be divided by.
int captain_health(size_t side_count, uint32_t weight, uint32_t total_weight) {
    if (total_weight == 0) return least_captain_health;
    // In whole numbers, so that the share is cut off where it truly ends and not where a float rounds it.
    const uint64_t share = side_count * pooled_health_per_soldier * weight / total_weight;
    return static_cast<int>(std::clamp<uint64_t>(share, least_captain_health, INT32_MAX));
}

void Captains::on_mode_kill(const Death& death) {
    Soldier& victim = death.victim;
    if (!is_captain(victim)) return;
    victim.respawn_at = no_respawn;
    if (death.scores()) add_to(death.killer.mode_scores[captain_score]);
    announcer.send_mode_event({.type = brn::ModeEventType::captain_killed,
                               .soldier = victim.id,
                               .value = death.killer.id,
                               .side = victim.side,
                               .position = victim.death_position});
}

void Captains::adjust_spawn(Soldier& soldier, brn::proto::SpawnRecord& spawn) {
    // The maximum set by promote() becomes the spawn health, held between 1 and 65535.
    if (is_captain(soldier)) spawn.health = std::clamp(soldier.max_health, 1, int{UINT16_MAX});
}

void CaptureTheCaptain::reset_mode_round(RoundReset) {
    // Each team keeps its own turn when the teams change ends.
    if (swapped_ != match.sides_swapped) std::swap(captain_turn[0], captain_turn[1]);
    swapped_ = match.sides_swapped;
    for (const Side side : {Side::red, Side::blue}) {
        const std::vector<Soldier*> soldiers = side_by_seat(match, side);
        // Also keeps the remainder below from dividing by zero.
        if (soldiers.empty()) continue;
        // The counter goes up after use, and the remainder folds it onto the seats: turn 7 among 5
        // soldiers is seat 2.
        promote(*soldiers[captain_turn[static_cast<size_t>(side)]++ % soldiers.size()], lone_captain_health);
    }
}

void CaptureTheCaptain::round_time_up() {
    rounds.end_round(Side::none, RoundEndReason::time_up);
}

void CaptureTheCaptain::on_mode_kill(const Death& death) {
    Captains::on_mode_kill(death);
    // The role outlasts death, so it still tells here whether a captain fell.
    if (is_captain(death.victim)) rounds.end_round(other_side(death.victim.side), RoundEndReason::mission_done);
}

void CaptainMode::reset_mode_round(RoundReset) {
    draw_captains(Side::red);
    draw_captains(Side::blue);
}

// The captains share a pool of health, unevenly.
void CaptainMode::draw_captains(Side side) {
    std::vector<Soldier*> soldiers = side_by_seat(match, side);
    std::ranges::shuffle(soldiers, match.rng);

    // A third, rounded up: 3 soldiers give one captain, 4 give two, none give none. There are
    // never more weights than soldiers, so the loop that promotes stays within the shuffled list.
    std::vector<uint32_t> weights((soldiers.size() + 2) / 3);
    uint32_t total = 0;
    for (uint32_t& weight : weights) {
        // Every weight has to be known before the first promotion, since each share is divided by
        // the total.
        weight = weight_unit + static_cast<uint32_t>(match.random_below(weight_unit));
        total += weight;
    }
    for (size_t place = 0; place < weights.size(); ++place) {
        promote(*soldiers[place], captain_health(soldiers.size(), weights[place], total));
    }
}

void CaptainMode::check_round_end() {
    // Red is looked at first, so if the captains of both sides are dead at the same check, the
    // round goes to blue.
    for (const Side side : {Side::red, Side::blue}) {
        if (command_of(match, side).has_fallen())
            return rounds.end_round(other_side(side), RoundEndReason::mission_done);
    }
}

void CaptainMode::round_time_up() {
    // Shares are compared, not points, as the sides may hold different maximums: 500 of 1000 beats
    // 900 of 3000.
    const float red_lead = command_of(match, Side::red).share() - command_of(match, Side::blue).share();
    const Side leader = red_lead > 0 ? Side::red : Side::blue;
    rounds.end_round(std::abs(red_lead) > even_share ? leader : Side::none, RoundEndReason::time_up);
}

void CaptainMode::on_mode_kill(const Death& death) {
    // Set before the shared handler runs, which puts no_respawn over it when the victim is a
    // captain. The other order would bring captains back.
    death.victim.respawn_at = match.now + private_respawn_seconds;
    Captains::on_mode_kill(death);
}

// The viewer is not asked about, so a captain is revealed to his own side as well.
bool CaptainMode::is_revealed(const Soldier&, const Soldier& target) const {
    return is_captain(target);
}

}  // namespace brns
