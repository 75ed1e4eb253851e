// Who wins a round: the side left standing, the objective when the time runs out, the healthier captains, and in the
// horror modes whoever still lives or is about to rise.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "Tests/Server/Modes/ModeBench.h"

namespace {

using brn::GameMode;
using brn::Side;
using brns::ObjectKind;
using brns::ObjectState;
using Bench = test::ModeBench;

// Being dead is not enough to be out of the round, since a soldier may be due to rise again;
// no_respawn rules that out as well.
void fall(Bench& bench, const std::function<bool(const brns::Soldier&)>& who) {
    for (brns::Soldier& soldier : bench.match.present()) {
        if (!who(soldier)) continue;
        soldier.alive = false;
        soldier.respawn_at = brns::no_respawn;
    }
}

auto on(Side side) {
    // The side is captured by value because the returned predicate outlives this call.
    return [side](const brns::Soldier& soldier) { return soldier.side == side; };
}

// These go by the soldier's state and not by his side, and so must be applied after the mode has
// made its undead.
auto humans = [](const brns::Soldier& soldier) { return !soldier.is_undead(); };
auto undead = [](const brns::Soldier& soldier) { return soldier.is_undead(); };

void plant_bomb(Bench& bench, ObjectState state) {
    // The deadline is 20 seconds from the current match time, so a bomb put in by hand is still
    // running when the round is judged.
    bench.match.objects.push_back({.kind = ObjectKind::bomb, .state = state, .deadline = bench.match.now + 20});
}

brns::Soldier& captain_of(Bench& bench, Side side) {
    for (brns::Soldier& soldier : bench.match.present()) {
        if (soldier.side == side && soldier.role == brn::ModeRole::captain) return soldier;
    }
    // The function has to return a reference, so it cannot use a fatal assertion. It records the
    // failure and hands back soldier 1 to let the test go on.
    ADD_FAILURE() << "no captain";
    return bench[1];
}

struct Case {
    const char* name;
    GameMode mode;
    const char* map;  // "" for none
    // After a round began with the red soldiers first and two blue ones after them.
    std::function<void(Bench&)> setup;
    bool time_up;
    // The two kinds of nothing differ: Side::none means that the round ended without a winner, an
    // empty optional that it must not have ended.
    std::optional<Side> winner;  // none for a draw; nothing while the round goes on
    // Only the train rows set this. Of 3 reds two must escape, so two dead leave too few and blue
    // wins at once.
    uint32_t reds = 2;           // the first ids; blue has the next two
};

TEST(RoundOutcomes, EachModeGivesTheRoundToTheSideItsRulesName) {
    const auto nothing = [](Bench&) {};
    // With two reds, ids 1 and 2 are red and 3 and 4 blue; the setups that name soldiers by number
    // depend on this.
    const Case table[] = {
        {"the last blue falls", GameMode::team_battle, "", [](Bench& b) { fall(b, on(Side::blue)); }, false, Side::red},
        {"the last red falls", GameMode::team_battle, "", [](Bench& b) { fall(b, on(Side::red)); }, false, Side::blue},
        {"both fall: blue is counted first", GameMode::team_battle, "",
         [](Bench& b) { fall(b, [](const auto&) { return true; }); }, false, Side::red},
        {"a side that has left loses nothing", GameMode::team_battle, "",
         [](Bench& b) {
             // Those who left are no longer counted, so blue has nobody present. Neither its empty
             // side nor the fall of the reds then ends the round.
             b[3].left = b[4].left = true;
             fall(b, on(Side::red));
         },
         false, std::nullopt},
        {"red falls with the bomb planted", GameMode::team_battle, "missile",
         [](Bench& b) {
             // A planted bomb can still win the round for red, so the death of its last soldier
             // settles nothing yet.
             plant_bomb(b, ObjectState::bomb_planted);
             fall(b, on(Side::red));
         },
         false, std::nullopt},
        {"blue falls with the bomb planted", GameMode::team_battle, "missile",
         [](Bench& b) {
             // The bomb holds the round open only for red's sake; when blue falls, red wins at
             // once.
             plant_bomb(b, ObjectState::bomb_planted);
             fall(b, on(Side::blue));
         },
         false, Side::red},
        {"too few left to escape: two of three reds must", GameMode::team_battle, "train",
         [](Bench& b) { b[1].alive = b[2].alive = false; }, false, Side::blue, 3},
        {"enough left to escape", GameMode::team_battle, "train", nothing, false, std::nullopt, 3},
        {"time up on a plain map", GameMode::team_battle, "", nothing, true, Side::blue},
        {"time up while the bomb is only being planted", GameMode::team_battle, "missile",
         [](Bench& b) { plant_bomb(b, ObjectState::bomb_planting); }, true, Side::blue},
        {"time up on a dual map", GameMode::team_battle, "crossroad", nothing, true, Side::none},
        {"time up in Capture the Captain", GameMode::capture_the_captain, "", nothing, true, Side::none},
        {"red's captain falls", GameMode::captain, "", [](Bench& b) { captain_of(b, Side::red).alive = false; }, false,
         Side::blue},
        {"captains as healthy as each other at time up", GameMode::captain, "", nothing, true, Side::none},
        {"blue's captain hurt at time up", GameMode::captain, "",
         [](Bench& b) { captain_of(b, Side::blue).health -= 10; }, true, Side::red},
        {"a side without captains never loses them", GameMode::captain, "",
         [](Bench& b) { captain_of(b, Side::blue).role = brn::ModeRole::human; }, false, std::nullopt},
        {"a side without captains has nothing at time up", GameMode::captain, "",
         [](Bench& b) { captain_of(b, Side::red).role = brn::ModeRole::human; }, true, Side::blue},
        {"no hosts yet", GameMode::horror, "", [](Bench& b) { fall(b, humans); }, false, std::nullopt},
        {"the humans fall after the outbreak", GameMode::horror, "",
         [](Bench& b) {
             // The tick of 21 seconds brings on the outbreak and has to come first: without it
             // there are no hosts, and the fall of the humans ends nothing, as the row about no
             // hosts shows.
             b.tick_mode(21);
             fall(b, humans);
         },
         false, Side::red},
        {"the undead fall after the outbreak", GameMode::horror, "",
         [](Bench& b) {
             // Before the outbreak the predicate would match nobody, so the order matters here
             // too.
             b.tick_mode(21);
             fall(b, undead);
         },
         false, Side::blue},
        {"a lone player in Horror Mode 2", GameMode::horror2, "",
         [](Bench& b) {
             // With one player left there is no opponent to win, so his fall leaves the round
             // open. With all four present, the same fall gives it to red.
             b[2].left = b[3].left = b[4].left = true;
             fall(b, humans);
         },
         false, std::nullopt},
        {"the humans of Horror Mode 2 fall", GameMode::horror2, "", [](Bench& b) { fall(b, humans); }, false,
         Side::red},
        {"the undead of Horror Mode 2 never lose by falling", GameMode::horror2, "", [](Bench& b) { fall(b, undead); },
         false, std::nullopt},
        {"a human lives at time up", GameMode::horror2, "", nothing, true, Side::blue},
        {"no human lives at time up", GameMode::horror2, "", [](Bench& b) { fall(b, humans); }, true, Side::red},
        {"time up in Occupy", GameMode::occupy, "", nothing, true, Side::blue},
    };
    for (const Case& row : table) {
        SCOPED_TRACE(row.name);
        // A new bench for each row starts both scores at 0, which the reading of the winner below
        // relies on.
        Bench bench(row.mode, row.map);
        for (uint32_t id = 1; id <= row.reds + 2; ++id) {
            bench.add(id, id <= row.reds ? Side::red : Side::blue);
        }
        bench.start_round();
        // The setup has to follow the start of the round, because roles such as captain are looked
        // up by it and are given out by then.
        row.setup(bench);
        // The rules are called directly, so the position is judged just as the setup left it, with
        // no tick in between to change it.
        if (row.time_up) {
            bench.rules->round_time_up();
        } else {
            bench.rules->check_round_end();
        }

        const brns::MatchState& match = bench.match;
        // The round must be over exactly when the row names an outcome, a draw included.
        ASSERT_EQ(match.state == brns::MatchPhase::round_over, row.winner.has_value());
        if (!row.winner) continue;
        // The winner is read from the score that the round earned its side; if neither side has
        // scored, it was a draw.
        const Side winner = match.red_score > 0 ? Side::red : match.blue_score > 0 ? Side::blue : Side::none;
        EXPECT_EQ(winner, *row.winner);
    }
}

TEST(RoundOutcomes, ABombPlantedAtTimeUpHoldsTheRoundUntilASecondAfterItsTime) {
    Bench bench(GameMode::team_battle, "missile");
    for (uint32_t id = 1; id <= 4; ++id) {
        bench.add(id, id <= 2 ? Side::red : Side::blue);
    }
    bench.start_round();
    // A bomb that is being defused is still planted and holds the round just the same, unlike one
    // that is only being planted, which gives the round to blue in the table above.
    for (const ObjectState state : {ObjectState::bomb_planted, ObjectState::bomb_defusing}) {
        // Clearing leaves the new bomb as the only object, so objects[0] below is sure to be it.
        bench.match.objects.clear();
        plant_bomb(bench, state);
        bench.rules->round_time_up();
        EXPECT_TRUE(bench.match.is_playing());
        // The bomb's deadline is 20 seconds away, so the round now ends in 21 and the bomb's time
        // runs out first.
        EXPECT_DOUBLE_EQ(bench.match.round_ends_at, bench.match.objects[0].deadline + 1);
    }
}

}  // namespace
