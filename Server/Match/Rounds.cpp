/*
 * Runs a match round by round: starting one, scoring its end, deciding whether another is due and
 * swapping the sides between them. The state is shared through match, and the phase kept there
 * says whether a round is on. Each step changes the match first and tells the clients afterwards,
 * so that the scores they are sent are the new ones.
 */
#include "Server/Match/Rounds.h"

#include <algorithm>

#include "Server/Match/Announcer.h"
#include "Server/Match/MatchState.h"
#include "Server/Match/Modes/ModeDriver.h"
#include "Server/Match/Recorder.h"
#include "Server/Match/Spawner.h"

namespace brns {
namespace {

namespace proto = brn::proto;

constexpr double quick_win_seconds = 60;
constexpr uint16_t seven_all = 7;

}  // namespace

void Rounds::round_start() {
    ++match.round;
    match.enter(MatchPhase::playing);
    match.round_began_at = match.now;
    // At least one minute, so that a setting of 0 does not end the round as it starts.
    match.round_ends_at = match.now + std::max<int>(1, match.settings.minutes) * 60;
    match.first_blood = false;
    for (auto& [id, soldier] : match.soldiers) {
        soldier.feats = {};
    }
    mode.start_round();

    announcer.broadcast(proto::encode_round_start({match.round, match.seconds_until(match.round_ends_at)}));
    spawner.spawn_for_round();
    announcer.send_scores();
    mode.send_mode_state();
}

void Rounds::end_round(brn::Side winner, brn::RoundEndReason reason) {
    // round_won() leaves the playing phase, so a second end to the same round is ignored here.
    if (!match.is_playing()) return;
    round_won(winner, reason);
    mode.send_mode_state();
}

void Rounds::round_won(brn::Side winner, brn::RoundEndReason reason) {
    match.add_score(winner, 1);
    // After the point is added, since the bonus for seven all looks at the new score: a win that
    // turns 7:6 into 7:7 earns it.
    credit_round(winner);
    match.enter(MatchPhase::round_over);

    announcer.broadcast(proto::encode_round_end({winner, reason, match.red_score, match.blue_score}));
    announcer.send_scores();
    recorder.flush();
}

void Rounds::credit_round(brn::Side winner) {
    // Only a side that won a round of a mode played in rounds earns these.
    const bool side_won = match.mode_info.rounds && match.mode_info.team && is_team(winner);
    const bool quick = side_won && match.now - match.round_began_at <= quick_win_seconds;
    const bool level_at_seven = side_won && match.red_score == seven_all && match.blue_score == seven_all;
    for (Soldier& soldier : match.present()) {
        const bool won = is_team(winner) && soldier.side == winner;
        // Counted ahead of the takes_part() check, because has_won() decides a horror match by
        // this number.
        if (won && match.is_horror()) add_to(soldier.rounds_won);
        if (!soldier.takes_part()) continue;

        if (won && quick) announcer.send_special_points(soldier, brn::SpecialTask::quick_win);
        if (level_at_seven) announcer.send_special_points(soldier, brn::SpecialTask::seven_all);
        add_to(soldier.rounds_played);
        if (soldier.alive || soldier.role == brn::ModeRole::escaped) add_to(soldier.rounds_survived);
    }
}

bool Rounds::another_round_due() const {
    const int goal = match.settings.goal;
    // Horror plays exactly as many rounds as the goal, whatever the score. Other modes stop when a
    // side reaches it, or after 2 * goal + 1 rounds: 17 for a goal of 8.
    if (match.is_horror()) return match.round < goal;
    // The limit on rounds ends a match of endless draws.
    return std::max(match.red_score, match.blue_score) < goal && match.round < 2 * goal + 1;
}

void Rounds::start_next_round() {
    const uint8_t swap_after = brn::side_swap_round(match.mode(), match.mission(), match.settings.goal);
    // match.round is still the round just played, as round_start() is what raises it. The flag
    // allows one swap a match.
    if (!match.sides_swapped && match.round == swap_after) swap_sides();
    round_start();
}

bool Rounds::goal_reached() const {
    const int goal = match.settings.goal;
    // A goal of 0 means no limit.
    if (goal == 0) return false;
    switch (match.mode_info.family) {
        case brn::ModeFamily::points:
        case brn::ModeFamily::sniper: return std::max(match.red_score, match.blue_score) >= goal;
        case brn::ModeFamily::free_for_all:
            return std::ranges::any_of(match.present(), [&](const Soldier& soldier) { return soldier.kills >= goal; });
        default: return false;
    }
}

void Rounds::swap_sides() {
    for (auto& [id, soldier] : match.soldiers) {
        soldier.side = other_side(soldier.side);
    }
    for (auto& [account, leaver] : match.leavers) {
        leaver.side = other_side(leaver.side);
    }
    // Scores and clan names move with the players, so each team keeps its own: red leading 4:3
    // becomes blue leading 3:4. Leavers are moved above for the same reason.
    std::swap(match.red_score, match.blue_score);
    std::swap(match.settings.red_clan, match.settings.blue_clan);
    match.sides_swapped = true;
    announcer.send_mode_event({.type = brn::ModeEventType::sides_swapped});
    announcer.send_scores();
}

}  // namespace brns
