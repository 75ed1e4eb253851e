// The maps that the menus offer and what they call them, on the sample data.
#include <gtest/gtest.h>

#include <algorithm>

#include "Game/Client/MapList.h"

namespace brn {
namespace {

using Names = std::vector<std::string>;

// Reads the playable maps and their titles from the sample data, publishes chosen subsets to a
// MapList and checks the names, order and titles it gives back. Each publish replaces the list
// before it, while the GamesConfig is shared with the MapList, so a change to it shows in the next
// query without publishing again.
class MapListTest : public testing::Test {
protected:
    MapListTest() {
        EXPECT_TRUE(assets.set_client_folder(BRANNOCH_SAMPLE_DATA));
        all = playable_maps(assets);
        titles = qv::read_map_names(assets);
    }

    // Keeps the order and the repeats of the names asked for, which the duplicate test relies on.
    // An unknown name fails the test but is skipped, so the end iterator is never dereferenced.
    std::vector<qv::MapEntry> only(const Names& names) const {
        std::vector<qv::MapEntry> kept;
        for (const std::string& name : names) {
            const auto entry = std::ranges::find(all, name, &qv::MapEntry::name);
            EXPECT_NE(entry, all.end()) << name;
            if (entry != all.end()) kept.push_back(*entry);
        }
        return kept;
    }

    qv1::data::AssetManager assets;
    GamesConfig games;
    MapList maps{assets, games};
    std::vector<qv::MapEntry> all;
    std::vector<qv::MapName> titles;
};

TEST_F(MapListTest, ANameListedTwiceIsOfferedOnce) {
    maps.publish(only({"train", "crossroad", "train", "basecamp", "crossroad"}), titles);
    // Five entries come down to two maps here, since basecamp is not offered for team battle; the
    // list of all maps below still has it.
    EXPECT_EQ(maps.maps_for_mode(GameMode::team_battle, true), (Names{"allrandom", "crossroad", "train"}));
    EXPECT_EQ(maps.all_maps(), (Names{"basecamp", "crossroad", "train"}));
}

TEST_F(MapListTest, TheRandomChoicesComeWithTwoMapsAndHotOnlyWithAHotOne) {
    maps.publish(only({"crossroad", "nervegas", "train", "basecamp"}), titles);
    EXPECT_EQ(maps.maps_for_mode(GameMode::team_battle, true), (Names{"allrandom", "crossroad", "nervegas", "train"}))
        << "sorted by title: Crossroad, Nerve Gas, Train";
    // A single map leaves nothing to choose from, so allrandom is not offered.
    EXPECT_EQ(maps.maps_for_mode(GameMode::sniper, true), (Names{"basecamp"}));

    maps.publish(only({"crossroad", "missile"}), titles);
    EXPECT_EQ(maps.maps_for_mode(GameMode::team_battle, true),
              (Names{"allrandom", "hotrandom", "crossroad", "missile"}));
    // With missile off, only crossroad is left: one map and no hot one, so both random choices go
    // as well.
    games.maps_off = {"missile"};
    EXPECT_EQ(maps.maps_for_mode(GameMode::team_battle), (Names{"crossroad"})) << "as the server has it";
}

TEST_F(MapListTest, TitlesComeFromTheNotesThenTheFileThenTheName) {
    std::vector<qv::MapName> some = titles;
    // Leaves nervegas with only the row added below, written as a file name, and snowcamp with no
    // row at all.
    std::erase_if(some, [](const qv::MapName& row) { return row.name == "nervegas" || row.name == "snowcamp"; });
    some.push_back({.name = "QV_M_NerveGas.map", .title = "Gas Works"});
    maps.publish(all, some);
    const struct {
        const char* name;
        const char* title;
    } cases[] = {
        {"basecamp", "Base Camp"},  {"nervegas", "Gas Works"},  // its row is written as the file is named
        {"Gas-Works", "Gas Works"}, {"snowcamp", "Snowcamp"},   // not in the notes: its file's name
        {"nowhere", "nowhere"},     {"allrandom", "All Random"}, {"hotrandom", "Hot Random"},  // the chance choices
    };
    // A title written with a hyphen finds its map as well, and a name that matches nothing comes
    // back unchanged.
    for (const auto& [name, title] : cases) {
        EXPECT_EQ(maps.map_title(name), title) << name;
    }
    ASSERT_TRUE(maps.find_map("Kill-House"));
    EXPECT_EQ(maps.find_map("Kill-House")->name, "killhouse");
    EXPECT_FALSE(maps.find_map("nowhere"));
}

}  // namespace
}  // namespace brn
