// Every mode played through by bots on its sample map, to its end, with the happenings that make the mode.
#include <gtest/gtest.h>

#include "Common/Rules/MapCaps.h"
#include "Server/Match/Bots/BotBrain.h"
#include "Tests/Server/MatchRun/MatchRun.h"

namespace {

using brn::GameMode;
using brn::ModeEventType;
using brns::MatchPhase;

struct Played {
    GameMode mode;
    const char* map;
    std::vector<ModeEventType> happenings;  // each at least once
    int least_rounds = 1;
    int goal = 2;  // rounds or points
    int bots = 15;
    brn::BotSkill skill = brn::BotSkill::hard;
};

std::string name_of(const brn::proto::ModeEvent& event) {
    return std::to_string(static_cast<int>(event.type));
}

// Plays the row's match to its end; answers which of its happenings never came about.
std::vector<ModeEventType> play(const Played& row, uint32_t seed) {
    test::MatchRun run(
        {.mode = row.mode, .map = row.map, .bots = row.bots, .skill = row.skill, .goal = row.goal, .seed = seed});
    const bool ended = run.run_until_over(25 * 60);
    std::string seen;
    for (const auto& event : run.host.events) {
        seen += name_of(event) + " ";
    }
    std::printf("%s on %s, seed %u: %u rounds, %u to %u, %.0f s, events %s\n", brn::mode_info(row.mode).name, row.map,
                seed, unsigned{run.state().round}, unsigned{run.state().red_score}, unsigned{run.state().blue_score},
                run.now, seen.c_str());
    EXPECT_TRUE(ended) << "events: " << seen;
    const brns::MatchState& state = run.state();
    EXPECT_TRUE(state.finished);
    if (state.mode_info.rounds) {
        EXPECT_GE(state.round, row.least_rounds);
    }

    int kills = 0;
    for (const brns::Soldier& soldier : state.present()) {
        kills += soldier.kills;
        // Bots walk by the movement code, and never through the floor or out of the world.
        if (soldier.bot) {
            EXPECT_TRUE(state.server_map->bounds.contains(soldier.position)) << soldier.name;
        }
    }
    if (row.mode != GameMode::training) {
        EXPECT_GT(kills, 0);
    }
    const brn::ModeFamily family = state.mode_info.family;
    if (family == brn::ModeFamily::points || family == brn::ModeFamily::sniper) {
        EXPECT_GT(state.red_score + state.blue_score, 0);
    }
    // A training match pays nothing; the rest report once.
    EXPECT_EQ(run.host.reports.size(), row.mode == GameMode::training ? 0U : 1U);

    std::vector<ModeEventType> missing;
    for (const ModeEventType wanted : row.happenings) {
        if (run.host.count(wanted) == 0) missing.push_back(wanted);
    }
    return missing;
}

TEST(ModesPlayed, EachModeRunsToItsEndWithItsOwnHappenings) {
    using enum ModeEventType;
    const Played table[] = {
        {GameMode::team_battle, "missile", {bomb_planted, defusing, bomb_defused, bomb_exploded}, 2, 4},
        {GameMode::team_battle, "nervegas", {item_taken}, 2, 4, 15, brn::BotSkill::easy},
        {GameMode::team_battle, "train", {escaped}, 2, 4, 2, brn::BotSkill::easy},
        {GameMode::team_deathmatch, "crossroad", {}, 1, 60},
        {GameMode::single_battle, "killhouse", {}, 1, 10},
        {GameMode::sniper, "basecamp", {}, 1, 20},
        {GameMode::capture_the_captain, "satellite", {captain_killed}, 2},
        {GameMode::captain, "nuclear", {captain_killed}, 2},
        {GameMode::horror, "nervegashorror", {host_zombie, infected}, 2},
        {GameMode::training, "killhouse", {}},
        {GameMode::team_slayer, "snowcamp", {tag_taken, slayer_boost}, 1, 120},
        {GameMode::occupy, "silo", {point_captured}, 2, 4, 5, brn::BotSkill::easy},
        {GameMode::horror2, "villagehorror", {class_taken, infected, skill_used}, 2},
        {GameMode::pirate, "pirateship", {pirate_point_captured, treasure}, 1, 250},
    };
    for (const Played& row : table) {
        SCOPED_TRACE(std::string(brn::mode_info(row.mode).name) + " on " + row.map);
        const auto map = test::sample_map(row.map);
        ASSERT_TRUE(map);
        EXPECT_TRUE(brn::map_suits_mode(row.mode, map->caps));

        // Bots decide by the dice and by the floating point of the platform, so a mission may fail to come about in
        // one match, and a bomb is either defused or goes off; the mode has to show each of its happenings in one of
        // a few matches.
        constexpr uint32_t first_seed = 7;
        constexpr uint32_t matches = 6;
        std::vector<ModeEventType> missing = play(row, first_seed);
        for (uint32_t seed = first_seed + 1; seed < first_seed + matches && !missing.empty(); ++seed) {
            const std::vector<ModeEventType> still = play(row, seed);
            std::erase_if(missing, [&](ModeEventType event) { return std::ranges::find(still, event) == still.end(); });
        }
        for (const ModeEventType event : missing) {
            ADD_FAILURE() << "no event " << static_cast<int>(event) << " in " << matches << " matches";
        }
    }
}

}  // namespace
