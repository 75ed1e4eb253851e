// Horror Mode 2's first zombies of a later round, a match that takes what is not a number from a client or a bot,
// and the orders that stand a bot in front of a player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Server/Match/Bots/BotBrain.h"
#include "Tests/Server/MatchRun/MatchRun.h"

namespace {

using brn::GameMode;
using brn::Side;

TEST(HorrorMode2, AFirstZombieOfTheNextRoundRisesAfreshNotWhereTheRoundLeftHim) {
    test::MatchRun run({.mode = GameMode::horror2, .map = "villagehorror", .bots = 11, .minutes = 1, .goal = 2});
    ASSERT_TRUE(run.run_until([&] { return run.state().round == 2; }, 200));
    const double round_began = run.now;
    int first_zombies = 0;
    for (const brns::Soldier& soldier : run.state().present()) {
        if (soldier.is_spectator()) continue;
        if (!soldier.is_undead()) {
            EXPECT_EQ(soldier.side, Side::blue) << soldier.name;
            continue;
        }
        ++first_zombies;
        EXPECT_EQ(soldier.side, Side::red);
        EXPECT_FALSE(soldier.alive) << soldier.name;
        EXPECT_GT(soldier.respawn_at, round_began) << soldier.name;
    }
    EXPECT_EQ(first_zombies, 2);  // a quarter of eleven

    // The bots among them rise a second later, as the class that they chose, with nothing but claws.
    run.run_until([] { return false; }, 1.1);
    for (const brns::Soldier& soldier : run.state().present()) {
        if (!soldier.is_undead() || !soldier.bot) continue;
        EXPECT_TRUE(soldier.alive) << soldier.name;
        EXPECT_EQ(soldier.undead_class, soldier.chosen_class) << soldier.name;
        EXPECT_EQ(soldier.weapons[brn::primary_index], brn::no_weapon) << soldier.name;
    }
}

bool all_finite(const brns::MatchState& state) {
    for (const brns::Soldier& soldier : state.present()) {
        if (!eng::is_finite(soldier.position) || !std::isfinite(soldier.yaw) || !std::isfinite(soldier.pitch))
            return false;
    }
    return true;
}

TEST(NotANumber, ClaimsAndSoldierStatesThatAreNotFiniteNeverHarmTheMatch) {
    test::MatchRun run({.mode = GameMode::team_deathmatch,
                        .map = "crossroad",
                        .bots = 8,
                        .minutes = 1,
                        .goal = 250,
                        .players = {Side::red}});
    ASSERT_TRUE(run.run_until([&] { return run.soldier(1).alive; }, 2));
    const float nan = NAN;
    const uint32_t bot = brn::proto::bot_id_base | 1;

    for (int second = 0; second < 20; ++second) {
        brn::proto::SoldierState state;
        state.position = {nan, 0, INFINITY};
        state.yaw = nan;
        state.pitch = INFINITY;
        state.flags = brn::SnapshotFlags::alive;
        run.send(1, brn::proto::encode_soldier_state(state));

        brn::proto::Shoot shot{.weapon = run.soldier(1).weapons[brn::primary_index],
                               .origin = {nan, nan, nan},
                               .direction = {0, nan, 1},
                               .end = {INFINITY, 0, 0}};
        shot.claims.push_back({.soldier = bot, .zone = brn::HitZone::head, .point = {nan, nan, nan}});
        run.send(1, brn::proto::encode_shoot(shot));

        run.run_until([] { return false; }, 1);
        ASSERT_TRUE(all_finite(run.state())) << "after " << second << " s";
    }
    EXPECT_TRUE(run.match->phase() == brns::MatchPhase::playing);
    int kills = 0;
    for (const brns::Soldier& soldier : run.state().present()) {
        kills += soldier.kills;
    }
    EXPECT_GT(kills, 0);  // the other bots fought on
}

// The orders of the hit registration test: a bot stood in front of the player crouches or runs from side to side.
TEST(BotOrders, ABotStoodAheadCrouchesOrRunsAsOrdered) {
    test::MatchRun run({.mode = GameMode::team_deathmatch,
                        .map = "killhouse",
                        .bots = 1,
                        .skill = brn::BotSkill::normal,
                        .minutes = 5,
                        .goal = 250,
                        .players = {Side::red}});
    ASSERT_TRUE(run.run_until([&] { return run.soldier(1).alive; }, 2));
    const uint32_t bot = brn::proto::bot_id_base | 1;
    // In the killhouse's long hall, looking down it.
    const eng::Vec3 spot{-330, 0, -1680};
    run.place(1, spot);
    run.keep_at(1, spot, false);
    constexpr uint8_t keep_alive = 0x80;
    constexpr uint8_t crouching = 1;
    constexpr uint8_t running = 2;

    run.match->place_bots_ahead(1, 420);
    run.match->set_bot_mode(crouching | keep_alive);
    run.run(1.5);
    EXPECT_TRUE(run.soldier(bot).bot_move.crouched);
    EXPECT_TRUE(run.soldier(bot).move_flags & brn::SnapshotFlags::crouched);

    run.match->place_bots_ahead(1, 420);
    run.match->set_bot_mode(running | keep_alive);
    const eng::Vec3 placed = run.soldier(bot).position;
    EXPECT_NEAR(eng::length(placed - spot), 420, 5);
    float farthest = 0;
    run.run_until(
        [&] {
            farthest = std::max(farthest, eng::length(run.soldier(bot).position - placed));
            return false;
        },
        1.5);
    EXPECT_FALSE(run.soldier(bot).bot_move.crouched);
    EXPECT_GT(farthest, 100) << "he ran a second to one side";
}

}  // namespace
