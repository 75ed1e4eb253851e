// games.cfg beside channels.cfg: what it switches off, read back as written.
#include <gtest/gtest.h>

#include "Engine/Core/Files.h"
#include "Server/Lobby/Games.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TempFolder.h"

namespace brns {
namespace {

// These tests load games.cfg into a GamesConfig of modes and maps switched off, and save and
// reload it to show that nothing is lost. A missing or broken file gives the default config, which
// switches nothing off. The unreadable flag carries the finding from load_games to save_games,
// which then keeps the broken file as games.cfg.bad before writing.
TEST(Games, ReadsCodesAndNamesAndWritesCodesBack) {
    const test::TempFolder folder;
    const std::filesystem::path path = games_path(folder / "channels.cfg");
    EXPECT_EQ(path, folder / "games.cfg");
    EXPECT_TRUE(games_path({}).empty());

    // Modes may be given by code or full name. The unknown mode and the blank map entry are
    // dropped, and map names are put in lower case.
    ASSERT_TRUE(eng::write_text_file(path, "modes_off = hor, Horror Mode 2, nonsense\nmaps_off = Missile, ,harbor\n"));
    const brn::GamesConfig games = load_games(path);
    EXPECT_FALSE(games.mode_on(brn::GameMode::horror));
    EXPECT_FALSE(games.mode_on(brn::GameMode::horror2));
    EXPECT_TRUE(games.mode_on(brn::GameMode::team_battle));
    EXPECT_EQ(games.maps_off, (std::vector<std::string>{"missile", "harbor"}));
    EXPECT_EQ(games_summary(games), "off: Horror Mode, Horror Mode 2; 2 map(s)");

    ASSERT_TRUE(save_games(path, games));
    const std::string text = eng::read_text_file(path).value_or("");
    EXPECT_TRUE(text.starts_with("# What this server plays:"));
    EXPECT_NE(text.find("modes_off = HOR,HR2"), std::string::npos);
    EXPECT_EQ(load_games(path), games);
}

TEST(Games, AMissingOrBrokenFilePlaysEverythingAndABrokenOneIsKeptAsideBeforeTheFirstSave) {
    const test::TempFolder folder;
    const std::filesystem::path path = folder / "games.cfg";
    // Starts as true to show that load_games clears it for a missing file, which leaves nothing to
    // keep aside.
    bool unreadable = true;
    EXPECT_EQ(load_games(path, &unreadable), brn::GamesConfig{});
    EXPECT_FALSE(unreadable);
    // The unclosed heading spoils the whole file, so TB stays on although its own line is well
    // formed.
    const std::string broken = "[unclosed\nmodes_off = TB\n";
    ASSERT_TRUE(eng::write_text_file(path, broken));
    const test::LogCapture log;
    EXPECT_EQ(load_games(path, &unreadable), brn::GamesConfig{});
    EXPECT_TRUE(log.contains("(every game type and map is played)"));
    ASSERT_TRUE(unreadable);

    brn::GamesConfig edited;
    edited.modes_off = brn::mode_bit(brn::GameMode::sniper);
    ASSERT_TRUE(save_games(path, edited, &unreadable));
    // Cleared by the save, so that a later save with the same flag does not put the new file in
    // place of the one kept aside.
    EXPECT_FALSE(unreadable);
    EXPECT_EQ(eng::read_text_file(folder / "games.cfg.bad"), broken);
    EXPECT_EQ(load_games(path), edited);
}

}  // namespace
}  // namespace brns
