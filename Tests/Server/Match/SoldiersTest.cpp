// Soldiers coming into a match, loading, spawning, joining late and leaving.
#include <gtest/gtest.h>

#include "Common/Protocol/LobbyMessages.h"
#include "Tests/Server/MatchRun/MatchRun.h"

namespace {

namespace proto = brn::proto;
using brn::GameMode;
using brns::MatchPhase;
using proto::Msg;
using test::MatchRun;
using test::player;
using test::Side;
using test::Vec3;

// Both clients have to report loaded before play begins, and the change of phase is looked for
// after a tick, not straight after the second message. The seed checked below is the fixed one
// that MatchRun::start sets.
TEST(Soldiers, PlayBeginsWhenAllHaveLoadedAndEverySoldierSpawnsWithHisLoadout) {
    MatchRun run;
    // A password is set so that the empty one expected below shows that match_start does not pass
    // it on to the players.
    run.settings.password = "secret";
    run.start({player(1, Side::red), player(2, Side::blue)});

    for (const uint32_t id : {1u, 2u}) {
        const auto starts = run.host.received(id, Msg::match_start, proto::decode_match_start);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].soldier, id);
        EXPECT_EQ(starts[0].seed, 1234u);
        EXPECT_EQ(starts[0].settings.password, "");
        ASSERT_EQ(starts[0].soldiers.size(), 2u);
        EXPECT_EQ(starts[0].soldiers[1].side, Side::blue);
    }

    // One client still loading holds the match.
    run.send(1, proto::encode_loaded());
    run.run(5);
    EXPECT_EQ(run.match->phase(), MatchPhase::loading);
    EXPECT_EQ(run.host.member_states[1], proto::MemberState::loading);
    run.send(2, proto::encode_loaded());
    run.tick();
    ASSERT_EQ(run.match->phase(), MatchPhase::playing);
    EXPECT_EQ(run.host.plays_begun, 1);

    const auto begins = run.host.received(1, Msg::match_begins, proto::decode_match_begins);
    ASSERT_EQ(begins.size(), 1u);
    // The tick that began play is the last one run, so the state still has the count that was
    // sent. Another tick before this check would break it.
    EXPECT_EQ(begins[0].tick, run.state().tick_count);
    const auto spawns = run.host.received(1, Msg::spawn, proto::decode_spawn);
    ASSERT_EQ(spawns.size(), 2u);
    for (const proto::SpawnRecord& spawn : spawns) {
        EXPECT_EQ(spawn.health, 100);
        // player() fills the same loadout whatever the id and side, so Side::red serves for the
        // blue soldier too.
        EXPECT_EQ(spawn.weapons, player(spawn.soldier, Side::red).loadout);
        // Neither client has reported a position yet. In the late joiner's test place() comes
        // first, and there the record is placed.
        EXPECT_FALSE(spawn.placed);
        EXPECT_TRUE(run.soldier(spawn.soldier).alive);
    }
    EXPECT_EQ(spawns[1].side, Side::blue);
}

// The two runs straddle the limit: after 89.9 s the match still waits, and after 90.1 s it plays
// with the one soldier whose client is ready.
TEST(Soldiers, AClientThatNeverLoadsHoldsPlayForNinetySecondsOnly) {
    MatchRun run;
    run.start({player(1, Side::red), player(2, Side::blue)});
    run.send(1, proto::encode_loaded());
    run.run(89.9);
    EXPECT_EQ(run.match->phase(), MatchPhase::loading);
    run.run(0.2);
    ASSERT_EQ(run.match->phase(), MatchPhase::playing);
    EXPECT_TRUE(run.soldier(1).alive);
    EXPECT_FALSE(run.soldier(2).alive);  // he spawns once his client has loaded
    run.send(2, proto::encode_loaded());
    run.run(1.1);
    EXPECT_TRUE(run.soldier(2).alive);
}

