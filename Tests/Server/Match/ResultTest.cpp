// The end of a match: its result, the recording that reads back, and the report that vouches for it.
#include <gtest/gtest.h>

#include "Common/Protocol/Recording.h"
#include "Engine/Core/Encoding.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Hash.h"
#include "Tests/Server/MatchRun/MatchRun.h"
#include "Tests/Support/TempFolder.h"

namespace {

namespace proto = brn::proto;
using brn::GameMode;
using brn::HitZone;
using proto::Msg;
using test::MatchRun;
using test::player;
using test::Side;
using test::Vec3;

// Kills by the ordinary shoot message, with one hit on the target's head. The position given must
// be where the target was placed, since the point of the hit is worked out from it.
void head_shot(MatchRun& run, uint32_t shooter, uint32_t target, const Vec3& at) {
    run.send(shooter, proto::encode_shoot(run.shot_at(shooter, test::weapon_id("ak74"), target,
                                                      {test::on_body(at, HitZone::head)}, HitZone::head)));
}

// Plays one whole match with a kill in it and then follows the same recording through the places
// that speak of it: the message to the players, the file, the report and the index entry.
TEST(Result, TheRecordingReadsBackWholeAndTheReportCarriesItsHash) {
    test::TempFolder folder;
    MatchRun run;
    run.settings.minutes = 1;
    // Set so that its absence from the recorded start message below means something.
    run.settings.password = "secret";
    run.recording_path = folder / "7.replay";
    run.start({player(1, Side::red), player(2, Side::blue)}, false);
    run.host.files.finish();  // the file is made
    // The entry appears with a tick after the file is made, so the wait above must come before
    // this one.
    run.tick();
    ASSERT_EQ(run.host.recordings.size(), 1u);
    EXPECT_TRUE(run.host.recordings[0].live);
    run.load_all();
    run.place(1, {0, 5, 0});
    run.place(2, {0, 5, 1000});
    run.run(2.1);
    head_shot(run, 1, 2, {0, 5, 1000});
    // The kill has to happen here, or the recording would lack the damage and kill messages looked
    // for below.
    ASSERT_FALSE(run.soldier(2).alive);
    run.run(60);
    ASSERT_EQ(run.match->phase(), brns::MatchPhase::over);

    // The players were told the result with the recording's number.
    const auto over = run.host.received(2, Msg::match_over, proto::decode_match_over);
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0].recording, 7u);
    ASSERT_EQ(over[0].results.size(), 2u);
    EXPECT_TRUE(over[0].results[0].pending);

    const auto file = eng::read_file(run.recording_path);
    ASSERT_TRUE(file);
    brn::Recording recording;
    std::string error;
    ASSERT_TRUE(brn::read_recording(*file, recording, error)) << error;
    EXPECT_TRUE(recording.complete);
    EXPECT_EQ(recording.header.match, 7u);
    EXPECT_EQ(recording.header.started, run.host.unix_time);
    EXPECT_EQ(recording.header.server_name, "Test server");
    // The recorded start message belongs to no player: its soldier is 0, and the password has been
    // taken out, since whoever gets the file could read it.
    proto::MatchStart start;
    ASSERT_TRUE(proto::decode_match_start(recording.header.start_message, start));
    EXPECT_EQ(start.soldier, 0u);
    EXPECT_EQ(start.settings.password, "");
    EXPECT_EQ(start.soldiers.size(), 2u);

    std::map<Msg, int> kinds;
    uint32_t last_tag = 0;
    std::vector<uint32_t> snapshot_tags;
    for (const brn::RecordedMessage& record : recording.records) {
        ++kinds[proto::msg_of(record.bytes)];
        // Tags may repeat, as several messages can go out in one tick, but they never run
        // backwards.
        EXPECT_GE(record.tag, last_tag);
        last_tag = record.tag;
        if (proto::msg_of(record.bytes) == Msg::snapshot) snapshot_tags.push_back(record.tag);
    }
    for (const Msg kind : {Msg::match_begins, Msg::round_start, Msg::spawn, Msg::damage, Msg::kill, Msg::scores,
                           Msg::shot, Msg::match_over}) {
        EXPECT_GE(kinds[kind], 1) << static_cast<int>(kind);
    }
    EXPECT_EQ(kinds[Msg::match_over], 1);
    // Snapshots wait a whole 50 ms after the last one, and go on the first tick that reaches it: at sixty ticks a
    // second that is three ticks, or four when the clock's rounding leaves three a hair short. Tags are whole ms.
    const uint32_t tick_ms = 17;
    // Starts at the second snapshot, because each gap is measured to the one before it.
    for (size_t i = 1; i < snapshot_tags.size(); ++i) {
        const uint32_t gap = snapshot_tags[i] - snapshot_tags[i - 1];
        // One below 50 because tags are cut to whole milliseconds: two snapshots 50 ms apart can
        // differ by 49 in their tags.
        EXPECT_GE(gap, 49u) << i;
        // At most 68: the 50 ms wait, one more tick of 17 ms and 1 ms for rounding.
        EXPECT_LE(gap, 50 + tick_ms + 1) << i;
    }
    // Four ticks between snapshots make 15 a second and three make 20, so a minute holds between
    // 900 and 1200, with two to spare at either end.
    EXPECT_GE(kinds[Msg::snapshot], 60 * 15 - 2);  // for the minute of play
    EXPECT_LE(kinds[Msg::snapshot], 60 * 20 + 2);
    EXPECT_EQ(kinds[Msg::special_points], 0);
    EXPECT_GT(last_tag, 60'000u);

    ASSERT_EQ(run.host.reports.size(), 1u);
    const eng::json::Value& body = run.host.reports[0].body;
    // The hash covers the finished file with its end mark, so the report can only be completed
    // once the file is written to its end.
    EXPECT_EQ(body.get("recording").as_string(), eng::to_hex(eng::sha256(*file)));
    std::vector<std::string> keys;
    for (const eng::json::Member& member : body.members)
        keys.push_back(member.key);
    const std::vector<std::string> in_order{"match_id", "ended", "mode",   "map",  "minutes",   "seconds",
                                            "rounds",   "teams", "winner", "bots", "recording", "players"};
    EXPECT_EQ(keys, in_order) << "the hash, known last, stands where the report lays it out";
    EXPECT_EQ(body.get("minutes").as_int64(), 1);
    // The report leads from an account back to the soldier who played on it: account 5001 was
    // soldier 1.
    EXPECT_EQ(run.host.reports[0].players.at(5001), 1u);

    // The index is told of a recording more than once, first as live; the last entry holds how it
    // ended.
    const brns::RecordingInfo& info = run.host.recordings.back();
    EXPECT_FALSE(info.live);
    EXPECT_TRUE(info.finished);
    EXPECT_NEAR(info.bytes, file->size(), 8);  // all but the end mark
    EXPECT_EQ(info.accounts, (std::vector<uint64_t>{5001, 5002}));
}

