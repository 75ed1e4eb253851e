// The timed objectives: a soldier who runs up with the use key already down gains nothing by it, and the bomb, the
// treasure, the heal station and the cannons do what their modes say.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "Server/Match/MatchObject.h"
#include "Tests/Server/MatchRun/MatchRun.h"
#include "Tests/Server/Modes/ModeBench.h"

namespace {

using brn::GameMode;
using brn::ModeEventType;
using brn::Side;
using brns::ObjectKind;
using brns::ObjectState;

// Null when the match has no such object. The tests ask again after the clock has moved instead of
// keeping the pointer, because objects come and go: a planting that is called off takes its bomb
// away.
const brns::MatchObject* first_of(test::MatchRun& run, ObjectKind kind) {
    return run.state().first_object(kind);
}

// Looks at everything the first player was told since the list was last cleared, so an event once
// seen stays seen until a test clears it.
bool has_event(const test::MatchRun& run, ModeEventType type) {
    return run.host.count(type) > 0;
}

// Only players here, no bots, so that nobody walks in the way.
struct Timed {
    GameMode mode;
    const char* map;
    std::vector<Side> players;
    ObjectKind object;
    double seconds;  // that the key must be held on it
    // The event that shows the objective completed. The treasure uses the same one to announce
    // that it has appeared.
    ModeEventType done;
};

// Each row is checked from both sides of its time. For the bomb, 4.5 seconds on the site must not
// be enough, and the planting must be done before 5.5 have passed.
TEST(TimedObjectives, TimeCountsFromReachingTheObjectNotFromPressingTheKey) {
    const Timed table[] = {
        {GameMode::team_battle,
         "missile",
         {Side::red, Side::blue},
         ObjectKind::bomb_site,
         5,
         ModeEventType::bomb_planted},
        {GameMode::pirate, "pirateship", {Side::red, Side::blue}, ObjectKind::treasure, 3, ModeEventType::treasure},
        {GameMode::horror2, "villagehorror", {Side::blue}, ObjectKind::heal_station, 2, ModeEventType::station_used},
    };
    for (const Timed& row : table) {
        SCOPED_TRACE(row.map);
        test::MatchRun run(
            {.mode = row.mode, .map = row.map, .bots = 0, .minutes = 5, .goal = 250, .players = row.players});
        // The objects are not there from the first moment, so the match is given up to five
        // seconds to set them out.
        ASSERT_TRUE(run.run_until([&] { return first_of(run, row.object) != nullptr; }, 5));
        if (row.object == ObjectKind::treasure) {
            // Brought forward from a minute after the start.
            run.state().first_object(ObjectKind::treasure)->deadline = run.now;
            ASSERT_TRUE(run.run_until([&] { return has_event(run, ModeEventType::treasure); }, 1));
            // The appearance of the treasure was told with the event that the row waits for. Left
            // in the list, it would pass for a finished objective below.
            run.host.events.clear();
        }
        // Copied, because the object may be gone or moved in memory by the time the place is used.
        const eng::Vec3 target = first_of(run, row.object)->position;
        const uint32_t actor = 1;
        const eng::Vec3 spawn = run.soldier(actor).position;

        // Ten seconds with the key down far away, then onto the object without letting go.
        run.keep_at(actor, spawn, true);
        // A condition that never holds lets the whole time pass. Ten seconds is longer than the
        // longest row needs, so time counted from the press of the key would finish the objective
        // on arrival.
        run.run_until([] { return false; }, 10);
        run.keep_at(actor, target, true);
        run.run_until([] { return false; }, row.seconds - 0.5);
        EXPECT_FALSE(has_event(run, row.done)) << "finished on arrival";
        EXPECT_TRUE(run.run_until([&] { return has_event(run, row.done); }, 1));

        // The station stays in the match, marked as used, and the use is counted in the soldier's
        // third mode score.
        if (row.object == ObjectKind::heal_station) {
            EXPECT_EQ(first_of(run, row.object)->state, ObjectState::station_used);
            EXPECT_EQ(run.soldier(actor).mode_scores[2], 1);
        }
    }
}

TEST(TimedObjectives, ABombIsDefusedInSevenSecondsOrGoesOffAfterThirtyFive) {
    for (const bool defused : {true, false}) {
        SCOPED_TRACE(defused ? "defused" : "not defused");
        test::MatchRun run({.mode = GameMode::team_battle,
                            .map = "missile",
                            .bots = 0,
                            .minutes = 3,
                            .players = {Side::red, Side::blue, Side::red}});
        ASSERT_TRUE(run.run_until([&] { return first_of(run, ObjectKind::bomb_site) != nullptr; }, 5));
        const eng::Vec3 site = first_of(run, ObjectKind::bomb_site)->position;
        run.keep_at(1, site, true);
        ASSERT_TRUE(run.run_until([&] { return has_event(run, ModeEventType::bomb_planted); }, 6));
        // The planter lets go of the key where he stands, so that he does nothing more to the
        // bomb.
        run.keep_at(1, run.soldier(1).position, false);
        const double planted_at = run.now;
        EXPECT_EQ(first_of(run, ObjectKind::bomb)->state, ObjectState::bomb_planted);

        if (defused) {
            // He stops once after three seconds, and has to start again.
            run.keep_at(2, site, true);
            // Three seconds, a break of one tick and then 6.5 seconds make 9.5 with the key down.
            // Were the first three remembered, the bomb would be defused four seconds after the
            // break, and the check that it is not yet defused would fail.
            run.run_until([] { return false; }, 3);
            run.keep_at(2, site, false);
            // The release has to reach the match in a tick of its own; otherwise the key would
            // seem to have been held throughout.
            run.tick();
            EXPECT_EQ(first_of(run, ObjectKind::bomb)->state, ObjectState::bomb_planted);
            run.keep_at(2, site, true);
            run.run_until([] { return false; }, 6.5);
            EXPECT_FALSE(has_event(run, ModeEventType::bomb_defused));
            // The second attempt has run 6.5 seconds, so this second covers the full seven.
            EXPECT_TRUE(run.run_until([&] { return has_event(run, ModeEventType::bomb_defused); }, 1));
            EXPECT_EQ(run.state().blue_score, 1);
        } else {
            // He stands on the site without the key, so that he leaves the bomb alone and is near
            // it when it goes off.
            run.keep_at(2, site, false);
            ASSERT_TRUE(run.run_until([&] { return has_event(run, ModeEventType::bomb_exploded); }, 40));
            // The run stops on the tick that brought the event, so the tenth of a second only has
            // to cover the steps of the clock.
            EXPECT_NEAR(run.now - planted_at, 35, 0.1);
            EXPECT_EQ(run.state().red_score, 1);
            // The blast killed the blue soldier who stood by it.
            EXPECT_FALSE(run.soldier(2).alive);
        }
    }
}

// A planter who steps more than 250 cm from where he began, still on the site, has the planting called off; on the
// tick that completes it, the bomb is planted first.
TEST(TimedObjectives, APlantingCompletedOnTheTickItsPlanterStraysIsPlanted) {
    const struct {
        const char* case_name;
        // 0 has him stray on the very tick that completes the planting, 1 on the tick before it.
        int ticks_early;  // before the completing tick that he strays
        bool planted;
    } table[] = {{"on the completing tick", 0, true}, {"a tick before", 1, false}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.case_name);
        test::MatchRun run({.mode = GameMode::team_battle,
                            .map = "missile",
                            .bots = 0,
                            .minutes = 3,
                            .goal = 250,
                            .players = {Side::red, Side::blue}});
        ASSERT_TRUE(run.run_until([&] { return first_of(run, ObjectKind::bomb_site) != nullptr; }, 5));
        const eng::Vec3 site = first_of(run, ObjectKind::bomb_site)->position;
        // He begins 200 cm to one side of the site and strays to 200 cm on the other. He is
        // equally near the site in both places, so only the distance from where he began can call
        // the planting off.
        const eng::Vec3 began = site - eng::Vec3{200, 0, 0};
        run.keep_at(1, began, true);
        // The bomb object exists from the start of the planting, ahead of the event that it is
        // planted, and carries the time from which the five seconds run.
        ASSERT_TRUE(run.run_until([&] { return first_of(run, ObjectKind::bomb) != nullptr; }, 1));
        const double started = first_of(run, ObjectKind::bomb)->started_at;
        // Tells whether the planting is due once the clock has moved on by one tick more than the
        // number given. The ticks are added one by one, as the clock adds them, because a product
        // could round differently and pick the neighbouring tick.
        const auto completes_next = [&](int ticks) {
            double then = run.now;
            for (int i = 0; i <= ticks; ++i)
                then += test::MatchRun::tick_seconds;
            return then - started >= 5;
        };
        // Ends with the completing tick next in the first row, and with one more tick before it in
        // the second.
        while (!completes_next(row.ticks_early))
            run.tick();
        run.keep_at(1, site + eng::Vec3{200, 0, 0}, true);  // 400 cm from where he began, 200 from the site
        run.tick();
        // Looked up after the tick, since a planting that was called off leaves no bomb to point
        // at.
        const brns::MatchObject* bomb = first_of(run, ObjectKind::bomb);
        EXPECT_EQ(has_event(run, ModeEventType::bomb_planted), row.planted);
        EXPECT_EQ(bomb != nullptr && bomb->state == ObjectState::bomb_planted, row.planted);
        if (!row.planted) {
            EXPECT_EQ(bomb, nullptr) << "called off";
        }
    }
}