TEST(Soldiers, TheLoadoutCheckReplacesWornOutAndBarredGuns) {
    const uint16_t awp = test::weapon_id("awp");
    const uint16_t ak74 = test::weapon_id("ak74");
    const brn::Loadout issued = brn::default_loadout();
    // A null notice means that the player must be told nothing. Worn out guns are swapped
    // silently, while a barred one is explained to him.
    struct Case {
        const char* name;
        uint16_t primary;
        bool primary_worn_out;
        bool secondary_worn_out;
        bool no_sniper;
        uint16_t expected_primary;
        uint16_t expected_secondary;
        const char* notice;
    };
    const uint16_t glock = test::weapon_id("glock23");
    // The first case bars sniper rifles from a player who brings none, so it shows that the bar
    // leaves other guns alone. Replacements are expected from the same slot of the default
    // loadout, and the slot that is in order keeps its gun.
    const Case cases[] = {
        {"as brought", ak74, false, false, true, ak74, glock, nullptr},
        {"worn primary", ak74, true, false, false, issued[0], glock, nullptr},
        {"worn secondary", ak74, false, true, false, ak74, issued[1], nullptr},
        {"sniper allowed", awp, false, false, false, awp, glock, nullptr},
        {"sniper barred", awp, false, false, true, issued[0], glock,
         "This room takes no sniper rifles: your AWP stays behind, and you carry the M4A1."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchRun run;
        run.settings.no_sniper = c.no_sniper;
        brns::Entrant entrant = player(1, Side::red);
        entrant.loadout[0] = c.primary;
        entrant.primary_worn_out = c.primary_worn_out;
        entrant.secondary_worn_out = c.secondary_worn_out;
        run.start({entrant, player(2, Side::blue)});

        // The check is done before match_start goes out, so the list in it already has the
        // replaced guns. at(0) throws when no such message was sent, which fails the test instead
        // of reading from an empty list.
        const auto start = run.host.received(1, Msg::match_start, proto::decode_match_start).at(0);
        EXPECT_EQ(start.soldiers[0].loadout[0], c.expected_primary);
        EXPECT_EQ(start.soldiers[0].loadout[1], c.expected_secondary);
        const auto notices = run.host.received(1, Msg::notice, proto::decode_notice);
        ASSERT_EQ(notices.size(), c.notice ? 1u : 0u);
        if (c.notice) {
            EXPECT_EQ(notices[0].text, c.notice);
        }

        // What was announced at the start must also be what the soldier carries once he has
        // spawned.
        run.load_all();
        EXPECT_EQ(run.soldier(1).weapons[0], c.expected_primary);
    }
}

TEST(Soldiers, ALateJoinerIsToldTheMatchSoFarAndSpawnsWhereTheModeRespawns) {
    struct Case {
        GameMode mode;
        bool spawns;
    };
    // The two modes differ only in the last check: in team deathmatch the joiner is alive 1.1 s
    // after loading, in team battle he is still waiting.
    for (const Case c : {Case{GameMode::team_deathmatch, true}, Case{GameMode::team_battle, false}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        MatchRun run(c.mode);
        run.settings.goal = 5;
        run.start({player(1, Side::red), player(2, Side::blue)});
        run.load_all();
        // This report gives the first soldier a known place and yaw, which the joiner's spawn
        // record must repeat.
        run.place(1, {-830, 5, 0}, 90);
        run.run(3);

        run.match->join_in_progress(player(3, Side::blue));
        EXPECT_EQ(run.host.member_states[3], proto::MemberState::loading);
        const auto start = run.host.received(3, Msg::match_start, proto::decode_match_start);
        ASSERT_EQ(start.size(), 1u);
        EXPECT_EQ(start[0].soldier, 3u);
        EXPECT_EQ(start[0].soldiers.size(), 3u);

        // Marks the end of what has been sent so far, so that the checks below count only what the
        // joiner's loading brought about.
        const size_t before = run.host.sent.size();
        run.send(3, proto::encode_loaded());
        EXPECT_EQ(run.host.member_states[3], proto::MemberState::playing);
        const auto begins = run.host.received(3, Msg::match_begins, proto::decode_match_begins, before);
        ASSERT_EQ(begins.size(), 1u);
        EXPECT_EQ(begins[0].tick, run.state().tick_count);
        const auto round = run.host.received(3, Msg::round_start, proto::decode_round_start, before);
        ASSERT_EQ(round.size(), 1u);
        // MatchRun sets ten minutes, which is 600 s, and three of them have been played: about 597
        // s are left. The tolerance covers the odd tick.
        EXPECT_NEAR(round[0].seconds_left, 600 - 3, 0.1);
        const auto spawns = run.host.received(3, Msg::spawn, proto::decode_spawn, before);
        // Two records, for the two soldiers already in play. The joiner has not spawned at this
        // point.
        ASSERT_EQ(spawns.size(), 2u);
        EXPECT_TRUE(spawns[0].placed);
        EXPECT_EQ(spawns[0].position, (Vec3{-830, 5, 0}));
        EXPECT_NEAR(spawns[0].yaw, 90, 0.01);
        EXPECT_EQ(run.host.count(3, Msg::scores, before), 1u);

        run.run(1.1);
        EXPECT_EQ(run.soldier(3).alive, c.spawns);
    }
}

TEST(Soldiers, ALateJoinerInHorrorModeComesAsAHuman) {
    struct Case {
        Side joins_as;
        Side lands_on;
    };
    // A player who asks for red is moved to blue, one who asks for blue stays there, and a
    // spectator is left a spectator. The match's own state and the list sent to the joiner must
    // agree on it.
    for (const Case c :
         {Case{Side::red, Side::blue}, Case{Side::blue, Side::blue}, Case{Side::spectator, Side::spectator}}) {
        MatchRun run(GameMode::horror);
        run.settings.goal = 3;
        run.start({player(1, Side::blue), player(2, Side::blue)}, false);
        run.load_all();
        run.match->join_in_progress(player(3, c.joins_as));
        EXPECT_EQ(run.soldier(3).side, c.lands_on) << static_cast<int>(c.joins_as);
        const auto start = run.host.received(3, Msg::match_start, proto::decode_match_start).at(0);
        EXPECT_EQ(start.soldiers.at(2).side, c.lands_on);
    }
}

TEST(Soldiers, ALeaverStaysListedAndOwesWearWhenHeForfeits) {
    MatchRun run;
    run.start({player(1, Side::red), player(2, Side::blue), player(3, Side::blue)});
    run.load_all();
    run.place(1, {-830, 5, 0}, 90);
    run.run(2.1);
    // 300 shots from the rifle, spaced as the gun allows.
    for (int shot = 0; shot < 300; ++shot) {
        // Straight up and without claims, so the shots add wear but hit nobody. At 0.1 s each they
        // take 30 s, well within the ten minutes of the match.
        run.send(1, proto::encode_shoot(run.shot_into_the_air(1, test::weapon_id("ak74"))));
        run.run(0.1);
    }
    // The second argument is what ends up as the leaver's forfeit flag: player 1 forfeits and
    // player 3 does not.
    run.match->leave(1, true);
    run.match->leave(3, false);

    EXPECT_TRUE(run.soldier(1).left);
    EXPECT_FALSE(run.soldier(1).alive);
    // Leavers are kept by account and not by soldier id. player() makes the account 5000 plus the
    // id, so player 1 is found under 5001.
    ASSERT_TRUE(run.state().leavers.contains(5001));
    const brns::Leaver& forfeit = run.state().leavers.at(5001);
    EXPECT_TRUE(forfeit.forfeit);
    EXPECT_EQ(forfeit.wear, (brns::Wear{{"A013", 5 + 2 + 1}}));  // the pistol does not wear
    // Charged once: nothing is left to be charged again.
    EXPECT_EQ(run.soldier(1).shots_by_slot, (std::array<uint32_t, brn::loadout_size>{}));
    EXPECT_FALSE(run.state().leavers.at(5003).forfeit);

    // He is gone from what the others are told, and a stranger's messages are ignored.
    const size_t before = run.host.sent.size();
    run.send(1, proto::encode_loaded());
    run.run(2.1);
    const auto scores = run.host.received(2, Msg::scores, proto::decode_scores, before);
    ASSERT_FALSE(scores.empty());
    // Players 1 and 3 have both left, so one row remains, although the state still holds the
    // soldier of player 1, marked as left.
    ASSERT_EQ(scores.back().rows.size(), 1u);
    EXPECT_EQ(scores.back().rows[0].soldier, 2u);
    EXPECT_EQ(run.host.count(1, Msg::snapshot, before), 0u);

    // The last player's leaving ends the match at once.
    run.match->leave(2, true);
    // The end is noticed by the tick that follows the leaving. The match then stays in its ending
    // phase for a while and is over by 1.1 s later.
    run.tick();
    EXPECT_EQ(run.match->phase(), MatchPhase::ending);
    run.run(1.1);
    EXPECT_EQ(run.match->phase(), MatchPhase::over);
}

// A deserted match is not closed at once: it is still loading after one second and over 0.1 s
// later. As play never began, no report is made.
TEST(Soldiers, AMatchDesertedWhileLoadingEndsWithoutAResult) {
    MatchRun run;
    run.start({player(1, Side::red), player(2, Side::blue)});
    run.match->leave(1, true);
    run.match->leave(2, true);
    run.run(1);
    EXPECT_EQ(run.match->phase(), MatchPhase::loading);
    run.run(0.1);
    EXPECT_EQ(run.match->phase(), MatchPhase::over);
    EXPECT_TRUE(run.host.reports.empty());
    EXPECT_EQ(run.host.plays_begun, 0);
}

// The last player leaves and another joins before the match's next tick, as when both are in one tick's messages: a
// match with a player in it is not deserted.
TEST(Soldiers, AMatchThatAPlayerJoinsAsTheLastLeavesGoesOn) {
    // Both phases are tried, since a match may be deserted in either. With a single entrant, his
    // leaving empties it.
    for (const bool playing : {false, true}) {
        SCOPED_TRACE(playing ? "playing" : "loading");
        MatchRun run;
        run.settings.goal = 5;
        run.start({player(1, Side::red)});
        if (playing) run.load_all();
        run.match->leave(1, true);
        run.match->join_in_progress(player(2, Side::blue));
        // Longer than the deserted match in the test above took to be over, so a match that still
        // counted as deserted would show here.
        run.run(1.1);
        EXPECT_EQ(run.match->phase(), playing ? MatchPhase::playing : MatchPhase::loading);
        // load_all() would not do: it speaks for the players given to start(), and this one joined
        // later.
        run.send(2, proto::encode_loaded());
        run.run(0.1);
        EXPECT_EQ(run.match->phase(), MatchPhase::playing);
        EXPECT_TRUE(run.host.reports.empty());
    }
}

}  // namespace