TEST(Result, SnapshotsAndScoresWaitTheirWholeIntervalAfterALateTick) {
    MatchRun run;
    run.start({player(1, Side::red), player(2, Side::blue)}, false);
    run.load_all();
    run.run(3);
    // Runs up to a snapshot, so that the stall below begins right after one. Ten ticks of 10 ms
    // are twice the interval, enough to meet one.
    for (int i = 0; i < 10; ++i) {
        const size_t before = run.host.sent.size();
        run.tick(0.01);
        if (run.host.count(1, Msg::snapshot, before) > 0) break;
    }

    // Then a stall of 80 ms, 30 ms past the next snapshot's time, and ticks of 10 ms: the snapshot after the late one
    // comes 50 ms after it, not 50 ms after the time the late one was due. Scores likewise wait 2 s after their last.
    struct Sent {
        Msg kind;
        double at;
    };
    std::vector<Sent> sent;
    // The stall and 449 short ticks make 4.57 seconds, which leaves room for two scores even if
    // the first comes almost 2 seconds in.
    for (int i = 0; i < 450; ++i) {
        const size_t before = run.host.sent.size();
        // The late snapshot goes out 80 ms after the last one, so the next is due at 130 ms.
        // Counted from the time it was due, it would come at 100 ms, a gap of only 20.
        run.tick(i == 0 ? 0.08 : 0.01);
        for (const Msg kind : {Msg::snapshot, Msg::scores}) {
            if (run.host.count(1, kind, before) > 0) sent.push_back({kind, run.now});
        }
    }
    for (const Msg kind : {Msg::snapshot, Msg::scores}) {
        const double interval = kind == Msg::snapshot ? 0.05 : 2.0;
        std::vector<double> times;
        for (const Sent& one : sent) {
            if (one.kind == kind) times.push_back(one.at);
        }
        // With fewer than two times the loop below would compare nothing and the test would pass
        // without having checked anything.
        ASSERT_GE(times.size(), 2u);
        for (size_t i = 1; i < times.size(); ++i) {
            EXPECT_GE(times[i] - times[i - 1], interval - 1e-9) << static_cast<int>(kind) << " " << i;
            // One tick of 10 ms is the most a message may be late. The gap across the stall is not
            // among these, as the list begins with the late tick itself.
            EXPECT_LE(times[i] - times[i - 1], interval + 0.01 + 1e-9) << static_cast<int>(kind) << " " << i;
        }
    }
}

