// The rules of the horror modes that change a soldier's life: his account's items, the undead's bite and level, and
// the boxes of Horror Mode 2.
#include <gtest/gtest.h>

#include "Server/Maps/ServerMap.h"
#include "Tests/Server/Modes/ModeBench.h"

namespace {

using brn::HorrorItemType;
using brn::ModeEventType;
using brn::ModeRole;
using brn::Side;

// Soldier 1 is an undead of a thousand health at level 1; soldiers 2 and 3 are humans at full health. All of them are
// long past the protection of their spawn.
struct HorrorBench : test::ModeBench {
    HorrorBench() : ModeBench(brn::GameMode::horror2) {
        for (const uint32_t id : {1U, 2U, 3U}) {
            brns::Soldier& soldier = add(id, Side::blue, {0, 0, 0});
            soldier.alive = true;
            soldier.health = 100;
            soldier.role = ModeRole::human;
        }
        brns::Soldier& undead = match.soldiers.at(1);
        undead.role = ModeRole::zombie;
        undead.side = Side::red;
        undead.undead_class = brn::Undead::boss;
        undead.undead_level = 1;
        undead.max_health = 1000;
        undead.health = 1000;
    }

    uint16_t& items(uint32_t id, HorrorItemType item) { return host.horror_items[{id, item}]; }
    void use(uint32_t id, HorrorItemType item) { rules->use_horror_item(match.soldiers.at(id), item); }
    // The rules' own tick, with no round around it.
    void tick_rules(double seconds) {
        match.now += seconds;
        rules->tick_mode(static_cast<float>(seconds));
    }
};

TEST(HorrorRules, ARescueKitHealsUpToItsCapAndIsKeptWhenItWouldDoNoGood) {
    struct Case {
        int health, max_health;
        bool undead;
        int health_after;
        uint16_t kits_left;
    };
    for (const Case& c : {Case{50, 100, false, 100, 0},   // a hundred more, up to his maximum
                          Case{100, 100, false, 100, 1},  // at full health: refused
                          Case{60, 80, false, 100, 0},    // a maximum below 100 is raised to 100
                          Case{100, 80, false, 100, 1}, Case{50, 1000, true, 50, 1}}) {  // the kit is for humans
        SCOPED_TRACE(testing::Message() << c.health << " of " << c.max_health << (c.undead ? ", undead" : ""));
        HorrorBench bench;
        const uint32_t id = c.undead ? 1 : 2;
        brns::Soldier& soldier = bench[id];
        soldier.health = c.health;
        soldier.max_health = c.max_health;
        bench.items(id, HorrorItemType::rescue_kit) = 1;
        bench.use(id, HorrorItemType::rescue_kit);
        EXPECT_EQ(soldier.health, c.health_after);
        EXPECT_EQ(bench.items(id, HorrorItemType::rescue_kit), c.kits_left);
    }
}

TEST(HorrorRules, ATimedItemRunsOnceAtATimeAndARebirthCannotBeUsedByHand) {
    HorrorBench bench;
    bench.items(2, HorrorItemType::silver_bullet) = 2;
    bench.use(2, HorrorItemType::silver_bullet);
    EXPECT_FLOAT_EQ(bench[2].effects.damage_factor, 1.3f);
    EXPECT_GT(bench[2].effects.damage_boost_until, bench.match.now);
    bench.use(2, HorrorItemType::silver_bullet);
    EXPECT_EQ(bench.items(2, HorrorItemType::silver_bullet), 1) << "the second waits until the first runs out";

    bench.items(2, HorrorItemType::blood_sucking) = 1;
    bench.use(2, HorrorItemType::blood_sucking);
    EXPECT_EQ(bench.items(2, HorrorItemType::blood_sucking), 1) << "an undead's item";

    bench.items(2, HorrorItemType::rebirth) = 1;
    bench.use(2, HorrorItemType::rebirth);
    EXPECT_EQ(bench.items(2, HorrorItemType::rebirth), 1);
}

TEST(HorrorRules, ARebirthRaisesAHumanWhereHeFellAndTheUndeadScoresNothing) {
    HorrorBench bench;
    bench.items(2, HorrorItemType::rebirth) = 1;
    bench.kill(1, 2);
    EXPECT_TRUE(bench[2].respawn_here);
    EXPECT_DOUBLE_EQ(bench[2].respawn_at, bench.match.now + 1);
    EXPECT_EQ(bench[2].role, ModeRole::human);
    EXPECT_EQ(bench.items(2, HorrorItemType::rebirth), 0);
    EXPECT_EQ(bench[1].infections, 0);
    EXPECT_EQ(bench[1].mode_scores[1], 0);

    bench.kill(1, 3);  // no Rebirth of his own
    EXPECT_EQ(bench[3].role, ModeRole::zombie);
    EXPECT_EQ(bench[1].mode_scores[1], 1);
}

TEST(HorrorRules, InfectionsRaiseTheUndeadsLevelWithAHealOfAQuarterUpToOneAndAHalfTimesHisMaximum) {
    HorrorBench bench;
    bench[1].health = 500;
    bench.kill(1, 2);
    EXPECT_EQ(bench[1].undead_level, 1) << "one infection";
    EXPECT_EQ(bench[1].health, 500);

    bench.add(4, Side::blue).alive = true;
    bench[4].role = ModeRole::human;
    bench.kill(1, 4);
    EXPECT_EQ(bench[1].undead_level, 2);
    EXPECT_EQ(bench[1].health, 750);
    EXPECT_EQ(bench.host.count(ModeEventType::level_up), 1);

    bench[1].health = 1400;
    bench[1].infections = 4;
    bench.kill(1, 3);
    EXPECT_EQ(bench[1].undead_level, 3);
    EXPECT_EQ(bench[1].health, 1500) << "never above one and a half times his maximum";
}

// A bite heals up to his maximum (at least 100) and never takes from one already above it, as after a level.
TEST(HorrorRules, BloodSuckingFillsTheBiterUpToHisMaximumButNeverFromAnotherUndead) {
    struct Case {
        int health, max_health;
        bool bites_undead;
        int health_after;
    };
    for (const Case& c : {Case{900, 1000, false, 940}, Case{990, 1000, false, 1000}, Case{1400, 1000, false, 1400},
                          Case{60, 80, false, 100}, Case{900, 1000, true, 900}}) {
        SCOPED_TRACE(testing::Message() << c.health << " of " << c.max_health << (c.bites_undead ? ", undead" : ""));
        HorrorBench bench;
        brns::Soldier& undead = bench[1];
        undead.health = c.health;
        undead.max_health = c.max_health;
        undead.effects.leech_until = bench.match.now + 5;
        brns::Soldier& bitten = bench[2];
        bitten.health = 1000;
        if (c.bites_undead) {
            bitten.role = ModeRole::zombie;
            bitten.side = Side::red;
        }
        bench.combat.damage(undead, bitten, {.amount = 40});
        EXPECT_EQ(undead.health, c.health_after);
    }
}

// A ready box goes to the first human in id order who stands in it, one who has only just spawned as well; an undead
// standing in it takes nothing.
TEST(HorrorRules, ABoxGoesToTheFirstHumanInItEvenOneJustSpawned) {
    HorrorBench bench;
    brns::ServerMap map;
    map.ammobox_spawns = {{0, 0, 0}};
    bench.rules->make_objects(map);
    bench[2].spawned_at = bench.match.now;
    bench[2].position = {50, 150, 0};
    bench[3].position = {0, 0, 0};
    bench.tick_rules(0.01);
    ASSERT_EQ(bench.host.events.size(), 1u);
    EXPECT_EQ(bench.host.events[0].type, ModeEventType::box_taken);
    EXPECT_EQ(bench.host.events[0].soldier, 2u);
    const brns::MatchObject& box = bench.match.objects.front();
    EXPECT_EQ(box.state, brns::ObjectState::box_taken);

    bench.tick_rules(29);
    EXPECT_EQ(bench.host.count(ModeEventType::box_taken), 1) << "taken until its 30 seconds are up";
    bench[2].position = {500, 0, 0};
    bench[3].position = {0, 201, 0};  // too far above it
    bench.tick_rules(1.1);
    EXPECT_EQ(bench.host.count(ModeEventType::box_taken), 1);
    EXPECT_EQ(box.state, brns::ObjectState::box_ready);
    bench[3].position = {119, 0, 0};
    bench.tick_rules(0.01);
    ASSERT_EQ(bench.host.count(ModeEventType::box_taken), 2);
    EXPECT_EQ(bench.host.events.back().soldier, 3u);
}

}  // namespace
