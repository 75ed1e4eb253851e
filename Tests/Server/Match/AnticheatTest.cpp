// The reckoning when a player leaves or the match ends: what is reported, and what an honest player never is.
#include <gtest/gtest.h>

#include "Server/Match/Anticheat.h"
#include "Tests/Server/MatchRun/MatchRun.h"

namespace {

namespace proto = brn::proto;
using brn::GameMode;
using brn::HitZone;
using test::MatchRun;
using test::player;
using test::Side;
using test::Vec3;

// The match tests place soldiers by hand tick by tick, while the match counts impossible moves in
// each soldier's record. When a player leaves, his record is judged and may become a cheat report
// and a staff notice. Sudden changes of place with an honest cause, a respawn or a snatch, must
// leave the count at zero, while repeated jumps must be reported. The last test gives finished
// records straight to suspicions to fix the limits.
constexpr Vec3 red_spawn{-1255, 5, 0};
constexpr Vec3 blue_spawn{1255, 5, 0};

TEST(Anticheat, APlayerWhoRespawnsTenTimesIsNotReported) {
    MatchRun run;
    run.start({player(1, Side::red), player(2, Side::blue)}, false);
    run.load_all();
    const Vec3 shooter_at{0, 5, 500};
    Vec3 at = red_spawn;
    bool was_alive = true;
    int deaths = 0;
    // His client sends its state every tick, dead or alive; each life starts at the spawn point across the map.
    while (deaths < 10 || !run.soldier(1).alive || run.now - run.soldier(1).spawned_at < 2.5) {
        // Ends the test if the kills stop landing, as the loop would otherwise never finish.
        ASSERT_LT(run.now, 1000 + 120);
        const brns::Soldier& victim = run.soldier(1);
        // On the tick he comes back to life he moves to the other spawn, 2510 units away, so each
        // new life looks like a huge jump from where he last stood.
        if (victim.alive && !was_alive) at = at == red_spawn ? blue_spawn : red_spawn;
        // Updated only after the comparison above, which needs the value from the tick before.
        was_alive = victim.alive;
        run.place(1, at);
        run.place(2, shooter_at);
        // Fire starts 2.1 seconds into a life and stops for good at ten deaths, so that the loop
        // can see the tenth respawn through its first 2.5 seconds.
        if (victim.alive && run.now - victim.spawned_at > 2.1 && deaths < 10) {
            run.send(2, proto::encode_shoot(run.shot_at(2, test::weapon_id("ak74"), 1, {test::on_body(at)})));
            // The shot takes effect within send, so the death is counted here before the tick.
            if (!run.soldier(1).alive) ++deaths;
        }
        run.tick();
    }
    EXPECT_EQ(run.soldier(1).deaths, 10);
    EXPECT_EQ(run.soldier(1).record.impossible_moves, 0u);

    run.match->leave(1, false);
    // The shooter is judged as well: ten kills, all by shots to the body, give no reason for a
    // report.
    run.match->leave(2, false);
    EXPECT_TRUE(run.host.cheat_reports.empty());
    EXPECT_TRUE(run.host.staff_notices.empty());
}

TEST(Anticheat, ASoldierSnatchedAcrossTheFloorIsNotTakenForOneWhoJumped) {
    MatchRun run(GameMode::horror2);
    run.settings.goal = 3;
    run.start({player(1, Side::blue), player(2, Side::blue)}, false);
    run.load_all();
    // The match picks the first zombie itself, so the test has to find out which of the two it is.
    const auto first_zombie =
        std::ranges::find_if(run.players, [&](uint32_t id) { return run.soldier(id).is_undead(); });
    ASSERT_NE(first_zombie, run.players.end());
    const uint32_t zombie = *first_zombie;
    const uint32_t human = zombie == 1 ? 2 : 1;
    const Vec3 zombie_at{0, 5, 0};
    const Vec3 human_at{0, 5, 1000};
    // The class is asked for first, as the snatch below is made as a hunter.
    run.send(zombie, proto::encode_undead_class({brn::Undead::hunter}));
    run.run(0.6);
    ASSERT_TRUE(run.soldier(zombie).alive);
    ASSERT_EQ(run.soldier(zombie).undead_class, brn::Undead::hunter);
    run.place(zombie, zombie_at);
    // Thirty ticks on one spot give the human a settled position before he is dragged away.
    for (int i = 0; i < 30; ++i) {
        run.place(human, human_at);
        run.tick();
    }

    run.send(zombie, proto::encode_undead_skill({brn::Skill::snatch, normalize(human_at - zombie_at)}));
    const Vec3 snatched_to = run.soldier(human).position;
    // He stood 1000 units off and is now within 200, so he was moved at least 800 at once.
    ASSERT_LT(distance(snatched_to, zombie_at), 200.0f);
    // His client's last state from before the snatch is still on its way; then he stands where he was dragged.
    run.place(human, human_at);
    run.tick();
    for (int i = 0; i < 30; ++i) {
        run.place(human, snatched_to);
        run.tick();
    }
    // The late state takes him back over that distance and the next one returns him, and neither
    // may count against him.
    EXPECT_EQ(run.soldier(human).record.impossible_moves, 0u);
}

TEST(Anticheat, APlayerWhoKeepsJumpingAcrossTheMapIsReportedOutsideTraining) {
    // Both modes get the same moves, so only the mode can explain the different outcome.
    for (const GameMode mode : {GameMode::team_deathmatch, GameMode::training}) {
        SCOPED_TRACE(static_cast<int>(mode));
        MatchRun run(mode);
        run.start({player(1, Side::red), player(2, Side::blue)}, false);
        run.load_all();
        run.run(1.5);
        for (int jump = 0; jump < 12; ++jump) {
            run.place(1, jump % 2 == 0 ? red_spawn : blue_spawn);
            run.run(0.5);
        }
        // Twelve placements make eleven jumps between the spawns, as the first one is not counted.
        // Training counts them too and only leaves out the report.
        EXPECT_EQ(run.soldier(1).record.impossible_moves, 11u);

        run.match->leave(1, false);
        if (mode == GameMode::training) {
            EXPECT_TRUE(run.host.cheat_reports.empty());
            continue;
        }
        ASSERT_EQ(run.host.cheat_reports.size(), 1u);
        EXPECT_EQ(run.host.cheat_reports[0].peer, 1u);
        EXPECT_EQ(run.host.cheat_reports[0].note, "Automatic: moved further than possible 11 times");
        EXPECT_EQ(run.host.cheat_reports[0].match, 7u);
        ASSERT_EQ(run.host.staff_notices.size(), 1u);
        EXPECT_EQ(run.host.staff_notices[0],
                  "Automatic report: player1 (moved further than possible 11 times). F9 to review.");
        // Once is enough.
        run.match->leave(2, false);
        // The second player's leaving judges him alone and does not report the first one again.
        EXPECT_EQ(run.host.cheat_reports.size(), 1u);
    }
}

TEST(Anticheat, ReasonsAreGivenFromTheLimitsOn) {
    struct Case {
        const char* name;
        uint16_t kills;
        uint16_t head_shots;
        brns::ShotRecord record;
        const char* reasons;
    };
    // Most limits are tried from both sides. Nine head shots in 9 kills are too few kills to
    // judge, 9 of 10 is reported and 7 of 10 is not. For shots that hit, 50 of 60 (83%) passes and
    // 51 of 60 (85%) does not. Refused hits need enough checks as well as a high share: 7 of 20 is
    // 35% and still passes, while 12 of 100 is reported.
    const Case cases[] = {
        {"nine head shots in nine kills", 9, 9, {}, ""},
        {"nine head shots in ten kills", 10, 9, {}, "9 of 10 kills were head shots"},
        {"seven in ten", 10, 7, {}, ""},
        // A shotgun's eight pellets a shot count as one hit.
        {"an honest shotgun", 0, 0, {.shots = 60, .hits = 400, .shots_that_hit = 50}, ""},
        {"a shotgun that never misses", 0, 0, {.shots = 60, .hits = 480, .shots_that_hit = 51}, "hit 51 of 60 shots"},
        {"too few shots to judge", 0, 0, {.shots = 59, .shots_that_hit = 59}, ""},
        {"two swings", 0, 0, {.swing_head_shots = 2}, ""},
        {"three swings", 0, 0, {.swing_head_shots = 3}, "3 head shots a moment after a 30-degree swing"},
        {"five jumps", 0, 0, {.impossible_moves = 5}, ""},
        {"four hits out of sight", 0, 0, {.walled_hits = 4}, "4 hits on soldiers out of sight"},
        {"8 of 100 refused", 0, 0, {.hits_checked = 100, .hits_refused = 8}, ""},
        {"12 of 100 refused",
         0,
         0,
         {.hits_checked = 100, .hits_refused = 12},
         "12 of 100 hits reported where the soldier was not"},
        {"7 of 20 refused", 0, 0, {.hits_checked = 20, .hits_refused = 7}, ""},
        {"two at once", 12, 12, {.walled_hits = 9}, "12 of 12 kills were head shots; 9 hits on soldiers out of sight"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        brns::Soldier soldier;
        soldier.kills = c.kills;
        soldier.head_shots = c.head_shots;
        soldier.record = c.record;
        // An empty text means there is nothing to report; several reasons are joined with a
        // semicolon, as in the last case.
        EXPECT_EQ(brns::suspicions(soldier, {}), c.reasons);
    }
}

}  // namespace
