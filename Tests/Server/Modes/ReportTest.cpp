// The account service's report of a match that bots and players fought out to its end.
#include <gtest/gtest.h>

#include <fstream>

#include "Engine/Core/Encoding.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Hash.h"
#include "Tests/Server/MatchRun/MatchRun.h"

namespace {

using brn::GameMode;
using brn::Side;
using eng::json::Value;

const Value* player_entry(const Value& body, uint64_t account) {
    for (const Value& entry : body.get("players").items) {
        if (entry.get("account").as_uint64() == account) return &entry;
    }
    return nullptr;
}

TEST(MatchReport, HoldsTheFiguresOfTheMatch) {
    test::MatchRun run({.mode = GameMode::team_deathmatch,
                        .map = "crossroad",
                        .bots = 6,
                        .minutes = 1,
                        .goal = 250,
                        .players = {Side::red, Side::blue, Side::spectator, Side::red},
                        .recorded = true});
    run.host.clans = {{1001, 77}, {1002, 88}};
    ASSERT_TRUE(run.run_until([&] { return run.state().round == 1 && run.soldier(4).alive; }, 3));
    run.match->leave(4, true);
    ASSERT_TRUE(run.run_until_over(120));
    ASSERT_EQ(run.host.reports.size(), 1U);
    const brns::MatchReport& report = run.host.reports[0];
    const Value& body = report.body;
    const brns::MatchState& state = run.state();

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
    const int winner = state.red_score > state.blue_score ? 0 : state.blue_score > state.red_score ? 1 : 2;
    EXPECT_EQ(body.get("winner").as_int64(), winner);

    const std::optional<eng::Bytes> recording = eng::read_file(run.recording_path);
    ASSERT_TRUE(recording);
    EXPECT_EQ(body.get("recording").as_string(), eng::to_hex(eng::sha256(*recording)));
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
        const int bot_kills = std::min(soldier.bot_kills, soldier.kills);
        EXPECT_EQ(entry->get("kills").as_int64() + entry->get("bot_kills").as_int64(), soldier.kills);
        EXPECT_EQ(entry->get("bot_kills").as_int64(), bot_kills);
        EXPECT_EQ(entry->get("deaths").as_int64() + entry->get("bot_deaths").as_int64(), soldier.deaths);
        EXPECT_LE(entry->get("headshots").as_int64(), entry->get("kills").as_int64());
        EXPECT_EQ(entry->get("class_kills").items.size(), 8U);
        EXPECT_EQ(entry->get("horror_used").items.size(), 7U);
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

}  // namespace