TEST(Cannons, AMannedCannonFiresABallThatBurstsAndReloads) {
    test::MatchRun run({.mode = GameMode::pirate,
                        .map = "pirateship",
                        .bots = 0,
                        .minutes = 3,
                        .goal = 250,
                        .players = {Side::red, Side::blue}});
    ASSERT_TRUE(run.run_until([&] { return first_of(run, ObjectKind::cannon) != nullptr; }, 5));
    // A copy, as the commands name the cannon by its index and home while the live object changes.
    // The checks below fetch the live one again.
    const brns::MatchObject cannon = *first_of(run, ObjectKind::cannon);
    using brn::proto::CannonAction;
    const auto command = [&](uint32_t id, CannonAction action) {
        run.send(id, brn::proto::encode_cannon({action, cannon.index, cannon.home}));
    };

    // Too far away to man it; then beside it, and a second gunner is turned away.
    command(1, CannonAction::man);
    // A command is acted on when it arrives, without a tick, so the holder can be read at once; 0
    // means nobody.
    EXPECT_EQ(first_of(run, ObjectKind::cannon)->holder, 0U);
    run.keep_at(1, cannon.position, false);
    run.keep_at(2, cannon.position, false);
    // The match judges the distance by where it has each soldier, so both places must be reported
    // before the next commands.
    run.tick();
    command(1, CannonAction::man);
    // Both stand at the same spot, so only the order of the commands decides who gets the cannon.
    command(2, CannonAction::man);
    EXPECT_EQ(first_of(run, ObjectKind::cannon)->holder, 1U);

    command(1, CannonAction::fire);
    command(1, CannonAction::fire);  // still reloading
    ASSERT_TRUE(run.run_until([&] { return !run.host.bursts.empty(); }, 10));
    // Two commands to fire were given at the same moment, and one burst shows that the second let
    // off no ball. The burst also names the gunner.
    EXPECT_EQ(run.host.bursts.size(), 1U);
    EXPECT_EQ(run.host.bursts[0].soldier, 1U);

    // Walking off frees it.
    run.keep_at(1, cannon.position + eng::Vec3{400, 0, 0}, false);
    // Within two ticks his new place, 400 cm off, is reported and the mode has let the cannon go.
    run.tick();
    run.tick();
    EXPECT_EQ(first_of(run, ObjectKind::cannon)->holder, 0U);
}

}  // namespace

