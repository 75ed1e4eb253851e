// How many undead the horror modes raise at first, when they rise, and that a map which comes late keeps them.
#include <gtest/gtest.h>

#include <algorithm>

#include "Tests/Server/Modes/ModeBench.h"

namespace {

using brn::GameMode;
using brn::ModeRole;
using brn::Side;
using Bench = test::ModeBench;

int count_role(const Bench& bench, ModeRole role) {
    // The role member serves as the projection, so the soldiers are compared by role without a
    // lambda. The cast turns the range's difference type into the int that the expectations
    // compare with.
    return static_cast<int>(std::ranges::count(bench.match.present(), role, &brns::Soldier::role));
}

TEST(HorrorCounts, HostZombiesAreAQuarterOfTheHumansFromEightAndOneBelowAndNoneAlone) {
    for (const auto& [humans, hosts] : {std::pair{7, 1}, {8, 2}, {1, 0}}) {
        SCOPED_TRACE(humans);
        Bench bench(GameMode::horror);
        for (int id = 1; id <= humans; ++id) {
            // Sides alternate, so eight humans stand four to a side, and the two hosts expected
            // are a quarter of both sides together.
            bench.add(static_cast<uint32_t>(id), id % 2 == 0 ? Side::red : Side::blue);
        }
        bench.start_round();
        // The two ticks bracket the twentieth second: no host at 19.9, all of them by 20.1.
        bench.tick_mode(19.9);
        EXPECT_EQ(count_role(bench, ModeRole::host_zombie), 0);
        bench.tick_mode(0.2);
        EXPECT_EQ(count_role(bench, ModeRole::host_zombie), hosts);
        // Tried again later while there are too few, never with success.
        bench.tick_mode(6);
        EXPECT_EQ(count_role(bench, ModeRole::host_zombie), hosts);
        for (const brns::Soldier& soldier : bench.match.present()) {
            if (soldier.role != ModeRole::host_zombie) continue;
            // He rises where he stood, as the undead.
            EXPECT_TRUE(soldier.alive);
            EXPECT_EQ(soldier.side, Side::red);
            EXPECT_EQ(soldier.health, 1500);
        }
    }
}

TEST(HorrorCounts, FirstZombiesOfHorrorModeTwoAreAQuarterAndWaitTheirTime) {
    // The first number counts the players only. With the bot, 9 becomes 10 and a quarter rounds
    // down to 2, 3 becomes 4 and gives 1, while a lone player gets no bot and no zombie.
    for (const auto& [soldiers, zombies] : {std::pair{9, 2}, {3, 1}, {1, 0}}) {
        SCOPED_TRACE(soldiers);
        Bench bench(GameMode::horror2);
        for (int id = 1; id <= soldiers; ++id) {
            bench.add(static_cast<uint32_t>(id), Side::red);
        }
        // A bot among them makes it 10 or 4.
        if (soldiers > 1) bench.bot(1, Side::blue);
        bench.start_round();
        // No tick comes before this count, because the start of the round itself picks these
        // zombies.
        EXPECT_EQ(count_role(bench, ModeRole::zombie), zombies);
        for (const brns::Soldier& soldier : bench.match.present()) {
            if (soldier.role != ModeRole::zombie) {
                // The players were all added as red, so this holds only if the round moves those
                // left human to blue.
                EXPECT_EQ(soldier.side, Side::blue);
                continue;
            }
            EXPECT_FALSE(soldier.alive);
            EXPECT_EQ(soldier.side, Side::red);
            // A player gets ten seconds because he may still choose his class, with boss set in
            // case he doesn't; a bot has nothing to choose and waits one.
            const double rise = soldier.bot ? 1 : 10;
            EXPECT_DOUBLE_EQ(soldier.respawn_at, bench.match.round_began_at + rise);
            EXPECT_EQ(soldier.choosing_class, !soldier.bot);
            if (!soldier.bot) {
                EXPECT_EQ(soldier.chosen_class, brn::Undead::boss);
            }
        }
    }
}

TEST(HorrorCounts, AMapThatComesLateKeepsTheFirstZombiesWaitingToRise) {
    Bench bench(GameMode::horror2);
    for (uint32_t id = 1; id <= 8; ++id) {
        bench.add(id, Side::blue);
    }
    bench.start_round();
    // The ids are noted before the map arrives, so that the same soldiers, not merely as many, are
    // looked for afterwards.
    std::vector<uint32_t> zombies;
    for (const brns::Soldier& soldier : bench.match.present()) {
        if (soldier.role == ModeRole::zombie) zombies.push_back(soldier.id);
    }
    ASSERT_EQ(zombies.size(), 2U);

    bench.match.server_map = test::sample_map("villagehorror");
    // Three seconds are well short of the ten that a player waits, so no zombie may be alive yet.
    bench.tick_mode(3);
    EXPECT_FALSE(bench.match.objects.empty());
    for (const brns::Soldier& soldier : bench.match.present()) {
        const bool zombie = std::ranges::find(zombies, soldier.id) != zombies.end();
        EXPECT_EQ(soldier.role, zombie ? ModeRole::zombie : ModeRole::human) << soldier.id;
        EXPECT_EQ(soldier.alive, !zombie) << soldier.id;
        EXPECT_DOUBLE_EQ(soldier.respawn_at, zombie ? bench.match.round_began_at + 10 : brns::no_respawn) << soldier.id;
    }
    // The clock is set to the very moment of the rise, so a respawn time equal to now must already
    // count as due.
    bench.match.now = bench.match.round_began_at + 10;
    bench.spawner.spawn_those_due();
    for (const uint32_t id : zombies) {
        EXPECT_TRUE(bench[id].alive);
        EXPECT_TRUE(bench[id].is_undead());
    }
}

}  // namespace
