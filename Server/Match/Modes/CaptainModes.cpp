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

constexpr float pooled_health_per_soldier = 500;
constexpr int least_captain_health = 300;
constexpr double private_respawn_seconds = 5;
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

    bool has_fallen() const { return max_health > 0 && health == 0; }
    float share() const { return max_health > 0 ? static_cast<float>(health) / static_cast<float>(max_health) : 0; }
};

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

void Captains::adjust_spawn(Soldier& soldier, brn::proto::Spawn& spawn) {
    if (is_captain(soldier)) spawn.health = soldier.max_health;
}

void CaptureTheCaptain::reset_mode_round() {
    // Each team keeps its own turn when the teams change ends.
    if (swapped_ != match.sides_swapped) std::swap(captain_turn_[0], captain_turn_[1]);
    swapped_ = match.sides_swapped;
    for (const Side side : {Side::red, Side::blue}) {
        const std::vector<Soldier*> soldiers = side_by_seat(match, side);
        if (soldiers.empty()) continue;
        promote(*soldiers[captain_turn_[static_cast<size_t>(side)]++ % soldiers.size()], lone_captain_health);
    }
}

void CaptureTheCaptain::round_time_up() {
    rounds.end_round(Side::none, RoundEndReason::time_up);
}

void CaptureTheCaptain::on_mode_kill(const Death& death) {
    Captains::on_mode_kill(death);
    if (is_captain(death.victim)) rounds.end_round(other_side(death.victim.side), RoundEndReason::mission_done);
}

void CaptainMode::reset_mode_round() {
    draw_captains(Side::red);
    draw_captains(Side::blue);
}

// The captains share a pool of health, unevenly.
void CaptainMode::draw_captains(Side side) {
    std::vector<Soldier*> soldiers = side_by_seat(match, side);
    std::ranges::shuffle(soldiers, match.rng);

    std::vector<float> weights((soldiers.size() + 2) / 3);
    float total = 0;
    for (float& weight : weights) {
        weight = 1 + static_cast<float>(match.random_below(1000)) / 1000;
        total += weight;
    }
    const float pool = static_cast<float>(soldiers.size()) * pooled_health_per_soldier;
    for (size_t place = 0; place < weights.size(); ++place) {
        promote(*soldiers[place], std::max(least_captain_health, static_cast<int>(pool * (weights[place] / total))));
    }
}

void CaptainMode::check_round_end() {
    for (const Side side : {Side::red, Side::blue}) {
        if (command_of(match, side).has_fallen())
            return rounds.end_round(other_side(side), RoundEndReason::mission_done);
    }
}

void CaptainMode::round_time_up() {
    const float red_lead = command_of(match, Side::red).share() - command_of(match, Side::blue).share();
    const Side leader = red_lead > 0 ? Side::red : Side::blue;
    rounds.end_round(std::abs(red_lead) > even_share ? leader : Side::none, RoundEndReason::time_up);
}

void CaptainMode::on_mode_kill(const Death& death) {
    death.victim.respawn_at = match.now + private_respawn_seconds;
    Captains::on_mode_kill(death);
}

bool CaptainMode::is_revealed(const Soldier&, const Soldier& target) const {
    return is_captain(target);
}

}  // namespace brns