namespace {

// What the start of a round handed out, which a late map must not take away.
struct Parts {
    brn::ModeRole role;
    brn::Undead undead_class;
    Side side;
    int max_health;
    bool choosing_class;

    // Compares all the fields, so one added to the struct is checked as well, provided that the
    // function below fills it in the same order.
    bool operator==(const Parts&) const = default;
};

Parts parts_of(const brns::Soldier& soldier) {
    return {soldier.role, soldier.undead_class, soldier.side, soldier.max_health, soldier.choosing_class};
}

TEST(LateMap, AMapThatComesAfterTheStartClearsTheRoundAgainButKeepsEachSoldiersPart) {
    test::MatchRun run({.mode = GameMode::capture_the_captain,
                        .map = "silo",
                        .bots = 4,
                        .minutes = 5,
                        .players = {Side::red, Side::blue},
                        .map_late = true});
    // The match waits for its map a while, then plays without one.
    ASSERT_TRUE(run.run_until([&] { return run.match->phase() == brns::MatchPhase::playing; }, 100));
    ASSERT_FALSE(run.state().server_map);
    // One captain on each side: the roles are given out even while there is no map.
    EXPECT_EQ(std::ranges::count(run.state().present(), brn::ModeRole::captain, &brns::Soldier::role), 2);
    // Fields that this mode leaves alone, set so that their coming back shows; a respawn time that the reset drops
    // from a living soldier; and a fallen bot, who is still to come back at his time.
    run.soldier(1).undead_class = brn::Undead::hunter;
    run.soldier(1).choosing_class = true;
    // Far beyond the end of the test, so that the time can only vanish by being reset, not by
    // running out.
    run.soldier(2).respawn_at = run.now + 1000;
    run.soldier(2).powers.speed_until = run.now + 1000;
    // A bot's id is its number joined to a base that sets it apart from the players; this is the
    // second of the four bots.
    const uint32_t fallen = brn::proto::bot_id_base | 2;
    run.soldier(fallen).alive = false;
    run.soldier(fallen).respawn_at = run.now + 1;
    std::map<uint32_t, Parts> before;
    for (const brns::Soldier& soldier : run.state().present()) {
        // Taken after the fields were changed by hand, so that those values have to survive too.
        before[soldier.id] = parts_of(soldier);
    }
    // Remembered before the map arrives, to show at the end that the bot has moved since.
    const eng::Vec3 bot_was = run.soldier(brn::proto::bot_id_base | 1).position;

    run.host.map_ready = true;
    // One tick is enough for the match to ask its host again and take the map.
    run.tick();
    ASSERT_TRUE(run.state().server_map);
    for (const brns::Soldier& soldier : run.state().present()) {
        EXPECT_TRUE(before.at(soldier.id) == parts_of(soldier)) << soldier.name;
        // The clearing drops the waiting time of the living, the one set on soldier 2 among them.
        // The fallen bot is left out because his must remain.
        if (soldier.id != fallen) {
            EXPECT_EQ(soldier.respawn_at, brns::no_respawn) << soldier.name;
        }
    }
    // Unlike the parts, a running power is not kept: the clearing sets it back to zero.
    EXPECT_EQ(run.soldier(2).powers.speed_until, 0);
    // He was due one second after he was marked as fallen, and the half second more leaves room
    // for the ticks. Losing his time in the clearing would keep him dead.
    EXPECT_TRUE(run.run_until([&] { return run.soldier(fallen).alive; }, 1.5));

    run.run_until([] { return false; }, 3);
    EXPECT_EQ(run.match->phase(), brns::MatchPhase::playing);
    // The bots think again, now that they have somewhere to walk.
    EXPECT_NE(run.soldier(brn::proto::bot_id_base | 1).position, bot_was);
}

TEST(LateMap, OccupyBuildsItsPointsOnceTheMapIsThere) {
    test::MatchRun run({.mode = GameMode::occupy,
                        .map = "silo",
                        .bots = 0,
                        .minutes = 5,
                        .players = {Side::red, Side::blue},
                        .map_late = true});
    ASSERT_TRUE(run.run_until([&] { return run.match->phase() == brns::MatchPhase::playing; }, 100));
    // The objects of this mode are placed from the map, so without one there are none, though play
    // has begun.
    EXPECT_TRUE(run.state().objects.empty());
    run.host.map_ready = true;
    run.tick();
    const auto consoles = std::ranges::count(run.state().objects, ObjectKind::console, &brns::MatchObject::kind);
    // One console stands for each evacuation place of the map, whatever their number.
    EXPECT_EQ(static_cast<size_t>(consoles), run.state().server_map->evacuations.size());
    EXPECT_TRUE(first_of(run, ObjectKind::item));
    EXPECT_TRUE(run.soldier(1).alive);
    EXPECT_TRUE(run.soldier(2).alive);
}

}  // namespace

