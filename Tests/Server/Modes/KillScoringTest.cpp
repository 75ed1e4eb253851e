// What a kill is worth in the modes that count kills, how the captains are made and fall, and the extras of Team
// Slayer.
#include <gtest/gtest.h>

#include <algorithm>

#include "Tests/Server/Modes/ModeBench.h"

namespace {

using brn::GameMode;
using brn::KillFlags;
using brn::ModeRole;
using brn::Side;
using brns::ObjectKind;
using Bench = test::ModeBench;

// Soldiers 1 and 2 on red, 3 and 4 on blue, alive in a running round.
void field(Bench& bench) {
    for (uint32_t id = 1; id <= 4; ++id) {
        bench.add(id, id <= 2 ? Side::red : Side::blue);
    }
    bench.start_round();
}

TEST(KillScoring, TheSideScoresByTheKillsFlags) {
    struct Case {
        GameMode mode;
        uint32_t killer;
        uint16_t flags;
        int red_points;
    };
    const Case table[] = {
        {GameMode::team_deathmatch, 1, 0, 2},
        {GameMode::team_deathmatch, 1, KillFlags::head_shot | KillFlags::grenade, 4},
        // A head-shot knife kill that is also the second of a run; as the third of one instead.
        {GameMode::team_deathmatch, 1, KillFlags::head_shot | KillFlags::knife | KillFlags::double_kill, 5},
        {GameMode::team_deathmatch, 1, KillFlags::head_shot | KillFlags::knife | KillFlags::multi_kill, 6},
        {GameMode::team_deathmatch, 1, KillFlags::streak, 4},
        {GameMode::team_deathmatch, 1, KillFlags::team_kill | KillFlags::head_shot, 0},
        {GameMode::team_deathmatch, 3, KillFlags::suicide, 0},  // by his own hand
        {GameMode::sniper, 1, KillFlags::head_shot | KillFlags::multi_kill, 1},
        {GameMode::team_slayer, 1, KillFlags::head_shot, 3},
    };
    for (const Case& row : table) {
        SCOPED_TRACE(testing::Message() << brn::mode_info(row.mode).name << ", flags " << row.flags);
        Bench bench(row.mode);
        field(bench);
        bench[row.killer].score = 17;
        bench.kill(row.killer, 3, row.flags);
        EXPECT_EQ(bench.match.red_score, row.red_points);
        EXPECT_EQ(bench.match.blue_score, 0);
        if (row.mode != GameMode::sniper) {
            EXPECT_EQ(bench[row.killer].mode_scores[0], bench[row.killer].score);
        }
    }
}

TEST(KillScoring, ACaptainWhoFallsEndsTheRoundForTheOtherSideAndScoresOnlyForAnotherHand) {
    for (const bool own_hand : {false, true}) {
        SCOPED_TRACE(own_hand ? "by his own hand" : "by an enemy");
        Bench bench(GameMode::capture_the_captain);
        field(bench);
        // The lowest seat of each side is the first round's captain.
        ASSERT_EQ(bench[1].role, ModeRole::captain);
        ASSERT_EQ(bench[3].role, ModeRole::captain);
        EXPECT_EQ(bench[1].max_health, 1000);
        EXPECT_EQ(bench[2].role, ModeRole::human);

        bench.kill(own_hand ? 1 : 3, 1, own_hand ? KillFlags::suicide : 0);
        EXPECT_EQ(bench[1].respawn_at, brns::no_respawn);
        EXPECT_EQ(bench.match.blue_score, 1);
        EXPECT_EQ(bench[3].mode_scores[0], own_hand ? 0 : 1);
        EXPECT_EQ(bench.host.count(brn::ModeEventType::captain_killed), 1);
    }
}

TEST(KillScoring, CaptainModeSharesTheSidesHealthAmongAThirdOfItAndSpawnsThemWithIt) {
    Bench bench(GameMode::captain);
    bench.add(1, Side::red);
    for (uint32_t id = 2; id <= 5; ++id) {
        bench.add(id, Side::blue);
    }
    bench.start_round();

    EXPECT_EQ(bench[1].role, ModeRole::captain);
    EXPECT_EQ(bench[1].max_health, 500);
    EXPECT_EQ(bench[1].health, 500);
    int captains = 0;
    int pool = 0;
    for (uint32_t id = 2; id <= 5; ++id) {
        if (bench[id].role != ModeRole::captain) continue;
        ++captains;
        pool += bench[id].max_health;
        EXPECT_GE(bench[id].max_health, 300);
        EXPECT_EQ(bench[id].health, bench[id].max_health);
    }
    EXPECT_EQ(captains, 2);
    // Each share is cut off, so the two may fall short of the pool by a point.
    EXPECT_GE(pool, 1999);
    EXPECT_LE(pool, 2000);

    const uint32_t soldier = bench[2].role == ModeRole::captain ? (bench[3].role == ModeRole::captain ? 4 : 3) : 2;
    bench.kill(1, soldier);
    EXPECT_DOUBLE_EQ(bench[soldier].respawn_at, bench.match.now + 5);
    bench.kill(2, 1);
    EXPECT_EQ(bench[1].respawn_at, brns::no_respawn);
    EXPECT_EQ(bench[2].mode_scores[0], 1);

    for (const auto& [max_health, health] : {std::pair{70000, 65535}, {0, 1}, {1200, 1200}}) {
        bench[1].max_health = max_health;
        brn::proto::SpawnRecord spawn{.health = brns::full_health};
        bench.rules->adjust_spawn(bench[1], spawn);
        EXPECT_EQ(spawn.health, health) << max_health;
    }
}

TEST(TeamSlayer, RevengeAndTheComebackBoostPayBonusesAndTagsAreKeptToTwelve) {
    Bench bench(GameMode::team_slayer);
    field(bench);
    bench[1].slayer_boost_until = bench.match.now + 10;
    bench[1].deaths_in_row = 2;
    // The kill is flagged as one of a boosted soldier while his boost runs.
    bench.kill(1, 3, KillFlags::revenge | KillFlags::rage);
    // Two for the kill, one for revenge and two for the boost.
    EXPECT_EQ(bench.match.red_score, 5);
    EXPECT_EQ(bench[1].score, 3);
    EXPECT_EQ(bench[1].deaths_in_row, 0);
    EXPECT_EQ(bench[3].deaths_in_row, 1);
    EXPECT_EQ(bench[1].opponents[3].kills, 1);
    EXPECT_EQ(bench[3].opponents[1].deaths, 1);

    // Twelve more kills, each at its own place: the oldest tag gives way to the thirteenth.
    for (int kill = 1; kill <= 12; ++kill) {
        bench[4].position = {static_cast<float>(100 * kill), 0, 0};
        bench.kill(2, 4);
    }
    std::vector<eng::Vec3> tags;
    for (const brns::MatchObject& tag : bench.match.objects_of(ObjectKind::tag)) {
        tags.push_back(tag.position);
    }
    ASSERT_EQ(tags.size(), 12U);
    EXPECT_EQ(tags.front(), (eng::Vec3{100, 0, 0}));
    EXPECT_EQ(bench[4].deaths_in_row, 12);
}

TEST(TeamSlayer, EverySpawnIsProtectedAndTheThirdDeathInARowBringsTheBoost) {
    for (const int deaths : {2, 3}) {
        SCOPED_TRACE(deaths);
        Bench bench(GameMode::team_slayer);
        field(bench);
        bench[3].deaths_in_row = deaths;
        brn::proto::SpawnRecord spawn{.health = brns::full_health};
        bench.rules->adjust_spawn(bench[3], spawn);
        EXPECT_DOUBLE_EQ(bench[3].protected_until, bench.match.now + 3);
        const bool boosted = deaths == 3;
        EXPECT_EQ(bench[3].slayer_boost_until, boosted ? bench.match.now + 20 : 0);
        EXPECT_EQ(bench[3].deaths_in_row, boosted ? 0 : deaths);
        EXPECT_EQ(bench.host.count(brn::ModeEventType::slayer_boost), boosted ? 1 : 0);
    }
}

}  // namespace