TEST(Result, MatchIdsStayUniqueAcrossRestartsOfAServerThatKeepsNoRecordings) {
    std::vector<uint64_t> ids;
    // Two servers started ten minutes apart. Both number their match 7, so the start time alone
    // has to tell the two ids apart.
    for (const uint64_t unix_time : {1'800'000'000ull, 1'800'000'600ull}) {
        MatchRun run;
        run.settings.minutes = 1;
        // Set before the start, because the match takes its starting time then.
        run.host.unix_time = unix_time;
        run.start({player(1, Side::red), player(2, Side::blue)}, false);
        EXPECT_EQ(run.state().started_unix, unix_time);
        run.load_all();
        run.run(61);
        ASSERT_EQ(run.host.reports.size(), 1u);
        const uint64_t id = run.host.reports[0].body.get("match_id").as_uint64();
        EXPECT_EQ(id, run.host.reports[0].id);
        // The id holds the start time above its lowest 20 bits and the match's number within them:
        // 1,800,000,000 times 1,048,576 plus 7 gives 1,887,436,800,000,007 for the first server.
        EXPECT_EQ(id >> 20, unix_time);
        EXPECT_EQ(id & 0xFFFFF, 7u);
        ids.push_back(id);
    }
    EXPECT_NE(ids[0], ids[1]);
}

// Without a recording the index still learns of the match when it ends, so that reports can be tied to it.
TEST(Result, AMatchThatIsNotRecordedIsStillIndexedAtItsEnd) {
    // No recording path is set, which is what makes this a match without a recording.
    MatchRun run;
    run.settings.minutes = 1;
    run.start({player(1, Side::red), player(2, Side::blue)}, false);
    EXPECT_TRUE(run.host.recordings.empty());
    run.load_all();
    run.run(70);
    ASSERT_EQ(run.match->phase(), brns::MatchPhase::over);
    ASSERT_EQ(run.host.recordings.size(), 1u);
    const brns::RecordingInfo& info = run.host.recordings[0];
    EXPECT_EQ(info.match, 7u);
    EXPECT_FALSE(info.live);
    EXPECT_TRUE(info.finished);
    EXPECT_EQ(info.winner, run.state().winner);
    EXPECT_EQ(info.started, run.host.unix_time);
    EXPECT_NEAR(info.seconds, 60, 3) << "from its start to its end";
    // The entry describes a match without a file, so it has a winner, a length and players but no
    // bytes.
    EXPECT_EQ(info.bytes, 0u);
    EXPECT_EQ(info.accounts, (std::vector<uint64_t>{5001, 5002}));
    // In the same order as the accounts above: 5001 played for red and 5002 for blue.
    EXPECT_EQ(info.teams, (std::vector<Side>{Side::red, Side::blue}));
    run.match.reset();
    EXPECT_EQ(run.host.recordings.size(), 1u);  // nothing more when it goes away
}