namespace {

// The two rows differ only in which soldier has the lower id. With blue as 1 the item goes home
// first; with red as 1 it is taken first, and blue then has nothing left to bring back.
TEST(CarriedItem, TheSoldiersByADroppedItemActInTheOrderOfTheirIds) {
    struct Case {
        uint32_t red, blue;
        ObjectState then;
        ModeEventType event;
    };
    const Case table[] = {
        // The defender finishes bringing it back before the attacker's turn, which then finds it gone home.
        {2, 1, ObjectState::item_at_home, ModeEventType::item_returned},
        {1, 2, ObjectState::item_carried, ModeEventType::item_taken},
    };
    for (const Case& row : table) {
        SCOPED_TRACE(testing::Message() << "red " << row.red << ", blue " << row.blue);
        test::ModeBench bench(GameMode::team_battle, "nervegas");
        bench.add(row.red, Side::red);
        bench.add(row.blue, Side::blue);
        bench.start_round();
        bench.match.now += 2;
        brns::MatchObject& item = *bench.match.first_object(ObjectKind::item);
        item.state = ObjectState::item_dropped;
        // Moved well away from its home, so that standing by the item is not standing where it
        // belongs.
        item.position = item.home + eng::Vec3{600, 0, 0};
        item.acting_side = Side::blue;
        // Blue has already been at it for three seconds, so the return is due on the very next
        // tick, the same one in which red can take the item.
        item.started_at = bench.match.now - 3;
        // Far enough ahead that the item's own time does not run out during the tick.
        item.deadline = bench.match.now + 30;
        // Both stand exactly on the item, so neither is favoured by distance.
        bench[row.red].position = bench[row.blue].position = item.position;
        bench.host.events.clear();

        bench.tick_mode(0.05);
        EXPECT_EQ(item.state, row.then);
        // A single event shows that the soldier whose turn came second changed nothing.
        ASSERT_EQ(bench.host.events.size(), 1U);
        EXPECT_EQ(bench.host.events[0].type, row.event);
        EXPECT_EQ(bench.host.events[0].soldier, row.event == ModeEventType::item_taken ? row.red : row.blue);
    }
}

TEST(ModeState, APlayerIsToldOfTheSoldiersWhomTheModeMarksAndNoOthers) {
    // Sets a time five seconds ahead, so that the effect is still running when the state is sent.
    const auto now_plus = [](double& until, double now) { until = now + 5; };
    struct Case {
        const char* name;
        // The last row marks the watcher instead of the soldier, since who killed him last is kept
        // with the one who was killed.
        std::function<void(brns::Soldier& marked, brns::Soldier& watcher, double now)> mark;
        bool listed;
    };
    const Case table[] = {
        {"nothing", [](brns::Soldier&, brns::Soldier&, double) {}, false},
        {"running fast", [&](brns::Soldier& s, brns::Soldier&, double now) { now_plus(s.powers.speed_until, now); },
         false},
        {"jumping high", [&](brns::Soldier& s, brns::Soldier&, double now) { now_plus(s.powers.jump_until, now); },
         false},
        {"protected", [&](brns::Soldier& s, brns::Soldier&, double now) { now_plus(s.protected_until, now); }, true},
        {"boosted", [&](brns::Soldier& s, brns::Soldier&, double now) { now_plus(s.slayer_boost_until, now); }, true},
        {"cleansed", [&](brns::Soldier& s, brns::Soldier&, double now) { now_plus(s.effects.cleanse_until, now); },
         true},
        {"choosing", [](brns::Soldier& s, brns::Soldier&, double) { s.choosing_class = true; }, true},
        {"tougher", [](brns::Soldier& s, brns::Soldier&, double) { s.max_health = 150; }, true},
        {"a captain", [](brns::Soldier& s, brns::Soldier&, double) { s.role = brn::ModeRole::captain; }, true},
        {"the watcher's last killer", [](brns::Soldier& s, brns::Soldier& w, double) { w.last_killed_by = s.id; },
         true},
    };
    for (const Case& row : table) {
        SCOPED_TRACE(row.name);
        test::ModeBench bench(GameMode::team_slayer);
        bench.add(1, Side::red);
        bench.add(2, Side::blue);
        bench.start_round();
        bench.match.now += 10;  // past the spawn protection
        row.mark(bench[2], bench[1], bench.match.now);
        // Messages sent before this point, such as those from the start of the round, are left out
        // of the count.
        const size_t from = bench.host.sent.size();
        bench.mode.send_mode_state();

        const auto states = bench.host.received(1, brn::proto::Msg::mode_state, brn::proto::decode_mode_state, from);
        ASSERT_EQ(states.size(), 1U);
        const auto& listed = states[0].soldiers;
        // Counting, instead of only searching, also shows a soldier who is listed twice. Other
        // soldiers in the list are not looked at.
        EXPECT_EQ(std::ranges::count(listed, 2U, &brn::proto::ModeSoldier::soldier), row.listed ? 1 : 0);
    }
}

// The server still has a player where he stood before his client placed him after a spawn; what he stands in then
// counts all the same: he takes the item, escapes, or picks up a tag in the very tick of his spawn.
TEST(FreshSpawn, WhereTheServerHasAPlayerWhoHasJustSpawnedCounts) {
    struct Case {
        GameMode mode;
        const char* map;
        ModeEventType event;
    };
    const Case table[] = {
        {GameMode::team_battle, "nervegas", ModeEventType::item_taken},
        {GameMode::team_battle, "train", ModeEventType::escaped},
        {GameMode::team_slayer, "", ModeEventType::tag_taken},
    };
    for (const Case& row : table) {
        SCOPED_TRACE(testing::Message() << "map " << row.map << ", event " << int(row.event));
        // The last row has no map name and so plays without a map, because a tag needs only a
        // soldier who falls.
        test::ModeBench bench(row.mode, row.map);
        bench.add(1, Side::red);
        bench.add(2, Side::red);
        bench.add(3, Side::blue);
        bench.add(4, Side::blue);
        bench.start_round();
        eng::Vec3 spot;
        if (row.event == ModeEventType::tag_taken) {
            bench[3].position = {300, 0, 0};
            // The kill leaves the tag. Its place is read from the object instead of being taken as
            // that of the fallen soldier.
            bench.kill(1, 3);
            spot = bench.match.first_object(ObjectKind::tag)->position;
        } else if (row.event == ModeEventType::item_taken) {
            // A soldier's position is that of his feet, so he is put 110 below the item.
            spot = bench.match.first_object(ObjectKind::item)->position - eng::Vec3{0, 110, 0};
        } else {
            spot = bench.match.first_object(ObjectKind::zone)->position;
        }
        bench[2].position = spot;
        // He counts as spawned at this moment, and the tick comes a hundredth of a second later,
        // with no report from his client in between.
        bench[2].spawned_at = bench.match.now;
        // Drops the events of the round's start and of the kill, so that what is found below came
        // from the tick.
        bench.host.events.clear();

        bench.tick_mode(0.01);
        // Must stop the test when it fails, because the search below would otherwise find nothing
        // to read from.
        ASSERT_EQ(bench.host.count(row.event), 1);
        const auto found = std::ranges::find(bench.host.events, row.event, &brn::proto::ModeEvent::type);
        // Soldier 1 is on the same side but was not put on the spot, so the event has to name
        // soldier 2.
        EXPECT_EQ(found->soldier, 2U);
    }
}

}  // namespace
