// The account service's report of a match that bots and players fought out to its end.
#include <gtest/gtest.h>

#include <fstream>

#include "Engine/Core/Encoding.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Hash.h"
#include "Server/Match/Report.h"
#include "Tests/Server/Modes/ModeBench.h"

namespace {

using brn::GameMode;
using brn::Side;
using eng::json::Value;

// Finds an entry by account, so that callers need not know the order of the list. The result is
// null when the account is not reported, and otherwise points into the body, which must therefore
// outlive it.
const Value* player_entry(const Value& body, uint64_t account) {
    for (const Value& entry : body.get("players").items) {
        if (entry.get("account").as_uint64() == account) return &entry;
    }
    return nullptr;
}

TEST(MatchReport, HoldsTheFiguresOfTheMatch) {
    // Soldiers 1 to 4 take their sides in the order of this list and have the accounts 1001 to
    // 1004, so 3 is the spectator and 4 the second red.
    test::MatchRun run({.mode = GameMode::team_deathmatch,
                        .map = "crossroad",
                        .bots = 6,
                        .minutes = 1,
                        .goal = 250,
                        .players = {Side::red, Side::blue, Side::spectator, Side::red},
                        .recorded = true});
    // Both players have clans, yet clan_battle must be null at the end: membership alone does not
    // make a match a clan battle.
    run.host.clans = {{1001, 77}, {1002, 88}};
    // Soldier 4 leaves only when round 1 is running and he is alive, so he quits a match that he
    // has really taken part in.
    ASSERT_TRUE(run.run_until([&] { return run.state().round == 1 && run.soldier(4).alive; }, 3));
    run.match->leave(4, true);
    ASSERT_TRUE(run.run_until_over(120));
    ASSERT_EQ(run.host.reports.size(), 1U);
    const brns::MatchReport& report = run.host.reports[0];
    const Value& body = report.body;
    const brns::MatchState& state = run.state();

    // The id holds the Unix second of the start above its low 20 bits, and the match number, here
    // 5, within them.
    EXPECT_EQ(report.id, (uint64_t{1'800'000'000} << 20) | 5);
    EXPECT_EQ(body.get("match_id").as_uint64(), report.id);
    EXPECT_EQ(body.get("mode").as_int64(), 1);
    EXPECT_EQ(body.get("map").as_string(), "crossroad");
    // A minute of play, cut off at the tick that saw the time run out.
    EXPECT_EQ(body.get("seconds").as_int64(), 60);
    EXPECT_EQ(body.get("minutes").as_int64(), 1);
    EXPECT_EQ(body.get("rounds").as_int64(), 1);
    EXPECT_TRUE(body.get("teams").as_bool());
    EXPECT_EQ(body.get("bots").as_int64(), 6);
    // The fight's result is not fixed, so the expected winner comes from the final scores: 0 for
    // red, 1 for blue, 2 for a draw. The first two equal the numeric values of the sides, which
    // the check of "won" below relies on; after a draw nobody matches 2.
    const int winner = state.red_score > state.blue_score ? 0 : state.blue_score > state.red_score ? 1 : 2;
    EXPECT_EQ(body.get("winner").as_int64(), winner);

    // The report names the recording by the SHA-256 of its bytes in hex, so the file is read back
    // only after the match is over and before it is removed.
    const std::optional<eng::Bytes> recording = eng::read_file(run.recording_path);
    ASSERT_TRUE(recording);
    EXPECT_EQ(body.get("recording").as_string(), eng::to_hex(eng::sha256(*recording)));
    // With an error code, a failed removal does not throw and so cannot fail the test.
    std::error_code ignored;
    std::filesystem::remove(run.recording_path, ignored);

    // The two who played it out, then the one who forfeited; neither the spectator nor a bot.
    ASSERT_EQ(body.get("players").items.size(), 3U);
    EXPECT_EQ(body.get("players").items[2].get("account").as_uint64(), 1004U);
    EXPECT_TRUE(body.get("players").items[2].get("forfeit").as_bool());
    EXPECT_FALSE(player_entry(body, 1003));
    for (const uint32_t id : {1U, 2U}) {
        const brns::Soldier& soldier = run.soldier(id);
        const Value* entry = player_entry(body, soldier.account);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->get("team").as_int64(), static_cast<int>(soldier.side));
        EXPECT_EQ(entry->get("won").as_bool(), static_cast<int>(soldier.side) == winner);
        // Kills of bots are reported apart from kills of players and capped at the soldier's
        // total, so the two figures always add up to that total. Deaths are split in the same way.
        const int bot_kills = std::min(soldier.bot_kills, soldier.kills);
        EXPECT_EQ(entry->get("kills").as_int64() + entry->get("bot_kills").as_int64(), soldier.kills);
        EXPECT_EQ(entry->get("bot_kills").as_int64(), bot_kills);
        EXPECT_EQ(entry->get("deaths").as_int64() + entry->get("bot_deaths").as_int64(), soldier.deaths);
        EXPECT_LE(entry->get("headshots").as_int64(), entry->get("kills").as_int64());
        // These lists keep their full length whatever the mode: horror_used has its 7 entries even
        // in a team deathmatch.
        EXPECT_EQ(entry->get("class_kills").items.size(), 8U);
        EXPECT_EQ(entry->get("horror_used").items.size(), 7U);
        // Beside the body, the report keeps a map from each account to the soldier's id in the
        // match.
        EXPECT_EQ(report.players.at(soldier.account), id);
    }
    EXPECT_TRUE(body.get("clan_battle").is_null());
}

TEST(MatchReport, AHorrorMatchReportsBothItsRoundsAndNoSpectator) {
    test::MatchRun run({.mode = GameMode::horror, .map = "nervegashorror", .bots = 7, .minutes = 1, .goal = 2});
    ASSERT_TRUE(run.run_until_over(400));
    ASSERT_EQ(run.host.reports.size(), 1U);
    EXPECT_EQ(run.host.reports[0].body.get("rounds").as_int64(), 2);
    // Nobody but the spectator is a player, and he is left out.
    EXPECT_TRUE(run.host.reports[0].body.get("players").items.empty());
}

// A finished match's state written by hand, so that each figure of the report can be set where it matters.
struct Finished {
    // The clock stands 90 seconds after the start, in round 1. Tests overwrite only the fields
    // they are about.
    explicit Finished(GameMode mode, uint32_t match_number = 5) : match(test::bench_setup(mode, "crossroad")) {
        match.match_id = match_number;
        match.started_unix = 1'700'000'000;
        match.began_at = 1000;
        match.now = 1090;
        match.round = 1;
    }
    brns::Soldier& add(uint32_t id, Side side) {
        brns::Soldier& soldier = match.soldiers[id];
        soldier.id = id;
        // Accounts follow from ids, so soldier 2 is looked up as 9002.
        soldier.account = 9000 + id;
        soldier.side = side;
        soldier.loaded = true;
        return soldier;
    }
    // The report is made afresh from the current state on each call, so a test may change the
    // match and ask again.
    Value report() { return brns::make_report(match, host).body; }

    test::TestHost host;
    brns::MatchState match;
};

TEST(MatchReport, FiguresAreCutAndClampedAsTheAccountServiceReadsThem) {
    struct Case {
        double seconds;
        int minutes;
        int whole_seconds;
    };
    // Minutes are rounded to the nearest and seconds are cut, both with a floor of 1. So 90
    // seconds are 1.5 minutes and give 2, while 89.9 give 1 minute and 89 seconds; 29 would round
    // to 0 minutes and 0.2 would be cut to 0 seconds, and both become 1.
    for (const Case& row : {Case{29, 1, 29}, {90, 2, 90}, {89.9, 1, 89}, {0.2, 1, 1}}) {
        Finished finished(GameMode::team_deathmatch);
        finished.match.now = finished.match.began_at + row.seconds;
        const Value body = finished.report();
        EXPECT_EQ(body.get("minutes").as_int64(), row.minutes) << row.seconds;
        EXPECT_EQ(body.get("seconds").as_int64(), row.whole_seconds) << row.seconds;
    }

    // Only the low 20 bits of the server's match number count.
    Finished numbered(GameMode::team_deathmatch, (1U << 20) + 5);
    // Match number 2^20 + 5 is reduced to 5. Its upper bit would otherwise spill into the time and
    // give the id of a match begun a second later.
    EXPECT_EQ(numbered.report().get("match_id").as_uint64(), (uint64_t{1'700'000'000} << 20) + 5);

    struct Kills {
        uint16_t kills, bot_kills, head_shots;
        int reported_kills, reported_bot_kills, headshots;
    };
    // In the first row 4 kills with 1 bot leave 3 of players, and all 3 head shots fit. In the
    // last, 5 bot kills are capped at the 2 kills in total, which leaves 0 of players and so cuts
    // the head shots from 2 to 0.
    for (const Kills& row : {Kills{4, 1, 3, 3, 1, 3}, {4, 1, 2, 3, 1, 2}, {2, 5, 2, 0, 2, 0}}) {
        Finished finished(GameMode::team_deathmatch);
        brns::Soldier& soldier = finished.add(1, Side::red);
        soldier.kills = row.kills;
        soldier.bot_kills = row.bot_kills;
        soldier.head_shots = row.head_shots;
        const Value body = finished.report();
        const Value* entry = player_entry(body, soldier.account);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->get("kills").as_int64(), row.reported_kills);
        EXPECT_EQ(entry->get("bot_kills").as_int64(), row.reported_bot_kills);
        EXPECT_EQ(entry->get("headshots").as_int64(), row.headshots);
    }
}

TEST(MatchReport, WhoWonIsTheSideTheBestOrInTheHorrorModesHalfTheRounds) {
    struct Case {
        GameMode mode;
        int rounds;
        uint16_t rounds_won;
        Side winner;
        bool won;
    };
    // In the horror modes twice the rounds won must reach the rounds played: 2 of 5 gives 4, which
    // is too few even though the soldier's side is the winner. In the other modes only the side
    // counts, so 5 rounds won do not help a red soldier when blue wins.
    const Case table[] = {
        {GameMode::horror2, 5, 3, Side::none, true},  // 6 >= 5
        {GameMode::horror2, 5, 2, Side::red, false},
        {GameMode::horror, 0, 1, Side::none, true},  // no round counts as one
        {GameMode::team_deathmatch, 1, 0, Side::red, true},
        {GameMode::team_deathmatch, 1, 5, Side::blue, false},
    };
    for (const Case& row : table) {
        SCOPED_TRACE(testing::Message() << brn::mode_info(row.mode).name << ", " << row.rounds_won << " of "
                                        << row.rounds);
        Finished finished(row.mode);
        finished.match.round = static_cast<uint8_t>(row.rounds);
        finished.match.winner = row.winner;
        finished.add(1, Side::red).rounds_won = row.rounds_won;
        const Value body = finished.report();
        const Value* entry = player_entry(body, 9001);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->get("won").as_bool(), row.won);
    }

    // Without sides, the best soldier's account.
    Finished free_for_all(GameMode::single_battle);
    // Both have Side::none, so only winner_account can tell them apart.
    free_for_all.add(1, Side::none);
    free_for_all.add(2, Side::none);
    free_for_all.match.winner_account = 9002;
    const Value body = free_for_all.report();
    EXPECT_FALSE(player_entry(body, 9001)->get("won").as_bool());
    EXPECT_TRUE(player_entry(body, 9002)->get("won").as_bool());
}

TEST(MatchReport, AClanBattleNamesEachSidesClanByTheLastOfItsMembersStillThere) {
    Finished finished(GameMode::team_deathmatch);
    finished.match.settings.clan_battle = true;
    finished.match.red_score = 40;
    finished.match.blue_score = 35;
    finished.add(1, Side::red);
    finished.add(2, Side::red);
    // He has the highest id of red's players and a clan of his own, 13, but having left he must be
    // passed over for soldier 2 and clan 12.
    finished.add(3, Side::red).left = true;
    finished.add(4, Side::blue);
    // A bot on red's side has to raise the count of bots to 1 without displacing red's clan.
    finished.match.soldiers[brn::proto::bot_id_base | 1] = {.id = brn::proto::bot_id_base | 1, .side = Side::red};
    finished.match.soldiers[brn::proto::bot_id_base | 1].bot = std::make_shared<brns::BotBrain>();
    finished.host.clans = {{9001, 11}, {9002, 12}, {9003, 13}};

    const Value body = finished.report();
    const Value& clans = body.get("clan_battle");
    EXPECT_EQ(clans.get("red").as_uint64(), 12U);
    EXPECT_EQ(clans.get("blue").as_uint64(), 0U);  // his account is in no such clan
    EXPECT_EQ(clans.get("red_score").as_int64(), 40);
    EXPECT_EQ(clans.get("blue_score").as_int64(), 35);
    EXPECT_EQ(clans.get("bots").as_int64(), 1);

    // Nothing but the setting changes, so it alone decides whether the section is filled in.
    finished.match.settings.clan_battle = false;
    EXPECT_TRUE(finished.report().get("clan_battle").is_null());
}

}  // namespace