TEST(Result, ASingleBattleEndsAtItsGoalWithItsBestSoldier) {
    MatchRun run(GameMode::single_battle);
    run.settings.goal = 2;
    run.start({player(1, Side::none), player(2, Side::none), player(3, Side::none)}, false);
    run.load_all();
    for (const uint32_t id : {1u, 2u, 3u}) {
        // Puts them at 300, 600 and 900 cm along x; the shots below must name these same places
        // for their targets.
        run.place(id, {300.0f * static_cast<float>(id), 5, 0});
    }
    run.run(2.1);
    head_shot(run, 3, 1, {300, 5, 0});
    // The goal is looked at on a tick, after the shot has been handled. One kill of the two needed
    // leaves the match running.
    run.tick();
    EXPECT_EQ(run.match->phase(), brns::MatchPhase::playing);
    head_shot(run, 3, 2, {600, 5, 0});
    run.tick();
    ASSERT_EQ(run.match->phase(), brns::MatchPhase::ending);

    // The result goes out as the ending begins, not when the match is over.
    const auto over = run.host.received(1, Msg::match_over, proto::decode_match_over);
    ASSERT_EQ(over.size(), 1u);
    // No side can win here, so the winner is told as the top soldier instead, and his account is
    // kept in the state.
    EXPECT_EQ(over[0].winner, Side::none);
    EXPECT_EQ(over[0].top_soldier, 3u);
    ASSERT_EQ(over[0].results.size(), 3u);
    // The rows stand in the order of the entrants: the first is player 1 and the third is player
    // 3, who made both kills.
    EXPECT_FALSE(over[0].results[0].won);
    EXPECT_TRUE(over[0].results[2].won);
    EXPECT_EQ(run.state().winner_account, 5003u);
    // The ending lasts a second.
    run.run(1.1);
    EXPECT_EQ(run.match->phase(), brns::MatchPhase::over);
}

TEST(Result, AMatchOnAServerWithoutProgressSendsNoResultRowsAndNoReport) {
    MatchRun run;
    run.settings.minutes = 1;
    run.no_progress = true;
    run.start({player(1, Side::red), player(2, Side::blue)}, false);
    run.load_all();
    run.run(61);
    const auto over = run.host.received(1, Msg::match_over, proto::decode_match_over);
    ASSERT_EQ(over.size(), 1u);
    // The players still learn that the match is over, but get no rows, and the flag tells their
    // clients why.
    EXPECT_TRUE(over[0].results.empty());
    EXPECT_TRUE(over[0].no_progress);
    EXPECT_TRUE(run.host.reports.empty());
}

}  // namespace

namespace {

TEST(Result, ATeamBattleIsWonRoundByRoundAndAQuickRoundPaysItsWinners) {
    MatchRun run(GameMode::team_battle);
    run.settings.goal = 2;
    run.start({player(1, Side::red), player(2, Side::blue)}, false);
    run.load_all();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        // Placed anew each time, since a new round does not leave them where the last one ended.
        run.place(1, {0, 5, 0});
        run.place(2, {0, 5, 1000});
        run.run(2.1);
        // Marks where this round's messages begin, so that the first round's end and payments are
        // not counted again in the second.
        const size_t before = run.host.sent.size();
        head_shot(run, 1, 2, {0, 5, 1000});
        run.tick();
        // Player 2 is the whole blue side, so his death ends the round at the next tick.
        ASSERT_EQ(run.match->phase(), brns::MatchPhase::round_over);
        const auto ends = run.host.received(2, Msg::round_end, proto::decode_round_end, before);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0].winner, Side::red);
        EXPECT_EQ(ends[0].red_rounds, round);
        const auto paid = run.host.received(1, Msg::special_points, proto::decode_special_points, before);
        // The first kill of the round, and the round won within a minute.
        ASSERT_EQ(paid.size(), 2u);
        EXPECT_EQ(paid[1].kind, brn::SpecialTask::quick_win);
        EXPECT_EQ(paid[1].points, 20);
        // The points are told to the one who earned them; the loser receives no such message.
        EXPECT_EQ(run.host.count(2, Msg::special_points, before), 0u);
        // Long enough to get past the pause after a round, but not past the ending that follows
        // the second one, which the phase check below must still find.
        run.run(5.1);
    }
    EXPECT_EQ(run.match->phase(), brns::MatchPhase::ending);
    const auto over = run.host.received(1, Msg::match_over, proto::decode_match_over);
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0].winner, Side::red);
    EXPECT_EQ(run.soldier(1).rounds_played, 2);
    // He survived both rounds he played, while player 2 died in each and has none.
    EXPECT_EQ(run.soldier(1).rounds_survived, 2);
    EXPECT_EQ(run.soldier(2).rounds_survived, 0);
    EXPECT_TRUE(over[0].results[0].won);
    EXPECT_FALSE(over[0].results[1].won);
}

}  // namespace

