// The small sums behind the modes: how captains share their side's health, and how strongholds are told apart by name.
#include <gtest/gtest.h>

#include "Server/Match/Modes/CaptainModes.h"
#include "Server/Match/Modes/PirateMode.h"

namespace {

TEST(CaptainHealth, TheSideSharesFiveHundredASoldierByWeightCutOffNeverBelowThreeHundred) {
    struct Case {
        size_t side;
        uint32_t weight, total;  // in thousandths
        int health;
    };
    const Case table[] = {
        {1, 1000, 1000, 500},  // one soldier: the lone captain has the whole pool, whatever his weight
        {1, 1999, 1999, 500},
        {4, 1500, 2500, 1200},  // four soldiers, two captains, 2000 points between them
        {4, 1000, 2500, 800},
        {4, 1800, 3000, 1200},  // exactly a whole number, which a float division lands just below
        {4, 1001, 2999, 667},   // 667.55 is cut off, not rounded
        {4, 1998, 2999, 1332},
        {1, 1000, 5000, 300},  // a small share is raised to the least
        {0, 1000, 1000, 300},
    };
    for (const Case& c : table) {
        EXPECT_EQ(brns::captain_health(c.side, c.weight, c.total), c.health)
            << c.side << " soldiers, " << c.weight << " of " << c.total;
    }
}

TEST(PiratePointRank, RedEndFirstThenTheMiddleThenBlueAsTheNamesAreWritten) {
    const std::pair<const char*, int> table[] = {
        {"red islet", 0}, {"blue_red", 0}, {"shredder", 0}, {"blue islet", 2},
        {"deck", 1},      {"", 1},         {"RedTower", 1}, {"BLUE", 1},
    };
    for (const auto& [name, rank] : table) {
        EXPECT_EQ(brns::pirate_point_rank(name), rank) << name;
    }
}

}  // namespace
