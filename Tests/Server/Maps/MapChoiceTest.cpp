// Which map a starting match plays: on trust without map data, and from what the maps offer with it.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "Server/Maps/MapCache.h"
#include "Server/Maps/MapChoice.h"

namespace brns {
namespace {

using brn::GameMode;
using brn::MissionKind;

// Both tests run a table of cases through check, which builds the games config, calls the chooser
// and compares the map it returns. One chooser is a MapCache that has loaded nothing, the other is
// choose_among with a list of map capabilities. The random state starts from this seed in each
// case, so a changed value afterwards shows that a number was drawn.
constexpr uint64_t seed = 0x1234'5678'9abc'def1;

struct Choice {
    const char* why;
    GameMode mode;
    std::string requested;
    std::vector<std::string> maps_off;
    std::vector<std::string> channel_maps;
    std::set<std::string> answers;  // any one of them; empty for none
    bool draws;                     // whether a random number is taken
};

// Taking the chooser as a function lets one set of checks serve both ways of choosing. No case
// depends on the draws of an earlier one, as the state is local.
void check(const Choice& c, const std::function<std::string(const brn::GamesConfig&, uint64_t&)>& choose) {
    SCOPED_TRACE(c.why);
    brn::GamesConfig games;
    games.maps_off = c.maps_off;
    uint64_t random = seed;
    const std::string map = choose(games, random);
    // An empty set contains no map, not even the empty name, so the case without an answer is
    // compared on its own.
    if (c.answers.empty()) {
        EXPECT_EQ(map, "");
    } else {
        EXPECT_TRUE(c.answers.contains(map)) << map;
    }
    // Fails a chooser that returns the right map but draws when it need not, or settles without a
    // draw where one is expected.
    EXPECT_EQ(random != seed, c.draws);
}

// A server without a client folder has no game types and takes names on trust.
TEST(MapChoice, WithoutMapDataTheRequestTheChannelAndTheHotMapsDecide) {
    // Canyon is a hot map too, but it is missing here because the case that uses this set switches
    // it off.
    const std::set<std::string> hot_but_canyon = {"shanghai", "missile", "desertcamp", "satellite"};
    // In the case with a channel list, dock is switched off and allrandom is not a map, which
    // leaves port. A number is drawn even for that single candidate.
    const Choice choices[] = {
        {"a played map", GameMode::team_battle, "canyon", {}, {}, {"canyon"}, false},
        {"on the channel's list in another case", GameMode::team_battle, "canyon", {}, {"CANYON"}, {"canyon"}, false},
        {"switched off: a played hot map", GameMode::team_battle, "canyon", {"Canyon"}, {}, hot_but_canyon, true},
        {"not on the channel's list: the list's played maps",
         GameMode::team_battle,
         "canyon",
         {"dock"},
         {"allrandom", "dock", "port"},
         {"port"},
         true},
        {"random, with a list of random names only: the hot maps",
         GameMode::sniper,
         "allrandom",
         {},
         {"hotrandom"},
         {"shanghai", "missile", "desertcamp", "satellite", "canyon"},
         true},
        {"nothing played",
         GameMode::team_battle,
         "hotrandom",
         {"shanghai", "missile", "desertcamp", "satellite", "canyon"},
         {},
         {},
         false},
    };
    MapCache cache;
    // Guards the premise: with game types present, the choice would be made from the maps'
    // capabilities.
    ASSERT_TRUE(cache.game_types().empty());
    for (const Choice& c : choices) {
        check(c, [&](const brn::GamesConfig& games, uint64_t& random) {
            return cache.choose_map(c.mode, c.requested, random, games, c.channel_maps);
        });
    }
}

TEST(MapChoice, WithMapDataOnlyAMapThatSuitsTheModeAndTheChannelIsPlayed) {
    const auto mission = [](const char* name) { return brn::MapCaps{.name = name, .mission = MissionKind::destroy}; };
    // Order matters, as alpha is the first map that suits a team battle and so the answer whenever
    // the first allowed one is taken. Ghost suits only the horror case.
    const std::vector<brn::MapCaps> game_types = {
        mission("alpha"),
        mission("shanghai"),
        {.name = "missile"},  // no mission: not for a team battle
        {.name = "ghost", .horror = true},
    };
    // A request that is unknown or wrong for the mode falls to the first allowed map without a
    // draw, while one switched off is replaced at random. In the last case two maps are enough to
    // leave nothing, since missile and ghost do not suit a team battle.
    const Choice choices[] = {
        {"asked for and allowed", GameMode::team_battle, "shanghai", {}, {}, {"shanghai"}, false},
        {"not for the mode: the first allowed, without a draw",
         GameMode::team_battle,
         "missile",
         {},
         {},
         {"alpha"},
         false},
        {"no such map: the first allowed", GameMode::team_battle, "nowhere", {}, {}, {"alpha"}, false},
        {"switched off: a random allowed one", GameMode::team_battle, "alpha", {"ALPHA"}, {}, {"shanghai"}, true},
        {"the channel's list narrows it", GameMode::team_battle, "alpha", {}, {"Shanghai"}, {"shanghai"}, false},
        {"a list with nothing for the mode gives way", GameMode::team_battle, "alpha", {}, {"ghost"}, {"alpha"}, false},
        {"hot random: the hot maps allowed", GameMode::team_battle, "hotrandom", {}, {}, {"shanghai"}, true},
        {"hot random without a hot map: any allowed", GameMode::horror, "hotrandom", {}, {}, {"ghost"}, true},
        {"all random", GameMode::team_deathmatch, "allrandom", {}, {}, {"alpha", "shanghai", "missile"}, true},
        {"every map off", GameMode::team_battle, "alpha", {"alpha", "shanghai"}, {}, {}, false},
    };
    for (const Choice& c : choices) {
        check(c, [&](const brn::GamesConfig& games, uint64_t& random) {
            return choose_among(game_types, {c.mode, c.requested, games, c.channel_maps}, random);
        });
    }
}

}  // namespace
}  // namespace brns