namespace {

// Nobody acts, so each round runs out its minute without a winner. A goal of 1 gives three rounds
// and a goal of 2 gives five, after which the match ends as a draw.
TEST(Result, DrawnRoundsCountUntilTwiceTheGoalAndOneArePlayed) {
    for (const int goal : {1, 2}) {
        SCOPED_TRACE(goal);
        MatchRun run(GameMode::capture_the_captain);
        run.settings.goal = static_cast<uint8_t>(goal);
        run.settings.minutes = 1;
        run.start({player(1, Side::red), player(2, Side::blue)}, false);
        run.load_all();
        // A limit of 660 seconds, well above the five one-minute rounds and their pauses that the
        // larger goal needs.
        ASSERT_TRUE(run.run_until_over(10 * 66));

        const auto ends = run.host.received(1, Msg::round_end, proto::decode_round_end);
        ASSERT_EQ(ends.size(), static_cast<size_t>(2 * goal + 1));
        for (const proto::RoundEnd& end : ends) {
            EXPECT_EQ(end.winner, Side::none);
            EXPECT_EQ(end.reason, brn::RoundEndReason::time_up);
        }
        EXPECT_EQ(run.state().round, 2 * goal + 1);
        const auto over = run.host.received(1, Msg::match_over, proto::decode_match_over);
        ASSERT_EQ(over.size(), 1u);
        EXPECT_EQ(over[0].winner, Side::none);
    }
}

// On a map where one side attacks, the sides change over once, before the round that could decide the match.
TEST(Result, TheSidesSwapOnceWithTheirScoresAndTheirLeavers) {
    // Player 1 and player 3 begin as red, the attackers, and player 2 as blue. With a goal of 2,
    // the second round is the first that could decide the match, so the change comes before it.
    MatchRun run({.mode = GameMode::team_battle,
                  .map = "missile",
                  .bots = 0,
                  .minutes = 1,
                  .goal = 2,
                  .players = {Side::red, Side::blue, Side::red}});
    ASSERT_TRUE(run.run_until([&] { return run.match->phase() == brns::MatchPhase::playing; }, 5));
    // He leaves before the change, so that his record among the leavers has to change sides along
    // with those still playing.
    run.match->leave(3, true);
    // The defenders hold the first round until the time is up.
    ASSERT_TRUE(run.run_until([&] { return run.state().round == 2; }, 70));
    EXPECT_TRUE(run.state().sides_swapped);
    EXPECT_EQ(run.host.count(brn::ModeEventType::sides_swapped), 1);
    EXPECT_EQ(run.soldier(1).side, Side::blue);
    EXPECT_EQ(run.soldier(2).side, Side::red);
    EXPECT_EQ(run.state().leavers.at(1003).side, Side::blue);
    // Blue held the first round and then became red, so the point now stands under red. Left under
    // blue, it would have gone to the side that lost the round.
    EXPECT_EQ(run.state().red_score, 1);
    EXPECT_EQ(run.state().blue_score, 0);
    // The last scores the players received must already be the swapped ones, or they would see the
    // point on the wrong side.
    const auto scores = run.host.received(1, Msg::scores, proto::decode_scores);
    ASSERT_FALSE(scores.empty());
    EXPECT_EQ(scores.back().red_score, 1);

    // Player 1 now defends, and holds the next two rounds.
    ASSERT_TRUE(run.run_until_over(3 * 70));
    // Still one after the whole match: the third round is played without another change.
    EXPECT_EQ(run.host.count(brn::ModeEventType::sides_swapped), 1);
    EXPECT_EQ(run.state().round, 3);
    const auto over = run.host.received(1, Msg::match_over, proto::decode_match_over);
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0].winner, Side::blue);
    // Player 3 has no row, because he left before the end.
    ASSERT_EQ(over[0].results.size(), 2u);
    // Player 1 lost the first round as red and won the next two as blue, so he wins by two rounds
    // to one.
    EXPECT_TRUE(over[0].results[0].won);
    EXPECT_FALSE(over[0].results[1].won);
}

}  // namespace
