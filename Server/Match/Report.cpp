/*
 * Decides who won a finished match and writes the outcome down twice: as the message for the
 * players and as the JSON report for the account service. settle_result() has to run first, since
 * has_won() and both writers read the winner it stores. Finishers are described from their
 * soldiers, forfeiters from what was kept in match.leavers when they left. make_report() also
 * changes the match: charging the guns' wear clears the shot counts, so a second report would show
 * less wear.
 */
#include "Server/Match/Report.h"

#include <algorithm>

#include "Server/Match/Announcer.h"
#include "Server/Match/MatchState.h"
#include "Server/Match/Roster.h"

namespace brns {
namespace {

using brn::Side;
using eng::json::Value;

// Match numbers start again with every run of a server; the time in the bits above makes the id unique.
constexpr int match_number_bits = 20;

// The first with the most kills. Spectators never win, not even when nobody killed anybody.
const Soldier* best_soldier(const MatchState& match) {
    // Only a higher count replaces the best so far: with 5, 8 and 8 kills the second soldier wins.
    // Null when nobody but spectators is present.
    const Soldier* best = nullptr;
    for (const Soldier& soldier : match.present()) {
        if (!soldier.is_spectator() && (!best || soldier.kills > best->kills)) best = &soldier;
    }
    return best;
}

// Those who get a finisher's entry and a result of their own; bots and others without an account
// do not.
bool played_to_the_end(const Soldier& soldier) {
    return !soldier.left && soldier.account != 0 && !soldier.is_spectator();
}

bool has_won(const MatchState& match, const Soldier& soldier) {
    // In horror a player wins by taking at least half of the rounds: 2 of 3 or 2 of 4 will do, 1
    // of 3 will not. Counting at least one round keeps 0 wins in 0 rounds from passing as a
    // victory.
    if (match.is_horror()) return soldier.rounds_won * 2 >= std::max<int>(1, match.round);
    // Without teams, a top soldier who has no account leaves winner_account at 0, and then none of
    // the players reported has won.
    return match.mode_info.team ? soldier.side == match.winner : soldier.account == match.winner_account;
}

Value array_of(std::span<const uint16_t> counts) {
    Value array;
    for (const uint16_t count : counts) {
        array.push_back(count);
    }
    return array;
}

Value object_of(const Wear& wear) {
    Value object;
    // Made an object up front, so that wear without a single gun is still written as one.
    object.make_object();
    for (const auto& [code, points] : wear) {
        object[code] = points;
    }
    return object;
}

// Kills of bots and deaths by them are told apart, since they pay less.
Value finisher_entry(const MatchState& match, Soldier& soldier) {
    // The bot counts can run ahead of the totals, which a kill of a soldier who then left does not take back.
    const int bot_kills = std::min(soldier.bot_kills, soldier.kills);
    const int bot_deaths = std::min(soldier.bot_deaths, soldier.deaths);
    // With 10 kills, 4 of them bots, 6 are player kills. Had the bot count run ahead to 12, it
    // would be cut to 10 and leave 0, never a negative number.
    const int player_kills = soldier.kills - bot_kills;
    Value entry;
    entry["account"] = soldier.account;
    entry["team"] = static_cast<int>(soldier.side);
    entry["won"] = has_won(match, soldier);
    entry["kills"] = player_kills;
    entry["bot_kills"] = bot_kills;
    entry["deaths"] = soldier.deaths - bot_deaths;
    entry["bot_deaths"] = bot_deaths;
    // Head shots are capped at the player kills: 9 head shots with 6 player kills are reported as
    // 6.
    entry["headshots"] = std::min<int>(player_kills, soldier.head_shots);
    entry["score"] = soldier.score;
    entry["rounds"] = soldier.rounds_played;
    entry["survived"] = soldier.rounds_survived;
    entry["missions"] = soldier.missions;
    entry["team_kills"] = soldier.team_kills;
    entry["shots"] = soldier.record.shots;
    entry["hits"] = std::min(soldier.record.shots, soldier.record.hits);
    entry["special_sp"] = soldier.special_points;
    entry["multi_kills"] = soldier.multi_kills;
    entry["class_kills"] = array_of(soldier.class_kills);
    entry["holy_bless"] = soldier.holy_bless;
    entry["force"] = soldier.force;
    // Base 0: a finisher pays only for his shots, without the extra points a forfeit costs. The
    // call also clears his shot counts, which is why the soldier is not const.
    entry["wear"] = object_of(weapon_wear(soldier, 0));
    entry["horror_used"] = array_of(soldier.horror_items_used);
    return entry;
}

// Has no kills, score or "won"; the wear was already worked out when he left, penalty included.
Value forfeit_entry(uint64_t account, const Leaver& leaver) {
    Value entry;
    entry["account"] = account;
    entry["team"] = static_cast<int>(leaver.side);
    entry["forfeit"] = true;
    entry["force"] = leaver.force;
    entry["wear"] = object_of(leaver.wear);
    entry["horror_used"] = array_of(leaver.horror_items_used);
    return entry;
}

Value player_entries(MatchState& match) {
    Value entries;
    entries.make_array();
    for (auto& [id, soldier] : match.soldiers) {
        if (played_to_the_end(soldier)) entries.push_back(finisher_entry(match, soldier));
    }
    // Leavers who did not forfeit get no entry here.
    for (const auto& [account, leaver] : match.leavers) {
        if (leaver.forfeit) entries.push_back(forfeit_entry(account, leaver));
    }
    return entries;
}

int64_t bot_count(const MatchState& match) {
    return std::ranges::count_if(std::views::values(match.soldiers),
                                 [](const Soldier& soldier) { return soldier.bot != nullptr; });
}

// The last player on the side for whom the host gives a clan id decides; 0 when there is none. The
// name fits the side even after a swap of sides, since the clan names in the settings are swapped
// along.
uint64_t clan_on(const MatchState& match, MatchHost& host, Side side, const std::string& name) {
    uint64_t clan = 0;
    for (const Soldier& soldier : match.present()) {
        if (soldier.side != side || soldier.account == 0) continue;
        if (const uint64_t his = host.clan_id(soldier.account, name)) clan = his;
    }
    return clan;
}

Value clan_battle_entry(const MatchState& match, MatchHost& host) {
    Value entry;
    entry["red"] = clan_on(match, host, Side::red, match.settings.red_clan);
    entry["blue"] = clan_on(match, host, Side::blue, match.settings.blue_clan);
    entry["red_score"] = match.red_score;
    entry["blue_score"] = match.blue_score;
    entry["bots"] = bot_count(match);
    return entry;
}

}  // namespace

void settle_result(MatchState& match) {
    match.finished = true;
    if (!match.mode_info.team) {
        // A draw between teams, and any horror match, leaves match.winner as it was.
        if (const Soldier* best = best_soldier(match)) match.winner_account = best->account;
    } else if (!match.is_horror() && match.red_score != match.blue_score) {
        match.winner = match.red_score > match.blue_score ? Side::red : Side::blue;
    }
}

brn::proto::MatchResult make_result(const MatchState& match, bool recorded) {
    const Soldier* best = match.mode_info.team ? nullptr : best_soldier(match);
    brn::proto::MatchResult result{
        .winner = match.winner,
        .top_soldier = best ? best->id : 0,
        .scores = score_rows(match),
        .recording = recorded ? match.match_id : 0,
        .no_progress = match.no_progress,
    };
    for (const auto& [id, soldier] : match.soldiers) {
        // A match that does not count tells nobody that he won or lost; the winner and scores are
        // sent all the same.
        if (match.counts() && played_to_the_end(soldier)) {
            result.results.push_back({.soldier = id, .won = has_won(match, soldier)});
        }
    }
    return result;
}

MatchReport make_report(MatchState& match, MatchHost& host) {
    constexpr uint32_t number_mask = (1U << match_number_bits) - 1;
    // The start time fills the bits above the low 20: started at 1000, match 5 gives 1000 *
    // 1048576 + 5 = 1048576005. The mask keeps a larger match number from spilling into the time.
    MatchReport report{.id = match.started_unix << match_number_bits | (match.match_id & number_mask),
                       .match = match.match_id};
    const double seconds = match.now - match.began_at;

    Value& body = report.body;
    body["match_id"] = report.id;
    body["ended"] = host.unix_seconds();
    body["mode"] = static_cast<int>(match.mode());
    body["map"] = match.settings.map;
    // Rounded to the nearest minute but at least 1: 20 seconds and 80 seconds both give 1, and 90
    // give 2.
    body["minutes"] = std::max(1L, std::lround(seconds / 60));
    body["seconds"] = std::max(1, static_cast<int>(seconds));
    body["rounds"] = std::max<int>(1, match.round);
    body["teams"] = match.mode_info.team;
    body["winner"] = static_cast<int>(match.winner);
    body["bots"] = bot_count(match);
    if (match.settings.clan_battle) body["clan_battle"] = clan_battle_entry(match, host);
    body["players"] = player_entries(match);

    // A player who came back has two soldiers; his rewards go to the one who is still here.
    for (const auto& [id, soldier] : match.soldiers) {
        if (soldier.account == 0) continue;
        // A soldier still here overwrites whatever is stored, while one who left only fills a gap,
        // so the order of the map does not matter. A player who left for good is listed too.
        if (!soldier.left || !report.players.contains(soldier.account)) report.players[soldier.account] = id;
    }
    return report;
}

}  // namespace brns
