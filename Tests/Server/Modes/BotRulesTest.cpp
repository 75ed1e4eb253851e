// The bots: how many come and where they stand, what each mode asks of them, where they head and spawn, the host's
// commands, that they hold the use key as a player does, and that without a map they stand still.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

#include "Data/Movement/Movement.h"
#include "Engine/Math/Angles.h"
#include "Server/Match/Bots/BotGoal.h"
#include "Server/Match/Bots/BotPlacement.h"
#include "Tests/Server/Modes/ModeBench.h"

namespace {

using brn::GameMode;
using brn::Side;
using brns::ObjectKind;
using brns::ObjectState;
using Bench = test::ModeBench;
using eng::Vec3;

// The pointers lead into the match's own state and are not copies: what later ticks change is seen
// through them, and they must not outlive the run.
std::vector<const brns::Soldier*> bots_of(const test::MatchRun& run) {
    std::vector<const brns::Soldier*> bots;
    for (const brns::Soldier& soldier : run.state().present()) {
        if (soldier.bot) bots.push_back(&soldier);
    }
    return bots;
}

TEST(BotRules, TheRoomsFreeSeatsAreFilledUpToTheBotsItWantsOnTheSmallerSide) {
    struct Case {
        GameMode mode;
        std::vector<Side> players;
        int wanted;
        std::vector<Side> bot_sides;  // in the order that they were made
    };
    // Ten players get six of the eight bots wanted, and sixteen get none: players and bots
    // together stop at sixteen. All six go to blue, which even then has only six against red's
    // ten.
    const std::vector<Side> ten(10, Side::red);
    const std::vector<Side> sixteen(16, Side::blue);
    const Case table[] = {
        {GameMode::team_deathmatch, ten, 8, std::vector<Side>(6, Side::blue)},
        {GameMode::team_deathmatch, sixteen, 8, {}},
        // Level sides take red first, then whichever has fewer.
        {GameMode::team_deathmatch,
         {Side::red, Side::red, Side::red, Side::blue, Side::blue, Side::blue},
         3,
         {Side::red, Side::blue, Side::red}},
        {GameMode::single_battle, {Side::red}, 2, {Side::none, Side::none}},
    };
    for (const Case& row : table) {
        SCOPED_TRACE(testing::Message() << row.players.size() << " players, " << row.wanted << " bots wanted");
        // The sides are read straight after the match has begun, with the map still held back and
        // no tick run by the test, so the bots must be made without waiting for the map.
        test::MatchRun run(
            {.mode = row.mode, .map = "crossroad", .bots = row.wanted, .players = row.players, .map_late = true});
        std::vector<Side> sides;
        for (const brns::Soldier* bot : bots_of(run)) {
            sides.push_back(bot->side);
            // A bot has no account, and counts as loaded from the start, as no client will ever
            // report it for him.
            EXPECT_EQ(bot->account, 0U);
            EXPECT_TRUE(bot->loaded);
            EXPECT_TRUE(bot->name.starts_with("[BOT] ")) << bot->name;
        }
        EXPECT_EQ(sides, row.bot_sides);
    }
}

TEST(BotRules, ALevelAboveTheTopPlaysAsTargetsOfWhichEveryOtherStandsStill) {
    test::MatchRun run({.mode = GameMode::team_deathmatch,
                        .map = "crossroad",
                        .bots = 4,
                        .skill = static_cast<brn::BotSkill>(7),
                        .map_late = true});
    const std::vector<const brns::Soldier*> bots = bots_of(run);
    ASSERT_EQ(bots.size(), 4U);
    for (size_t i = 0; i < bots.size(); ++i) {
        EXPECT_TRUE(bots[i]->bot->is_target());
        // Counted in the order of the list: the first and third of the four stand still, the
        // second and fourth do not.
        EXPECT_EQ(bots[i]->bot->stand_still, i % 2 == 0) << bots[i]->name;
    }
}

TEST(BotRules, WithoutAMapABotStandsStillYetComesBackToLifeAndWithOneThinksInTheStepItComesBack) {
    test::MatchRun run({.mode = GameMode::team_deathmatch,
                        .map = "crossroad",
                        .bots = 2,
                        .minutes = 5,
                        .goal = 250,
                        .map_late = true});
    // The map is still held back here, and play has to begin all the same within the 100 seconds
    // of match time allowed.
    ASSERT_TRUE(run.run_until([&] { return run.match->phase() == brns::MatchPhase::playing; }, 100));
    // A bot's id is its number, counted from 1, joined to `bot_id_base`, which keeps it apart from
    // the players' small ids.
    const uint32_t fallen = brn::proto::bot_id_base | 1;
    const uint32_t standing = brn::proto::bot_id_base | 2;
    run.soldier(fallen).alive = false;
    run.soldier(fallen).respawn_at = run.now + 0.5;
    const Vec3 stood_at = run.soldier(standing).position;
    run.run(3);
    // The match's own tick brings every soldier back whose time has come; only the bots' step waits for the map.
    EXPECT_TRUE(run.soldier(fallen).alive);
    EXPECT_EQ(run.soldier(standing).position, stood_at);

    run.host.map_ready = true;
    run.run(0.5);
    // One who comes back in a bots' step thinks in it.
    int stepped = 0;
    // The bots' step does not fall in every tick, so a single return to life could miss it. Eight
    // trials give it several chances to fall in the tick in which he comes back.
    for (int trial = 0; trial < 8; ++trial) {
        brns::Soldier& bot = run.soldier(fallen);
        bot.alive = false;
        // Half a tick ahead: he is not due yet, but will be once the clock has made its next step,
        // so he comes back in exactly the tick that follows.
        bot.respawn_at = run.now + test::MatchRun::tick_seconds / 2;
        run.tick();
        ASSERT_TRUE(bot.alive);
        const brns::Soldier& other = run.soldier(standing);
        // The other bot serves as the witness: only if his state was renewed in this very tick did
        // the bots' step run in it. A tick without that step, or with him dead, proves nothing and
        // is passed over.
        if (!other.alive || other.state_at != run.now) continue;
        ++stepped;
        EXPECT_EQ(bot.state_at, run.now) << "trial " << trial;
    }
    // Had every trial been passed over, the check inside the loop would never have run, and the
    // test would have shown nothing.
    EXPECT_GT(stepped, 0);
    // Now they plan their ways, and keep in mind where each leads.
    run.run(1);
    for (const brns::Soldier* bot : bots_of(run)) {
        const brns::BotRoute& route = bot->bot->route;
        // Only a path still being walked is compared, as a finished or empty one need not have a
        // last node to match the goal.
        if (!route.path.done()) {
            EXPECT_EQ(route.path_goal, route.path.path().back()) << bot->name;
        }
    }
}

TEST(BotRules, ABotAtTheTreasureHoldsTheUseKeyUntilItIsOpen) {
    test::MatchRun run({.mode = GameMode::pirate, .map = "pirateship", .bots = 1, .minutes = 5, .goal = 250});
    ASSERT_TRUE(run.run_until([&] { return run.state().first_object(ObjectKind::treasure) != nullptr; }, 5));
    // Bringing the deadline to the present spares the wait: the next tick finds it due and lays
    // the treasure down.
    run.state().first_object(ObjectKind::treasure)->deadline = run.now;
    run.tick();
    const brns::MatchObject& treasure = *run.state().first_object(ObjectKind::treasure);
    ASSERT_EQ(treasure.state, ObjectState::treasure_lying);

    const uint32_t id = brn::proto::bot_id_base | 1;
    brns::Soldier& bot = run.soldier(id);
    // This keeps him from walking off, so that the test is about the use key alone. Standing still
    // does not stop him from thinking or from pressing keys.
    bot.bot->stand_still = true;
    brns::stand_bot_at(run.state(), bot, treasure.position);
    const double placed_at = run.now;
    // The bots think 30 times a second.
    run.run(0.05);
    EXPECT_NE(bot.buttons & brn::InputBits::use, 0);
    EXPECT_GT(bot.use_held_since, placed_at);
    EXPECT_GT(bot.state_at, placed_at);
    // Copied now because `bot` is a reference to the live soldier, whose `use_held_since` goes
    // back to 0 when the key is let go.
    const double pressed_at = bot.use_held_since;

    // The wait ends at the second treasure event, which must name this bot and come 3 s after the
    // key went down, give or take 0.1 s. The limit of 4 s leaves about one to spare.
    ASSERT_TRUE(run.run_until([&] { return run.host.count(brn::ModeEventType::treasure) >= 2; }, 4));
    EXPECT_NEAR(run.now - pressed_at, 3, 0.1);
    EXPECT_EQ(run.host.events.back().soldier, id);
    run.run(0.05);
    // Nothing more to do there: the key goes up.
    EXPECT_EQ(bot.buttons & brn::InputBits::use, 0);
    EXPECT_EQ(bot.use_held_since, 0);
}

TEST(BotRules, TheHostsStrafeCommandMakesEveryBotCrouchAndStepRightThenLeft) {
    test::MatchRun run({.mode = GameMode::team_deathmatch,
                        .map = "crossroad",
                        .bots = 2,
                        .skill = brn::BotSkill::target,
                        .minutes = 5});
    ASSERT_TRUE(run.run_until([&] { return run.match->phase() == brns::MatchPhase::playing; }, 5));
    run.match->set_bot_mode(0x81);
    // Into the next even second, then a look at where each goes in its two halves.
    run.run(2 - std::fmod(run.now, 2) + 0.2);
    std::map<uint32_t, Vec3> at;
    for (const brns::Soldier* bot : bots_of(run)) {
        at[bot->id] = bot->position;
    }
    // The look starts 0.2 s into the even second and ends at 0.8 s, so it stays clear of the turn
    // at the full second. With the clock at 1003.7, for example, the run above goes on to 1004.2
    // and this one to 1004.8.
    run.run(0.6);
    std::map<uint32_t, Vec3> rightwards;
    for (const brns::Soldier* bot : bots_of(run)) {
        rightwards[bot->id] = bot->position - at[bot->id];
        at[bot->id] = bot->position;
        EXPECT_NE(bot->move_flags & brn::SnapshotFlags::crouched, 0) << bot->name;
        EXPECT_TRUE(bot->bot->keep_alive);
    }
    // Across the turn, to 0.2 s into the odd second. The positions are taken afresh there, so that
    // the second look, again 0.6 s long, holds movement of that half only.
    run.run(0.4);
    for (const brns::Soldier* bot : bots_of(run)) {
        at[bot->id] = bot->position;
    }
    run.run(0.6);
    for (const brns::Soldier* bot : bots_of(run)) {
        const Vec3 leftwards = bot->position - at[bot->id];
        // The least length rules out a bot that merely trembles on the spot. The negative dot
        // product then says that the second movement went against the first, whichever way the bot
        // was facing.
        EXPECT_GT(length(rightwards[bot->id]), 20) << bot->name;
        EXPECT_LT(dot(rightwards[bot->id], leftwards), 0) << bot->name;
    }
}

// Soldiers 1 (red) and 3 (blue) are players far from everything; the bot under test comes on top.
struct Objective {
    const char* name;
    GameMode mode;
    const char* map;
    // Makes the bot and sets the scene; answers what the bot should be asked to do, or nothing.
    std::function<std::optional<brns::BotObjective>(Bench&)> setup;
};

// The reference leads into the match's list of objects, so a caller that adds an object should
// copy what it needs first. A missing object fails the test but does not stop it; the first object
// is returned just to have something to refer to, which needs a list that is not empty.
const brns::MatchObject& object_of(Bench& bench, ObjectKind kind, uint8_t index = 0) {
    for (const brns::MatchObject& object : bench.match.objects) {
        if (object.kind == kind && object.index == index) return object;
    }
    ADD_FAILURE() << "no object of kind " << static_cast<int>(kind);
    return bench.match.objects.front();
}

// So far out on both axes that a soldier here is beside no objective, while distances from it can
// still be compared.
constexpr Vec3 far_away{100000, 0, 100000};

TEST(BotRules, EachModeSendsItsBotsToItsObjective) {
    // Each setup is called after the round has started, when the mode's objects exist. The
    // expected points are therefore read from those objects, and no row holds a map's coordinates.
    const Objective table[] = {
        {"a deathmatch asks nothing", GameMode::team_deathmatch, "crossroad",
         [](Bench& b) {
             b.bot(2, Side::red, far_away);
             return std::nullopt;
         }},
        {"an even attacker goes to the first site", GameMode::team_battle, "missile",
         [](Bench& b) {
             b.bot(2, Side::red, far_away);
             return brns::BotObjective{object_of(b, ObjectKind::bomb_site, 0).nav_point};
         }},
        {"an odd attacker at the second site plants", GameMode::team_battle, "missile",
         [](Bench& b) {
             const brns::MatchObject& site = object_of(b, ObjectKind::bomb_site, 1);
             b.bot(1, Side::red, site.position + Vec3{150, 0, 0});
             return brns::BotObjective{site.nav_point, true};
         }},
        {"a defender whose id has bit 2 guards the second site", GameMode::team_battle, "missile",
         [](Bench& b) {
             b.bot(2, Side::blue, far_away);
             return brns::BotObjective{object_of(b, ObjectKind::bomb_site, 1).nav_point};
         }},
        {"a defender beside a planted bomb defuses it", GameMode::team_battle, "missile",
         [](Bench& b) {
             // Taken by value, as the `push_back` below changes the list that `object_of` refers
             // into. The expected point is the bomb's own position here, not the site's
             // `nav_point` as in the rows without a planted bomb.
             const Vec3 at = object_of(b, ObjectKind::bomb_site, 0).position;
             b.match.objects.push_back({.kind = ObjectKind::bomb, .state = ObjectState::bomb_planted, .position = at});
             b.bot(2, Side::blue, at + Vec3{150, 0, 0});
             return brns::BotObjective{at, true};
         }},
        {"a defender a little further off only goes there", GameMode::team_battle, "missile",
         [](Bench& b) {
             const Vec3 at = object_of(b, ObjectKind::bomb_site, 0).position;
             b.match.objects.push_back({.kind = ObjectKind::bomb, .state = ObjectState::bomb_planted, .position = at});
             // Only the distance differs from the row before: at 150 units he is asked to use the
             // bomb, at 180 merely to walk to it, so the limit lies between the two.
             b.bot(2, Side::blue, at + Vec3{180, 0, 0});
             return brns::BotObjective{at, false};
         }},
        {"an attacker of even seat in Occupy takes a console, not the sample", GameMode::occupy, "silo",
         [](Bench& b) {
             // The seat decides here and not the id: this bot and the one in the next row are both
             // made with 2, yet seat 4 sends him to a console and seat 5 to the sample.
             b.bot(2, Side::red, far_away).seat = 4;
             const brns::MatchObject* nearest = nullptr;
             for (const brns::MatchObject& console : b.match.objects_of(ObjectKind::console)) {
                 // The nearest is measured in a straight line from where the bot stands, and of
                 // two equally near consoles the first in the list is kept.
                 if (!nearest || distance(console.position, far_away) < distance(nearest->position, far_away))
                     nearest = &console;
             }
             return brns::BotObjective{nearest->nav_point};
         }},
        {"an attacker of odd seat fetches the sample", GameMode::occupy, "silo",
         [](Bench& b) {
             b.bot(2, Side::red, far_away).seat = 5;
             return brns::BotObjective{object_of(b, ObjectKind::item).nav_point};
         }},
        {"a defender of odd id in Occupy hunts", GameMode::occupy, "silo",
         [](Bench& b) {
             b.bot(1, Side::blue, far_away);
             return std::nullopt;
         }},
        {"a human at the heal station uses it", GameMode::horror2, "villagehorror",
         [](Bench& b) {
             const brns::MatchObject& station = object_of(b, ObjectKind::heal_station);
             b.bot(2, Side::blue, station.position);
             return brns::BotObjective{station.nav_point, true};
         }},
        {"the undead want no station", GameMode::horror2, "villagehorror",
         [](Bench& b) {
             // He stands on the same spot as the human of the row before, so it is his side and
             // role that make the difference, not his distance.
             b.bot(2, Side::red, object_of(b, ObjectKind::heal_station).position).role = brn::ModeRole::zombie;
             return std::nullopt;
         }},
        {"a pirate beside the treasure opens it", GameMode::pirate, "pirateship",
         [](Bench& b) {
             brns::MatchObject& treasure = *b.match.first_object(ObjectKind::treasure);
             // The scene is set by hand, without waiting for the mode to lay the treasure down: it
             // is marked as lying and moved to a stronghold, and the bot is put 100 units beside
             // it.
             treasure.state = ObjectState::treasure_lying;
             treasure.position = object_of(b, ObjectKind::stronghold, 1).position;
             b.bot(2, Side::blue, treasure.position + Vec3{100, 0, 0});
             return brns::BotObjective{treasure.position, true};
         }},
    };
    for (const Objective& row : table) {
        SCOPED_TRACE(row.name);
        Bench bench(row.mode, row.map);
        bench.add(1, Side::red, far_away);
        bench.add(3, Side::blue, far_away);
        bench.start_round();
        const std::optional<brns::BotObjective> wanted = row.setup(bench);
        for (const auto& [id, soldier] : bench.match.soldiers) {
            if (!soldier.bot) continue;
            const std::optional<brns::BotObjective> asked = bench.rules->bot_objective(soldier);
            // An assertion, not an expectation: the comparisons below read both values, which is
            // only allowed once both are known to be there.
            ASSERT_EQ(asked.has_value(), wanted.has_value());
            if (!wanted) continue;
            EXPECT_EQ(asked->point, wanted->point);
            EXPECT_EQ(asked->use, wanted->use);
        }
    }
}

TEST(BotRules, ABotNearItsObjectiveAlwaysHeadsThereAndFromFurtherOffThreeTimesInFour) {
    // Three in four of 400 plans is 300, and the bounds leave 40 on either side, more than four
    // standard deviations of about 8.7. At 150 units there is no chance in it, so all 400 must
    // choose the objective.
    for (const auto& [away, least, most] : {std::tuple{150.0f, 400, 400}, {300.0f, 260, 340}}) {
        SCOPED_TRACE(away);
        Bench bench(GameMode::team_battle, "missile");
        bench.add(1, Side::blue, far_away);
        bench.start_round();
        brns::Soldier& bot = bench.bot(2, Side::red);
        const Vec3 objective = object_of(bench, ObjectKind::bomb_site, 0).nav_point;
        brns::stand_bot_at(bench.match, bot, objective + Vec3{away, 0, 0});
        // No tick runs between the plans, so the bot stays where he was put and one start node
        // serves all 400.
        const int32_t start = bench.match.server_map->nav.nearest_node(bot.bot_move.position);
        ASSERT_NE(start, brns::no_node);

        int chosen = 0;
        for (int plan = 0; plan < 400; ++plan) {
            const int32_t goal = brns::bot_goal(bench.match, *bench.rules, bot, start);
            ASSERT_NE(bot.bot->route.objective_node, brns::no_node);
            // A goal picked freely that happens to be the objective's node is counted as well; the
            // upper bound has room for a few of those.
            if (goal == bot.bot->route.objective_node) ++chosen;
        }
        EXPECT_GE(chosen, least);
        EXPECT_LE(chosen, most);
    }
}

TEST(BotRules, ABotSpawnsAtItsGroupsPointOfItsSideAndATargetAsFarFromThePlayersAsThePointsAllow) {
    Bench bench(GameMode::team_deathmatch, "crossroad");
    const std::vector<Vec3> red = brns::spawn_points(*bench.match.server_map, qv::SpawnTeam::red);
    ASSERT_GE(red.size(), 2U);
    bench.add(1, Side::blue, red[0]);
    bench.start_round();
    // Spawn points may lie above the floor while a placed bot stands on it, so the expected point
    // is dropped to the ground in the same way before the two are compared.
    const auto on_ground = [&](const Vec3& point) {
        return brn::drop_to_ground(bench.match.move, bench.match.server_map->solid, point);
    };

    brns::Soldier& bot = bench.bot(2, Side::red);
    // The group wraps round the list of points. With two points, group 0 would take the first, and
    // 5 and 255 the second; 255 is the largest number that a byte holds.
    for (const uint8_t group : {uint8_t{0}, uint8_t{5}, uint8_t{255}}) {
        brns::place_spawned_bot(bench.match, bot, {.soldier = bot.id, .spawn_index = group});
        EXPECT_EQ(bot.position, on_ground(red[group % red.size()])) << int{group};
    }

    // He comes back without his way, his target or his timers, and with his objective, the recoil in his arms and his
    // aim error.
    brns::BotBrain& brain = *bot.bot;
    // Each field is first given a value unlike the one it has after a reset, so the checks below
    // can tell what was cleared from what was kept. The path's nodes are never walked.
    brain.route.path.set_path({1, 2});
    brain.route.repath_at = bench.match.now + 5;
    brain.route.goal_point = red[1];
    brain.route.objective_node = 4;
    brain.duel = {.target = 1, .react_at = bench.match.now + 1, .aim_error_yaw = 2, .aim_error_pitch = -1};
    brain.duel.kick = 3;
    brain.duel.spread = 1.5f;
    brns::place_spawned_bot(bench.match, bot, {.soldier = bot.id});
    EXPECT_TRUE(brain.route.path.done());
    EXPECT_EQ(brain.route.repath_at, 0);
    EXPECT_EQ(brain.duel.target, 0u);
    EXPECT_EQ(brain.duel.react_at, 0);
    EXPECT_EQ(brain.route.goal_point, red[1]);
    EXPECT_EQ(brain.route.objective_node, 4);
    EXPECT_EQ(brain.duel.kick, 3);
    EXPECT_EQ(brain.duel.spread, 1.5f);
    EXPECT_EQ(brain.duel.aim_error_yaw, 2);
    EXPECT_EQ(brain.duel.aim_error_pitch, -1);

    bot.bot->level = brn::BotSkill::target;
    float farthest = 0;
    // Measured from `red[0]`, because the only player was put there.
    for (const Vec3& point : red) {
        farthest = std::max(farthest, distance(point, red[0]));
    }
    for (int spawn = 0; spawn < 10; ++spawn) {
        brns::place_spawned_bot(bench.match, bot, {.soldier = bot.id});
        // He need not take the very farthest point: anything up to 450 units nearer passes, but it
        // has to hold for each of the ten spawns.
        EXPECT_GE(distance(bot.position, red[0]), farthest - 400 - 50);
    }
}

TEST(BotRules, TheHostCanLineTheBotsUpAcrossHisViewShortOfAWall) {
    test::MatchRun run(
        {.mode = GameMode::team_deathmatch, .map = "crossroad", .bots = 3, .minutes = 5, .players = {Side::red}});
    ASSERT_TRUE(run.run_until([&] { return run.match->phase() == brns::MatchPhase::playing; }, 5));
    const brns::ServerMap& map = *run.state().server_map;
    const brns::Soldier& player = run.soldier(1);
    for (const float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
        SCOPED_TRACE(yaw);
        run.place(1, player.position, yaw);
        run.match->place_bots_ahead(1, 1000);
        const Vec3 eye = player.position + Vec3{0, run.state().move.stand_eye, 0};
        const eng::CollisionHit wall = map.solid.raycast(eye, eye + eng::ground_forward(yaw) * 1000);
        // The row stands 60 units short of the wall, but never nearer than 120. A wall at half the
        // ray gives 500 - 60 = 440; one at a tenth gives 40, which is raised to 120; with no wall
        // it is the full 1000.
        const float ahead = wall.blocked() ? std::max(wall.fraction * 1000 - 60, 120.0f) : 1000;

        int place = 0;
        for (const brns::Soldier* bot : bots_of(run)) {
            if (!bot->alive) continue;
            // The first bot stands straight ahead and each further living one 90 units more to the
            // right, so three of them stand at 0, 90 and 180.
            const Vec3 spot = player.position + eng::ground_forward(yaw) * ahead +
                              eng::ground_right(yaw) * (90.0f * static_cast<float>(place++));
            EXPECT_NEAR(bot->position.x, spot.x, 0.01f) << bot->name;
            EXPECT_NEAR(bot->position.z, spot.z, 0.01f) << bot->name;
            // Turned half round from the player's yaw, so that they look back at him.
            EXPECT_EQ(bot->yaw, eng::wrap_degrees(yaw + 180));
            EXPECT_TRUE(bot->bot->is_target());
            EXPECT_TRUE(bot->bot->stand_still);
        }
        // Dead bots are passed over above, so without this count a missing one would go unnoticed.
        EXPECT_EQ(place, 3);
    }

    // One caught falling as the host lines them up is stood on the ground, not dropped there from his height.
    run.run(1.5);
    brns::Soldier& falling = run.soldier(brn::proto::bot_id_base | 1);
    ASSERT_TRUE(falling.alive);
    falling.airborne = true;
    // Landing from a peak 2000 units up would cost him health if the fall still counted, so
    // unchanged health shows that lining up ended it.
    falling.peak_height = falling.position.y + 2000;
    const int health = falling.health;
    run.match->place_bots_ahead(1, 1000);
    // Some ticks must pass before the comparison, as a landing would only be reckoned in one of
    // them.
    run.run(0.2);
    EXPECT_EQ(falling.health, health);
}

}  // namespace
