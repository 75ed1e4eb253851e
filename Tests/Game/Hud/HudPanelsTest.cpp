// The HUD's windows and panels, decided without a window: the match chat and menu, the ammunition panel and weapon
// bar, the kill effect table, the mode notices and the touch controls.
#include <gtest/gtest.h>

#include <string>

#include "Common/Protocol/MatchFlags.h"
#include "Common/Rules/Weapons.h"
#include "Data/Lobby/MapNames.h"
#include "Game/Hud/AmmoPanel.h"
#include "Game/Hud/CannonHud.h"
#include "Game/Hud/DownScreen.h"
#include "Game/Hud/HorrorHud.h"
#include "Game/Hud/KillEffectDisplay.h"
#include "Game/Hud/MatchChat.h"
#include "Game/Hud/MatchMenu.h"
#include "Game/Hud/MissionLine.h"
#include "Game/Hud/MissionPanel.h"
#include "Game/Hud/ModeColumn.h"
#include "Game/Hud/ObjectiveMarkers.h"
#include "Game/Hud/RadioMenu.h"
#include "Game/Hud/ScopeOverlay.h"
#include "Game/Session/ChatLog.h"
#include "Game/Ui/TouchControls.h"
#include "Game/World/HudProbes.h"
#include "Game/World/ModeEvents.h"
#include "Game/World/ScopeArt.h"
#include "Tests/Support/DataFolder/DataFolder.h"
#include "Tests/Support/LogCapture.h"

namespace brn {
namespace {

// Leaves the sender empty, so a test that needs a name sets from itself. The time is in seconds,
// on the same clock as the now given to shown_chat_lines.
LoggedLine chat_line(std::string text, double time, proto::ChatScope scope = proto::ChatScope::match) {
    LoggedLine line;
    line.scope = scope;
    line.text = std::move(text);
    line.time = time;
    return line;
}

TEST(MatchChat, ShowsTheNewestSixAndFadesThemInTheirTenthSecond) {
    std::deque<LoggedLine> log;
    for (int i = 0; i < 8; ++i)
        log.push_back(chat_line(std::to_string(i), 100));
    log.back().time = 90.5;  // 9.5 s before now
    // At 9.5 seconds old a line is halfway through its last second, hence 0.5. With the chat open
    // its age does not matter and it is drawn in full.
    for (const bool open : {false, true}) {
        const std::vector<ShownChatLine> shown = shown_chat_lines(log, 100, open);
        ASSERT_EQ(shown.size(), 6u);
        EXPECT_EQ(shown.front().line->text, "7");  // newest first
        EXPECT_EQ(shown.back().line->text, "2");
        EXPECT_FLOAT_EQ(shown.front().alpha, open ? 1.0f : 0.5f);
    }
    // A line that has faded out takes no room, and an older one does not move up into the six.
    log.back().time = 80;
    const std::vector<ShownChatLine> shown = shown_chat_lines(log, 100, false);
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown.back().line->text, "2");
}

TEST(MatchChat, NamePartAndOutgoingLine) {
    LoggedLine team = chat_line("go", 0, proto::ChatScope::team);
    team.from = "Ann";
    // The scope's tag does not depend on the sender: without a name "(Team) " remains. A match
    // line has no tag, so without a name its part is empty.
    EXPECT_EQ(chat_name_part(team), "(Team) Ann: ");
    team.from.clear();
    EXPECT_EQ(chat_name_part(team), "(Team) ");
    EXPECT_EQ(chat_name_part(chat_line("x", 0)), "");

    // The mode is the scope picked in the chat box, line is the text sent, and plain is the scope
    // it goes out with.
    struct Case {
        const char* typed;
        int mode;
        const char* line;
        proto::ChatScope plain;
    };
    // Modes 0 and 1 leave the text alone and choose the scope, while 2 and 3 put a command in
    // front and keep the match scope. A command typed by hand wins over the mode, so "/w Bob hi"
    // gets no second prefix, and empty text stays empty instead of becoming a bare "/c ".
    const Case cases[] = {
        {"hello", 0, "hello", proto::ChatScope::match},         {"hello", 1, "hello", proto::ChatScope::team},
        {"hello", 2, "/c hello", proto::ChatScope::match},      {"hello", 3, "/g hello", proto::ChatScope::match},
        {"/w Bob hi", 2, "/w Bob hi", proto::ChatScope::match}, {"", 2, "", proto::ChatScope::match},
    };
    for (const Case& c : cases) {
        const OutgoingChat out = outgoing_chat(c.typed, c.mode);
        EXPECT_EQ(out.line, c.line) << c.typed << " in mode " << c.mode;
        EXPECT_EQ(out.plain, c.plain) << c.typed << " in mode " << c.mode;
    }
    // A mode outside the range takes the nearest end: -4 reads as 0, and 9 gives the last hint,
    // the global one.
    EXPECT_STREQ(match_chat_hint(-4), match_chat_hint(0));
    EXPECT_STREQ(match_chat_hint(9), "Global chat...  (F6)");
}

TEST(MatchMenu, StaffSeeTheirPanelBeforeLeaving) {
    const std::vector<MatchMenuButton> player = match_menu_buttons(0);
    ASSERT_EQ(player.size(), 5u);
    EXPECT_EQ(player.front().choice, MatchMenuChoice::resume);
    EXPECT_EQ(player.back().choice, MatchMenuChoice::leave);
    // Each button adds 50 to a fixed 54: five make 304 and six make 354. The top lies 145 above
    // the middle of the window, not half the height (152), so the frame sits 7 lower than true
    // centre.
    const ui::Area frame = match_menu_frame(5, 1600, 900);
    EXPECT_FLOAT_EQ(frame.height, 304);
    EXPECT_FLOAT_EQ(frame.y, 450 - 145);
    EXPECT_FLOAT_EQ(frame.x, 800 - 170);

    const std::vector<MatchMenuButton> moderator = match_menu_buttons(1);
    // The staff button goes in at index 4, between the kick vote and leaving, so the buttons
    // before it keep their places and leaving stays last.
    ASSERT_EQ(moderator.size(), 6u);
    EXPECT_EQ(moderator[4].choice, MatchMenuChoice::staff_panel);
    EXPECT_EQ(moderator[3].choice, MatchMenuChoice::kick_vote);
    EXPECT_FLOAT_EQ(match_menu_frame(6, 1600, 900).height, 354);
}

TEST(AmmoPanel, LowMagazinesAndTheirText) {
    struct Case {
        int size, rounds;
        bool low;
    };
    // Six of 30 is low and seven is not, which is a fifth, yet one of 4 is low as well although it
    // is a quarter: the last round of a small magazine counts. A weapon without a magazine is not
    // low at 0 of 0, or its warning would never go out.
    for (const Case c : {Case{30, 7, false}, {30, 6, true}, {4, 1, true}, {4, 2, false}, {0, 0, false}}) {
        EXPECT_EQ(ammunition_low(c.size, c.rounds), c.low) << c.rounds << " of " << c.size;
    }
    WeaponDef rifle;
    // A negative reserve is printed as it stands.
    EXPECT_EQ(ammunition_text(rifle, 27, -1), "27/-1");
    WeaponDef grenade;
    // For thrown weapons only the number in hand is shown; the reserve and the stroke are left
    // out.
    grenade.weapon_class = WeaponClass::throwing;
    EXPECT_EQ(ammunition_text(grenade, 3, 0), "3");
}

// The argument is the time since the switch. The bar rises over 0.08 s (0.04 gives 0.5), holds
// until 1.65 s and falls over the next 0.35 s: 1.825 is 0.175 into the fall, again a half. A
// switch that lies in the future gives 0, not a negative strength.
TEST(WeaponBar, FadesInAndOutAroundASwitch) {
    EXPECT_FLOAT_EQ(weapon_bar_alpha(0), 0);
    EXPECT_FLOAT_EQ(weapon_bar_alpha(0.04), 0.5f);
    EXPECT_FLOAT_EQ(weapon_bar_alpha(0.08), 1);
    EXPECT_FLOAT_EQ(weapon_bar_alpha(1.65), 1);
    EXPECT_NEAR(weapon_bar_alpha(1.825), 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(weapon_bar_alpha(2.01), 0);
    EXPECT_FLOAT_EQ(weapon_bar_alpha(-0.1), 0);
}

TEST(WeaponBar, ThrowablesStackInTheLastColumn) {
    WorldState world;
    // Slot 3 is empty while 4 and 5 are filled, so five cards come back and a card's place in the
    // list is no longer its slot number.
    world.own.loadout = {1, 2, 3, no_weapon, 5, 6};
    world.own.slot = 4;
    const std::vector<WeaponCard> cards = weapon_bar_cards(world, 1600);
    ASSERT_EQ(cards.size(), 5u);
    // Four columns of 240 with three gaps of 6 take 978, and (1600 - 978) / 2 leaves 311 on the
    // left. The next column begins 246 further on.
    EXPECT_FLOAT_EQ(cards[0].area.width, 240);
    EXPECT_FLOAT_EQ(cards[0].area.x, 311);
    EXPECT_FLOAT_EQ(cards[1].area.x, 311 + 246);
    // The first throwable that is carried heads the last column and takes key 4, whatever slot it
    // is in. The one below has key number 0, as only the column's first card is given a key.
    EXPECT_EQ(cards[3].slot, 4);
    EXPECT_EQ(cards[3].key_number, 4);
    EXPECT_TRUE(cards[3].selected);
    // The selected card is 96 high and the others 74, so the lower card starts at 8 + 96 + 4. Its
    // place therefore depends on which card is selected.
    EXPECT_FLOAT_EQ(cards[3].area.height, 96);
    EXPECT_EQ(cards[4].key_number, 0);
    EXPECT_FLOAT_EQ(cards[4].area.height, 74);
    EXPECT_FLOAT_EQ(cards[4].area.y, 8 + 96 + 4);

    // With no throwable at all the last column still gets a card, with key 4, so the bar keeps
    // four columns.
    world.own.loadout = {1, 2, 3, no_weapon, no_weapon, no_weapon};
    const std::vector<WeaponCard> bare = weapon_bar_cards(world, 1100);
    ASSERT_EQ(bare.size(), 4u);
    EXPECT_EQ(bare[3].key_number, 4);
    // The narrowest space keeps the widest cards, centred: (1100 - (4 x 240 + 18)) / 2.
    EXPECT_FLOAT_EQ(bare[3].area.width, 240);
    EXPECT_FLOAT_EQ(bare[0].area.x, 61);
    // Narrower than four widest cards: a quarter of the width less the gaps.
    EXPECT_FLOAT_EQ(weapon_bar_cards(world, 842)[0].area.width, 200);
}

// The list plays the part of the archives: the parser asks through the callback whether a texture
// exists. Paths are compared exactly, so a test must list them in the form the parser makes, lower
// case with forward slashes.
bool parse_table(KillEffects& table, std::string_view text, std::vector<std::string> archive = {}) {
    return table.parse(eng::bytes_of(text),
                       [&](std::string_view path) { return std::ranges::find(archive, path) != archive.end(); });
}

TEST(KillEffectTable, ReadsEffectsPicturesDefaultsAndComments) {
    KillEffects table;
    // Before the first head come a key and an <END> with nothing open, and a head inside a block
    // comment; none of them makes an effect. HEADSHOT, NOIMAGE and LAST are what remains.
    const char* text = R"(// the client's table
/* a block
   <IGNORED>
*/
X_POS = 0.9
<END>
<HEADSHOT>
IMAGE_INDEX = 3
TEXT_INDEX = "1"
KILL_SOUND = 4
<END>
<DROPPED>
IMAGE_INDEX = 2
<NOIMAGE>
IMAGE_INDEX = 3
IMAGE_COUNT = 0
<END>
[BASIC]
SHOW_TIME = 2.5
[END]
[PICTURE]
INDEX = 3
FADE_STATE = 7
Y_POS = "0.4"
FADE_OUT_TIME = soon
TEXTURE = INF\KillEffect\Head Shot.TGA
TEXTURE = inf/missing.tga
[END]
[FAR]
INDEX = 600
[END]
/*/ a comment that closes on its own line
<LAST>
<END>
)";
    ASSERT_TRUE(parse_table(table, text, {"inf/killeffect/head_shot.tga"}));
    ASSERT_EQ(table.effects.size(), 3u);  // the open <DROPPED> is abandoned by the next head
    EXPECT_EQ(table.effects[2].name, "LAST");
    EXPECT_EQ(table.effects[0].name, "HEADSHOT");
    EXPECT_EQ(table.effects[0].image_index, 3);
    // Quotes around a value are dropped before the number is read.
    EXPECT_EQ(table.effects[0].text_index, 1);
    EXPECT_EQ(table.effects[0].kill_sound, 4);
    // An IMAGE_COUNT of 0 means no image and overrides the IMAGE_INDEX of 3 given on the line
    // before it.
    EXPECT_EQ(table.effects[1].image_index, -1);
    ASSERT_EQ(table.pictures.size(), 4u);  // INDEX 600 is dropped; 0 to 2 take the data model's defaults
    EXPECT_FLOAT_EQ(table.pictures[0].show_time, 1.8f);
    EXPECT_TRUE(table.pictures[0].textures.empty());
    const KillPicture& picture = table.pictures[3];
    // What [BASIC] sets becomes the starting value of pictures read after it. The slots filled in
    // below index 3 do not take it and keep 1.8.
    EXPECT_FLOAT_EQ(picture.show_time, 2.5f);  // from BASIC
    EXPECT_FLOAT_EQ(picture.y_pos, 0.4f);
    // A value that is no number reads as 0; it does not leave the default in place.
    EXPECT_FLOAT_EQ(picture.fade_out_time, 0);
    EXPECT_EQ(picture.fade_state, 7);
    // The name in the table is put into lower case, its backslashes are turned and its space
    // becomes an underscore before it is looked up. The second texture is not in the archive and
    // is dropped, so it cannot take up a step of the animation.
    EXPECT_EQ(picture.textures, std::vector<std::string>{"inf/killeffect/head_shot.tga"});
    // Comparing addresses shows that find points into the table's own list. Such a pointer does
    // not outlive a change to that list. Names are matched with their case.
    EXPECT_EQ(table.find("HEADSHOT"), &table.effects[0]);
    EXPECT_EQ(table.find("headshot"), nullptr);
    // Index 4 is one past the last picture and -1 is what an effect without an image holds; both
    // give null, so a caller may pass an effect's index on unchecked but must test the result.
    EXPECT_EQ(table.picture(4), nullptr);
    EXPECT_EQ(table.picture(-1), nullptr);
}

// An effect without pictures has nothing to draw, and a picture without effects cannot be reached
// by name, so parse returns false for either alone.
TEST(KillEffectTable, NeedsBothAnEffectAndAPicture) {
    KillEffects table;
    EXPECT_FALSE(parse_table(table, "<HEADSHOT>\nIMAGE_INDEX=0\n<END>\n"));
    KillEffects pictures_only;
    EXPECT_FALSE(parse_table(pictures_only, "[P]\nINDEX=0\n[END]\n"));

    KillEffects built_in;
    built_in.build_built_in();
    ASSERT_EQ(built_in.effects.size(), 7u);
    const KillEffect* head = built_in.find("HEADSHOT");
    ASSERT_TRUE(head);
    // An effect holds indices, not pictures: image_index leads to the icon and text_index to the
    // caption, both in the same list of pictures.
    const KillPicture* image = built_in.picture(head->image_index);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->fade_state, 7);
    EXPECT_EQ(image->textures.size(), 5u);
    EXPECT_EQ(image->textures.back(), "inf/killeffect/icon_headshot5.tga");
    const KillPicture* caption = built_in.picture(head->text_index);
    EXPECT_FLOAT_EQ(caption->width, 200);
    EXPECT_FLOAT_EQ(caption->height, 40);
    EXPECT_EQ(caption->textures, std::vector<std::string>{"inf/killeffect/text_headshot.tga"});
    EXPECT_EQ(built_in.picture(built_in.find("WEXMOOR")->image_index)->textures.size(), 1u);
}

TEST(KillEffectTable, NumbersAreDecimalAndWithinTheirField) {
    // Puts the given keys into the smallest table that parses. They must end in a line break
    // because [END] follows directly. The picture is returned by value, since the table is gone
    // when the lambda ends.
    const auto picture = [](std::string_view key_lines) {
        KillEffects table;
        EXPECT_TRUE(
            parse_table(table, "<E>\nIMAGE_INDEX=0\n<END>\n[P]\nINDEX=0\n" + std::string(key_lines) + "[END]\n"));
        return table.pictures.empty() ? KillPicture{} : table.pictures[0];
    };
    // The number at the start of the text counts and what follows is ignored, so "+12.5px" is
    // 12.5. Words such as nan and inf, a hexadecimal number, two signs or a value beyond the range
    // give 0; 1e39 would fit a double, but a float ends near 3.4e38.
    const struct {
        const char* line;
        float width;
    } widths[] = {
        {"WIDTH=nan\n", 0},         {"WIDTH=inf\n", 0},     {"WIDTH=-infinity\n", 0}, {"WIDTH=0x40\n", 0},
        {"WIDTH=1e999\n", 0},       {"WIDTH=1e39\n", 0},  // beyond a float
        {"WIDTH=+12.5px\n", 12.5f}, {"WIDTH=-.5\n", -0.5f}, {"WIDTH=+-3\n", 0},       {"WIDTH=2e2\n", 200},
    };
    for (const auto& c : widths) {
        EXPECT_FLOAT_EQ(picture(c.line).width, c.width) << c.line;
    }
    EXPECT_EQ(picture("FADE_STATE=nan\n").fade_state, 0);
    // A whole-number field drops the fraction towards zero, so -7.9 is -7, not -8.
    EXPECT_EQ(picture("FADE_STATE=-7.9\n").fade_state, -7);
    // Converting 1e12 straight to an int would be undefined, so the value is held at the largest
    // int.
    EXPECT_EQ(picture("FADE_STATE=1e12\n").fade_state, 2147483647);

    KillEffects far;  // an index past the range stops at its end, where no slot is
    EXPECT_FALSE(parse_table(far, "<E>\n<END>\n[P]\nINDEX=1e12\n[END]\n"));
    // The list is filled up to the highest index, as index 3 brought 0 to 2 along, so an index
    // this large must be refused before the list grows to reach it.
    EXPECT_TRUE(far.pictures.empty());
}

TEST(KillEffectTable, LoadFallsBackToTheBuiltInSetWithAWarning) {
    const char* warning = "Kill effects: killimage.txt did not read; using the built-in set";
    test::DataFolder data;
    KillEffects table;
    // An old entry is put in first to show that load replaces what the table held and does not add
    // to it.
    table.effects.push_back({.name = "OLD"});
    {
        // Each load has a capture of its own, so the warning from the first cannot satisfy the
        // check on the second.
        const test::LogCapture log;
        table.load(data.assets);  // no table in the archives
        EXPECT_TRUE(log.contains(warning));
    }
    // The flag says that a set is in place, not that the file was read: it is true after the
    // fallback too.
    EXPECT_TRUE(table.loaded);
    EXPECT_EQ(table.effects.size(), 7u);
    EXPECT_FALSE(table.find("OLD"));

    // A table of effects alone reads as nothing: none of it survives beside the built-in set.
    data.add(test::LibraryKind::menu, {test::text_file(KillEffects::table_path, "<MINE>\nIMAGE_INDEX=0\n<END>\n")});
    {
        const test::LogCapture log;
        table.load(data.assets);
        EXPECT_TRUE(log.contains(warning));
    }
    EXPECT_EQ(table.effects.size(), 7u);
    // MINE was read correctly, yet it goes as well: its index 0 would otherwise point at a
    // built-in picture it was not written for.
    EXPECT_FALSE(table.find("MINE"));
}

TEST(KillEffectDisplay, FadesAndStepsThroughItsTextures) {
    // The defaults are 1.8 seconds of showing and 0.1 of fading. At 1.85 half of the fade is left,
    // and past 1.9 there is no strength at all, which is an empty result and not 0.
    KillPicture picture;
    EXPECT_EQ(kill_picture_alpha(picture, 1.8f), 1.0f);
    // The -1 makes an empty result fail the comparison, where reading it directly would be
    // undefined.
    EXPECT_NEAR(kill_picture_alpha(picture, 1.85f).value_or(-1), 0.5f, 1e-4);
    EXPECT_FALSE(kill_picture_alpha(picture, 1.91f));
    picture.fade_out_time = 0;
    EXPECT_EQ(kill_picture_alpha(picture, 1.8f), 1.0f);  // no fade divides by nothing
    EXPECT_FALSE(kill_picture_alpha(picture, 1.805f));

    // With no textures there is no frame to draw, and -1 says so; a caller has to test for it
    // before indexing.
    EXPECT_EQ(kill_picture_frame(picture, 0), -1);
    picture.textures = {"a", "b", "c", "d", "e"};
    EXPECT_EQ(kill_picture_frame(picture, 0.35f), 0);  // not animated
    // An animated picture moves on every 0.1 seconds and starts again after the last: 0.35 gives
    // frame 3, and 0.5 is step 5 of 5 textures, which is frame 0.
    picture.fade_state = kill_picture_animated;
    EXPECT_EQ(kill_picture_frame(picture, 0.05f), 0);
    EXPECT_EQ(kill_picture_frame(picture, 0.35f), 3);
    EXPECT_EQ(kill_picture_frame(picture, 0.45f), 4);
    EXPECT_EQ(kill_picture_frame(picture, 0.5f), 0);
}

TEST(DownScreen, DetailsAndExchangeLines) {
    // Details are joined in a fixed order, health, distance, wall, head, whatever the order of the
    // flags. The distance is shown in whole metres, so 18.4 reads 18.
    DeathReport report{.killer = 4, .flags = KillFlags::head_shot | KillFlags::wall_shot, .killer_health = 12};
    report.distance_m = 18.4f;
    EXPECT_EQ(death_details(report), "They had 12 HP left   -   18 m away   -   THROUGH A WALL   -   HEADSHOT");
    // A health of -1 and a distance of 0 mean not known. Their parts are left out together with
    // the separator, so the line never begins with a dash.
    report.killer_health = -1;
    report.distance_m = 0;
    EXPECT_EQ(death_details(report), "THROUGH A WALL   -   HEADSHOT");
    report.flags = 0;
    EXPECT_EQ(death_details(report), "");

    // Taken is what the killer did to the own soldier and given is the reverse. The count picks
    // the word, 1 time but 2 times.
    report.taken = {.damage = 100, .hits = 1};
    report.given = {.damage = 55, .hits = 2};
    EXPECT_EQ(death_exchange(report), "They hit you 1 time for 100.   You hit them 2 times for 55.");
}

TEST(DownScreen, ReturnLineBannerAndHelp) {
    WorldState world;
    world.own_id = 1;
    world.room.mode = GameMode::team_deathmatch;
    // The time of death is still at its default of 0, so the second argument is also the time
    // since death. Of a 3 second wait, 2.8 leaves 0.2, and at 7 the line stays at 0.0 and does not
    // go negative.
    EXPECT_EQ(return_line(world, 0), "Back in 3.0 s");
    EXPECT_EQ(return_line(world, 2.8), "Back in 0.2 s");
    EXPECT_EQ(return_line(world, 7), "Back in 0.0 s");
    EXPECT_FALSE(spectate_banner_shown(world, 5));

    world.room.mode = GameMode::team_battle;
    EXPECT_EQ(return_line(world, 0), "Waiting for the next round");
    world.watch.death_stage = 3;
    // The banner waits until more than 2.5 seconds have passed since the death: exactly 2.5 is
    // still too early.
    EXPECT_FALSE(spectate_banner_shown(world, 2.5));
    EXPECT_TRUE(spectate_banner_shown(world, 2.6));

    world.room.mode = GameMode::capture_the_captain;
    // A captain who is down gets no countdown in this mode, however long he has waited.
    world.mode.state.soldiers.push_back({.soldier = 1, .role = ModeRole::captain});
    EXPECT_EQ(return_line(world, 9), "Waiting for the next round");
    world.room.mode = GameMode::horror;
    // The same record is turned into a zombie. In horror he is told only that he is rising, while
    // in horror2 he has a 6 second wait, of which 4.5 are left after 1.5.
    world.mode.state.soldiers.back().role = ModeRole::zombie;
    EXPECT_EQ(return_line(world, 1), "Rising...");
    world.room.mode = GameMode::horror2;
    EXPECT_EQ(return_line(world, 1.5), "Back in 4.5 s");

    // The first argument picks between mouse and keys and the touch buttons' names, the second
    // which view the last of them is said to bring.
    EXPECT_EQ(spectate_help(false, true), "Click: next   Right click: previous   Space: their eyes");
    EXPECT_EQ(spectate_help(true, false), "FIRE: next   JUMP: behind them");
}

// The banner keeps its place over a short mode column and stands below a column that holds the bomb's countdown and
// the defuse bar, which it would cover.
TEST(DownScreen, TheBannerStandsClearOfTheModeColumn) {
    WorldState world;
    Settings settings;
    world.own_id = 1;
    world.room.mode = GameMode::team_battle;
    // The view refers to the world and does not copy it, so the bomb added below is seen through
    // the same view.
    const HudView view{.world = world, .settings = settings};
    EXPECT_FLOAT_EQ(spectate_banner_top(view), 96);
    world.mode.state.objects.push_back({.kind = ModeObjectKind::bomb,
                                        .state = ModeObjectState::bomb_defusing,
                                        .value = 2,
                                        .progress = 0.4f,
                                        .seconds_left = 23.2f});
    // The mission line from 66, the countdown below it and the bar below that.
    ASSERT_FALSE(mission_line(view).empty());
    // The mission line takes 22, the countdown 36 and the defuse bar 34, so the banner starts at
    // 158 where it stood at 96 before. The line must not be empty, or its 22 would not belong in
    // the sum.
    EXPECT_FLOAT_EQ(spectate_banner_top(view), 66 + 22 + 36 + 34);
}

TEST(MissionPanel, TextBySideAndGoalLine) {
    WorldState world;
    Settings settings;
    HudView view{.world = world, .settings = settings};
    // Three sources are tried in order as the test fills them in: the mode's own words first, then
    // the map's text for the side, then this plain sentence.
    EXPECT_EQ(mission_text(view), "Wipe out the other side.");
    const qv::MapName entry{.attack = "Break in", .defend = "Hold on"};
    view.map_entry = &entry;
    // The side picks the map's text: red attacks and blue defends. A viewer without a side gets
    // the attackers' words, so the panel is not left empty.
    for (const auto& [side, text] :
         {std::pair{Side::red, "Break in"}, {Side::blue, "Hold on"}, {Side::none, "Break in"}}) {
        world.own.side = side;
        EXPECT_EQ(mission_text(view), text);
    }
    view.mode_description = "The mode's own words.";
    EXPECT_EQ(mission_text(view), "The mode's own words.");

    EXPECT_EQ(goal_line(GameMode::team_battle, 5, 3), "Rounds to win: 5     3 minutes a round");
    EXPECT_EQ(goal_line(GameMode::team_battle, 5, 1), "Rounds to win: 5     1 minute a round");
    // Training has no name for its goal, so the line begins at the colon. Only that start is
    // compared.
    EXPECT_EQ(goal_line(GameMode::training, 0, 10).substr(0, 3), ": 0");
}

TEST(MissionPanel, WrapsWordsAndStopsAfterAWholeParagraph) {
    // Ten units a character, with no font, lets the wrapping be worked out by hand: "ab cd" is
    // exactly 50 and still fits.
    const auto measure = [](std::string_view text) { return 10.0f * static_cast<float>(text.size()); };
    // 5 characters a line of 50 units; a longer word takes a line of its own.
    const std::vector<WrappedLine> lines =
        wrap_paragraphs("ab cd  ef\n\n  toolongword x\nc1\nc2\nc3\nc4", 50, 20, 60, measure);
    std::vector<std::string> texts;
    for (const WrappedLine& line : lines)
        texts.push_back(line.text);
    // "ab cd" fills one line; the empty paragraph is dropped; the third paragraph ends at 60 and is kept whole,
    // and the next top (80) passes 60.
    EXPECT_EQ(texts, (std::vector<std::string>{"ab cd", "ef", "toolongword", "x"}));
    ASSERT_EQ(lines.size(), 4u);
    // Tops go up by the line height of 20 without a jump, so the dropped empty paragraph takes no
    // height either.
    EXPECT_FLOAT_EQ(lines[1].top, 20);
    EXPECT_FLOAT_EQ(lines[2].top, 40);
    EXPECT_FLOAT_EQ(lines[3].top, 60);
}

// The actions write what they are asked to do into calls, so a test can check both which effects
// an event set off and their order. They capture the fixture itself, and world outlasts each
// event, so state builds up within a test.
struct ModeWords : testing::Test {
    WorldState world;
    Settings settings;
    std::vector<std::string> calls;
    ModeEventActions actions{
        .kill_effect = [this](const char* effect) { calls.push_back(effect); },
        .special_point_sound = [this] { calls.push_back("sound"); },
        .explosion = [this](const eng::Vec3&) { calls.push_back("blast"); },
        .place_own = [this](const eng::Vec3&) { calls.push_back("placed"); },
    };
    // Soldier 1 is the own soldier and keeps the default side, red. Bob is put on blue so that
    // there is someone on the other side.
    void SetUp() override {
        world.own_id = 1;
        world.soldier(1).name = "Me";
        world.soldier(2).name = "Bob";
        world.soldier(2).side = Side::blue;
    }
    // Sends one event through apply_mode_event. The index comes before the side in this helper's
    // arguments, and now is 50 unless a test is about time.
    void event(ModeEventType type, uint32_t soldier = 0, uint8_t index = 0, Side side = Side::none, double now = 50) {
        apply_mode_event(world, {.type = type, .soldier = soldier, .side = side, .index = index}, now, actions);
    }
    // Builds a new view for each question, so a mission kind given once does not carry over into
    // the next.
    std::string line(MissionKind kind = MissionKind::none) {
        HudView view{.world = world, .settings = settings};
        view.mission_kind = kind;
        return mission_line(view);
    }
};

TEST_F(ModeWords, MissionLineByModeAndSide) {
    world.room.map = "hospital";
    // One mission reads differently from the two sides: blue guards the object and red fetches it.
    // Its name goes with the map, so on crossroad it is just the objective.
    world.own.side = Side::blue;
    EXPECT_EQ(line(MissionKind::takeback), "Keep the DNA sample from them");
    world.own.side = Side::red;
    EXPECT_EQ(line(MissionKind::takeback), "Take the DNA sample back to your base");
    world.room.map = "crossroad";
    EXPECT_EQ(line(MissionKind::dual), "Bring the objective to your base first");
    EXPECT_EQ(line(), "Eliminate the enemy");

    world.room.mode = GameMode::capture_the_captain;
    EXPECT_EQ(line(), "Bring down their captain");
    world.mode.state.soldiers.push_back({.soldier = 1, .role = ModeRole::captain});
    EXPECT_EQ(line(), "You are the captain: stay alive");

    world.room.mode = GameMode::captain;
    // Soldier 1 was made a captain above and counts once he is alive. Of the three captains on
    // record he alone is both known to the world and standing, hence red 1, blue 0.
    world.soldier(1).alive = true;
    world.mode.state.soldiers.push_back({.soldier = 2, .role = ModeRole::captain});  // down: not counted
    world.mode.state.soldiers.push_back({.soldier = 9, .role = ModeRole::captain});  // unknown: not counted
    EXPECT_EQ(line(), "Captains standing: red 1, blue 0");

    world.room.mode = GameMode::horror;
    // The seconds are rounded up, 12.2 to 13, so the count does not reach 0 before the time is
    // over.
    world.mode.state.outbreak_in = 12.2f;
    EXPECT_EQ(line(), "A rotten smell of the undead... 13");
    // From the outbreak on, the count of both sides takes the place of the countdown.
    world.mode.state.outbreak = 1;
    world.mode.state.humans_alive = 5;
    world.mode.state.undead_alive = 2;
    EXPECT_EQ(line(), "Humans 5   Undead 2");
    world.room.mode = GameMode::training;
    EXPECT_EQ(line(), "");
}

TEST_F(ModeWords, NoticesKeepTheNewestFourAndTheHostsBannerIsSpaced) {
    // The fifth notice pushes out the oldest, "0", which leaves "1" at the front; the newest is at
    // the back.
    for (int i = 0; i < 5; ++i)
        push_mode_notice(world, std::to_string(i), 0, i);
    ASSERT_EQ(world.round.mode_notices.size(), 4u);
    EXPECT_EQ(world.round.mode_notices.front().text, "1");

    world.round.mode_notices.clear();
    event(ModeEventType::host_zombie, 1, 0, Side::none, 50);
    // The banner is emptied by hand so that the event three seconds later can be seen to leave it
    // alone, though it still adds its notice.
    world.round.banner.clear();
    event(ModeEventType::host_zombie, 1, 0, Side::none, 53);
    EXPECT_EQ(world.round.mode_notices.size(), 2u);
    EXPECT_EQ(world.round.banner, "");  // within 5 s of the last
    event(ModeEventType::host_zombie, 2, 0, Side::none, 60);
    EXPECT_EQ(world.round.banner, "THE HOSTS HAVE TURNED");  // every soldier hears of another's turn
    EXPECT_EQ(world.round.mode_notices.size(), 2u);          // the host's own line is his alone

    // No soldier is named here: the side alone says whose captain fell.
    event(ModeEventType::captain_killed, 0, 0, Side::blue);
    EXPECT_EQ(world.round.mode_notices.back().text, "Blue's captain is down");
    event(ModeEventType::item_taken, 1);
    EXPECT_EQ(world.round.mode_notices.back().text, "You have the objective");
    // Soldier 7 is not in the world, so the notice falls back to "Someone".
    event(ModeEventType::infected, 7);
    EXPECT_EQ(world.round.mode_notices.back().text, "Someone was infected");
    event(ModeEventType::bomb_planted, 2, 1);
    EXPECT_EQ(world.round.mode_notices.back().text, "The bomb is set at site B: 35 seconds!");
    EXPECT_EQ(world.round.banner, "BOMB PLANTED");
    EXPECT_TRUE(calls.empty());  // nobody's point but the own soldier's shows an effect
}

TEST_F(ModeWords, SpecialPointsSideSwapsAndRefills) {
    world.room.mode = GameMode::pirate;
    // For this event the index says what happened: 2 is a box opened by the soldier and 0 a box
    // that has appeared. Only the first gives points, so only it brings the effect and then the
    // sound.
    event(ModeEventType::treasure, 1, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"P_OCCUPY", "sound"}));
    EXPECT_EQ(world.round.mode_notices.back().text, "You opened the treasure: +10");
    calls.clear();
    event(ModeEventType::treasure, 1, 0);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(world.round.mode_notices.back().text, "A treasure box has washed up!");

    world.round.mode_notices.clear();
    // A spectator has no side to swap and must stay one, while both soldiers change over. The
    // score moves with the team, so red's 3 becomes blue's.
    world.own.side = Side::spectator;
    world.round.red_score = 3;
    event(ModeEventType::sides_swapped);
    EXPECT_EQ(world.find(2)->side, Side::red);
    EXPECT_EQ(world.find(1)->side, Side::blue);
    EXPECT_EQ(world.own.side, Side::spectator);
    EXPECT_EQ(world.round.blue_score, 3);
    EXPECT_TRUE(world.round.mode_notices.empty());
    EXPECT_EQ(world.round.banner, "SIDES CHANGED");

    const WeaponDef* rifle = weapon_by_name("ak74");
    ASSERT_TRUE(rifle);
    world.own.loadout[0] = rifle->id;
    // The reserve is left nearly empty so that the refill to the weapon's own full amount can be
    // told from no change.
    world.own.reserve[0] = 1;
    event(ModeEventType::box_taken, 1, 4);
    EXPECT_EQ(world.own.reserve[0], rifle->reserve);
    EXPECT_EQ(world.round.mode_notices.back().text, "Supply: Ammunition");

    // The own soldier's life is kept in two places, world.own and his entry among the soldiers.
    // The escape has to clear both, or the HUD and the world would disagree.
    world.own.own_alive = true;
    world.soldier(1).alive = true;
    event(ModeEventType::escaped, 1, 2);
    EXPECT_FALSE(world.own.own_alive);
    EXPECT_FALSE(world.find(1)->alive);
    // This test pushes no record for soldier 1 itself, so the events must have made one for the
    // role to be found.
    EXPECT_EQ(mode_soldier(world, 1)->role, ModeRole::escaped);
}

// The view holds references to the two members above it, so it is declared after them and sees
// each later change to the world.
struct Objectives : testing::Test {
    WorldState world;
    Settings settings;
    HudView view{.world = world, .settings = settings};
    void SetUp() override {
        world.own_id = 1;
        world.camera.eye = {0, 0, 0};
    }
    // A dash means there is no marker at all, which keeps it apart from a marker whose label is
    // empty.
    std::string label(const proto::ModeObject& object) {
        const auto marker = objective_marker(view, object);
        return marker ? marker->label : "-";
    }
    std::string radar(const proto::ModeObject& object) {
        const auto mark = radar_objective(view, object);
        return mark ? mark->label : "-";
    }
};

TEST_F(Objectives, BombSitesAndTheBomb) {
    const proto::ModeObject site_a{.kind = ModeObjectKind::bomb_site, .index = 0};
    const proto::ModeObject site_b{.kind = ModeObjectKind::bomb_site, .index = 1};
    world.mode.state.objects = {site_a, site_b};
    EXPECT_EQ(label(site_b), "B");
    const proto::ModeObject bomb{
        .kind = ModeObjectKind::bomb, .state = ModeObjectState::bomb_planted, .index = 1, .seconds_left = 9.2f};
    // The bomb's index ties it to site B. Once it is planted its own marker replaces that site's,
    // so the two labels do not lie on top of each other, and A keeps its letter.
    world.mode.state.objects.push_back(bomb);
    EXPECT_EQ(label(site_b), "-");
    EXPECT_EQ(label(site_a), "A");
    // Seconds are rounded up here too: 9.2 left reads 0:10.
    EXPECT_EQ(label(bomb), "0:10");
    EXPECT_EQ(radar(bomb), "!");
    EXPECT_EQ(radar(site_b), "B");  // the radar keeps both sites
}

TEST_F(Objectives, ItemsBasesAndWhoSeesThem) {
    // For a carried item the value is the carrier. When that is the own soldier there is no
    // marker, as it would hang on himself.
    proto::ModeObject item{.kind = ModeObjectKind::item, .state = ModeObjectState::item_carried, .value = 1};
    EXPECT_EQ(label(item), "-");
    item.value = 5;
    ASSERT_TRUE(objective_marker(view, item));
    // The marker is raised 200 above the object's position, so that it stands over the carrier's
    // head and not at his feet.
    EXPECT_EQ(objective_marker(view, item)->height_cm, 200);
    EXPECT_EQ(label(item), "CARRIED");

    proto::ModeObject own_base{.kind = ModeObjectKind::zone, .side = Side::red};
    proto::ModeObject their_base{.kind = ModeObjectKind::zone, .side = Side::blue};
    // The own side is still the default, red. In an escape the zone of that side is the way out
    // and is marked, and the other side's zone is not.
    view.mission_kind = MissionKind::escape;
    EXPECT_EQ(label(own_base), "ESCAPE");
    EXPECT_STREQ(objective_marker(view, own_base)->picture, "inf/escape.bmp");
    EXPECT_EQ(label(their_base), "-");
    view.mission_kind = MissionKind::takeback;
    world.own.side = Side::blue;
    EXPECT_EQ(label(own_base), "-");  // only side 0 is shown its base
    EXPECT_EQ(radar(own_base), "H");  // but the radar shows every base
    world.own.side = Side::red;
    EXPECT_EQ(label(own_base), "BASE");
}

TEST_F(Objectives, HumansHelpersAndReaches) {
    const proto::ModeObject crate{
        .kind = ModeObjectKind::horror_box, .state = ModeObjectState::box_ready, .position = {1000, 0, 0}};
    const proto::ModeObject girl{.kind = ModeObjectKind::heal_station, .state = ModeObjectState::station_ready};
    EXPECT_EQ(label(crate), "SUPPLY");
    EXPECT_EQ(label(girl), "HELP!");
    EXPECT_EQ(radar(girl), "+");
    // Supplies and the healer are for humans. Once the own soldier is on record as a zombie they
    // go from the screen and from the radar alike.
    world.mode.state.soldiers.push_back({.soldier = 1, .role = ModeRole::zombie});
    EXPECT_EQ(label(crate), "-");
    EXPECT_EQ(label(girl), "-");
    EXPECT_EQ(radar(girl), "-");

    // The eye is at the origin, so x is the distance. A cannon is marked up to but not including
    // 2500, and being its gunner changes the label but not that limit.
    proto::ModeObject cannon{.kind = ModeObjectKind::cannon, .position = {2499, 0, 0}};
    EXPECT_EQ(label(cannon), "CANNON");
    cannon.state = ModeObjectState::cannon_manned;
    cannon.value = 1;
    EXPECT_EQ(label(cannon), "YOUR CANNON");
    cannon.position = {2500, 0, 0};
    EXPECT_EQ(label(cannon), "-");
}

TEST(RadioMenu, PanelNumbersAndPadHint) {
    // The pad's hint line adds 24 to a panel of seven lines.
    EXPECT_FLOAT_EQ(radio_panel_height(7, false), 194);
    EXPECT_FLOAT_EQ(radio_panel_height(7, true), 218);
    // The index counts from 0 and the keys from 1, so index 6 is key 7. The tenth line is on the 0
    // key, since there is no key for 10.
    EXPECT_EQ(radio_line_number(6), "7.");
    EXPECT_EQ(radio_line_number(9), "0.");
    EXPECT_EQ(radio_pad_hint(eng::PadKind::xbox), "D-pad: choose    A: say    B: close");
    EXPECT_NE(radio_pad_hint(eng::PadKind::dualsense), radio_pad_hint(eng::PadKind::xbox));
}

// A square picture of `size`, white (or clear) within `radius` of its centre and black (or opaque) outside.
eng::Image scope_picture(uint32_t size, float radius, bool with_alpha) {
    eng::Image image = eng::Image::blank(size, size);
    for (uint32_t y = 0; y < size; ++y) {
        for (uint32_t x = 0; x < size; ++x) {
            // The half moves the measuring point to the middle of the pixel. Without it the circle
            // would lie half a pixel off centre in a picture of even size.
            const float dx = static_cast<float>(x) + 0.5f - size / 2.0f;
            const float dy = static_cast<float>(y) + 0.5f - size / 2.0f;
            const bool inside = dx * dx + dy * dy < radius * radius;
            // Four bytes a pixel, row after row: three of colour and then alpha.
            uint8_t* pixel = &image.pixels[(y * size + x) * 4];
            pixel[0] = pixel[1] = pixel[2] = inside ? 255 : 0;
            // With alpha the opening is clear and the rest opaque; without it the whole picture is
            // opaque and only the colours show where the opening is.
            pixel[3] = with_alpha ? (inside ? 0 : 255) : 255;
        }
    }
    return image;
}

TEST(ScopeOverlay, OpaquePicturesBecomeMasksAndAreMeasured) {
    eng::Image opaque = scope_picture(64, 16, false);
    // The mask has to be made before measuring: until then the centre is opaque, which would count
    // as a scope with no opening.
    mask_opaque_scope(opaque);
    const ScopeArt art = measure_scope(opaque, "scope2.bmp");
    EXPECT_EQ(opaque.pixels[(32 * 64 + 32) * 4 + 3], 0);  // white is clear
    EXPECT_EQ(opaque.pixels[3], 255);                     // black is opaque
    EXPECT_EQ(opaque.pixels[0], 0);
    EXPECT_TRUE(art.dark_edges);
    // A radius of 16 makes the opening 32 pixels high in a picture of 64, hence a half.
    EXPECT_FLOAT_EQ(art.opening_height, 0.5f);
    // The scale is 0.94 divided by the opening, here 0.94 / 0.5. For an opening of 1 that would be
    // 0.94, but the scale does not go below 1, as the later check shows.
    EXPECT_NEAR(scope_scale(art.opening_height), 1.88f, 1e-5);
    EXPECT_FALSE(art.dot_sight);

    // A picture with alpha of its own keeps its colours; an opaque centre means no opening.
    eng::Image keyed = scope_picture(64, 16, true);
    keyed.pixels[(32 * 64 + 32) * 4 + 3] = 200;
    // A copy of the pixels is kept because the mask works in place; it must leave a picture alone
    // that already has clear parts.
    const eng::Image before = keyed;
    mask_opaque_scope(keyed);
    EXPECT_EQ(keyed.pixels, before.pixels);
    EXPECT_FLOAT_EQ(measure_scope(keyed, "x").opening_height, 1);
    EXPECT_FLOAT_EQ(scope_scale(1), 1);
    // The dot sight is told by the picture's name, not by its pixels.
    EXPECT_TRUE(measure_scope(keyed, "dot_red.tga").dot_sight);

    WeaponDef rifle;
    EXPECT_EQ(scope_picture_name(rifle), "scope2.bmp");
}

TEST(ModeColumn, BarsAndCountdownOfTheBomb) {
    WorldState world;
    world.own_id = 1;
    // The value is the soldier at work, here the own one, who is called You. The index is left at
    // 0, which is site A.
    proto::ModeObject bomb{
        .kind = ModeObjectKind::bomb, .state = ModeObjectState::bomb_planting, .value = 1, .progress = 0.5f};
    ObjectColumn column = object_column(world, bomb);
    ASSERT_EQ(column.bars.size(), 1u);
    EXPECT_EQ(column.bars[0].label, "You setting the bomb at site A");
    // A bomb still being planted is not ticking, and -1 stands for no countdown, since 0 would be
    // a real one.
    EXPECT_EQ(column.countdown, -1);
    bomb.value = 9;  // nobody the world knows
    EXPECT_EQ(object_column(world, bomb).bars[0].label, " setting the bomb at site A");

    bomb.state = ModeObjectState::bomb_defusing;
    bomb.seconds_left = 10.4f;
    column = object_column(world, bomb);
    EXPECT_EQ(column.countdown, 11);
    ASSERT_EQ(column.bars.size(), 1u);
    EXPECT_EQ(column.bars[0].label, " making it safe");
    // Blinking begins at 10 seconds. From then on the clock decides: at 0.1 the digits are in one
    // half of the blink, at 0.3 in the other.
    EXPECT_FALSE(countdown_blinks(11, 0.1));
    EXPECT_TRUE(countdown_blinks(10, 0.1));
    EXPECT_FALSE(countdown_blinks(10, 0.3));

    // A console's progress of 0.7 gives no bar in this column, unlike the bomb's.
    const proto::ModeObject console{.kind = ModeObjectKind::console, .side = Side::red, .progress = 0.7f};
    EXPECT_TRUE(object_column(world, console).bars.empty());
    EXPECT_EQ(soldier_label(world, 1), "You");
    EXPECT_EQ(soldier_label(world, 7), "");
}

TEST(CannonHud, PromptsByGunnerAndReach) {
    WorldState world;
    Settings settings;
    // One action has a key and the other none. A prompt names the key where there is one and
    // otherwise falls back to the action's name, which is why firing reads "Fire: fire".
    settings.keys[index_of(Action::use)] = 'E';
    settings.keys[index_of(Action::shoot)] = 0;
    world.own_id = 1;
    world.own.own_alive = true;
    // The reach is 170 and includes its end: at 171 there is no prompt, and at 170 there is.
    world.mode.state.objects.push_back({.kind = ModeObjectKind::cannon, .position = {171, 0, 0}});
    const HudView view{.world = world, .settings = settings};
    EXPECT_EQ(cannon_prompt(view).text, "");
    world.mode.state.objects[0].position = {170, 0, 0};
    EXPECT_EQ(cannon_prompt(view).text, "E: man the cannon");
    world.mode.state.objects[0].value = 1;
    world.mode.state.objects[0].state = ModeObjectState::cannon_manned;
    // While the cannon loads, the seconds are shown with one decimal, so 2.46 reads 2.5. At 0 the
    // prompt changes to firing, and leaving is offered in both states.
    world.mode.state.objects[0].seconds_left = 2.46f;
    EXPECT_EQ(cannon_prompt(view).text, "Loading...  2.5 s        E: leave the cannon");
    EXPECT_TRUE(cannon_prompt(view).loading);
    world.mode.state.objects[0].seconds_left = 0;
    EXPECT_EQ(cannon_prompt(view).text, "Fire: fire        E: leave the cannon");
    world.own.own_alive = false;
    EXPECT_EQ(cannon_prompt(view).text, "");

    EXPECT_FLOAT_EQ(cannon_ball_radius(30), 26);
    // The radius shrinks as the argument grows but is still 2 at 6000, so a far ball remains
    // visible.
    EXPECT_FLOAT_EQ(cannon_ball_radius(6000), 2);
}

TEST(HorrorHud, ChoiceTitleAndItems) {
    WorldState world;
    Settings settings;
    world.own_id = 1;
    world.room.mode = GameMode::horror2;
    HudView view{.world = world, .settings = settings};
    // At rank 1 the driller is locked while the hunter is open. The last argument marks the kind
    // that is picked and gives the lit picture.
    EXPECT_STREQ(undead_icon_suffix(Undead::driller, 1, false), "_lock.tga");
    EXPECT_STREQ(undead_icon_suffix(Undead::boss, 1, true), "_on.tga");
    EXPECT_STREQ(undead_icon_suffix(Undead::hunter, 1, false), "_off.tga");
    EXPECT_EQ(undead_picture_key(Undead::boss), "boss");

    world.mode.state.soldiers.push_back(
        {.soldier = 1, .role = ModeRole::zombie, .rank = 1, .status = ModeStatus::choosing_class});
    EXPECT_TRUE(undead_choice_shown(view));
    // The record still says that he is choosing, but once the choice is sent the panel closes, so
    // it cannot be made twice while the answer is awaited.
    world.mode.choice_sent = true;
    EXPECT_FALSE(undead_choice_shown(view));

    proto::ModeSoldier host{.soldier = 1, .role = ModeRole::host_zombie, .kind = Undead::boss, .rank = 3};
    // The host's title comes from his role alone; his kind and rank show only once he is an
    // ordinary zombie.
    EXPECT_EQ(undead_title(view, host), "Host Zombie");
    host.role = ModeRole::zombie;
    EXPECT_EQ(undead_title(view, host), std::string(undead_kind(Undead::boss).name) + "   rank 3");

    // With no key bound, the first box of the undead shows a dash.
    settings.keys[index_of(Action::item_1)] = 0;
    std::vector<HorrorItemBox> boxes = horror_item_boxes(view);  // undead
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].item, HorrorItemType::blood_sucking);
    EXPECT_EQ(boxes[0].key, "-");
    // Without a record the own soldier is human and has four boxes in place of three. The first
    // reads "auto", not the dash, although the same key is still unbound.
    world.mode.state.soldiers.clear();
    boxes = horror_item_boxes(view);
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].key, "auto");
    EXPECT_EQ(boxes[1].item, HorrorItemType::rescue_kit);
}

TEST(TouchControls, LayoutAndSavedPlaces) {
    TouchSettings settings;
    // At 1920 by 1080 entry 0 is FIRE and entry 11 the stick. The touch tests below rely on these
    // places: FIRE at 1705, 780 with a radius of 100, and a stick radius of 120.
    auto placed = touch_layout({1920, 1080}, settings, false, false);
    EXPECT_FLOAT_EQ(placed[0].x, 1705);
    EXPECT_FLOAT_EQ(placed[0].y, 780);
    EXPECT_FLOAT_EQ(placed[0].radius, 100);
    EXPECT_FLOAT_EQ(placed[11].x, 260);
    EXPECT_FLOAT_EQ(placed[11].y, 830);
    EXPECT_FLOAT_EQ(placed[11].radius, 120);
    EXPECT_FALSE(placed[2].shown);  // no scope in hand
    // A saved place is a share of the window and a scale, so it holds for other sizes: 0.5 of 1920
    // is 960. The scale of 3 is held at 2, which gives a radius of 200.
    settings.touch_layout[0] = {0.5f, 0.5f, 3};
    placed = touch_layout({1920, 1080}, settings, true, false);
    EXPECT_FLOAT_EQ(placed[0].x, 960);
    EXPECT_FLOAT_EQ(placed[0].radius, 200);
    EXPECT_TRUE(placed[2].shown);
}

// The controls remember fingers and toggles from one update to the next, so the order of the
// frames in a test matters. A finger that is not in a frame's list has been lifted.
struct Touching : testing::Test {
    TouchControls controls;
    TouchSettings settings;
    TouchFrame frame{.may_act = true, .alive = true};
    std::vector<eng::Touch> touches;

    // Runs one update on a 1920 by 1080 window. The list is moved into a member, so it lives on
    // after the call.
    void frame_with(std::vector<eng::Touch> now) {
        touches = std::move(now);
        controls.update(1920, 1080, touches, settings, frame);
    }
    // A finger that has just landed: its start is where it is now and began is set.
    static eng::Touch down(int id, float x, float y) { return {id, x, y, x, y, true}; }
    // A finger that was down before: it keeps the place it started from, and began is left unset.
    static eng::Touch at(int id, float x, float y, float from_x, float from_y) { return {id, x, y, from_x, from_y}; }
};

TEST_F(Touching, ButtonsPressWithinTheirReach) {
    frame_with({});
    frame_with({down(1, 1705 + 110, 780)});  // 1.1 radii from FIRE
    EXPECT_TRUE(controls.held[0]);
    // The same press must also reach the game's action, which is asked for by its index.
    EXPECT_TRUE(touch_action_held(controls, static_cast<int>(index_of(Action::shoot))));
    frame_with({});
    EXPECT_FALSE(controls.held[0]);
    frame_with({down(2, 1705 + 120, 780)});  // 1.2 radii: a look
    EXPECT_FALSE(controls.held[0]);
    EXPECT_TRUE(controls.touched);

    // A toggle flips with each press; a tap raises its flag for one frame.
    const auto crouch = controls.buttons[index_of(TouchControl::crouch)];
    for (const bool expected : {true, false}) {
        // The empty frame lifts the finger. A toggle answers only to a new press, so without it
        // the second flip would not be a press of its own.
        frame_with({});
        frame_with({down(3, crouch.x, crouch.y)});
        EXPECT_EQ(controls.toggled[index_of(TouchControl::crouch)], expected);
    }
    const auto menu = controls.buttons[index_of(TouchControl::menu)];
    frame_with({down(4, menu.x, menu.y)});
    EXPECT_TRUE(controls.menu_tap);
    // The same finger is still down, but it did not begin in this frame, so the tap is not raised
    // again and the menu would not open twice.
    frame_with({at(4, menu.x, menu.y, menu.x, menu.y)});
    EXPECT_FALSE(controls.menu_tap);
}

TEST_F(Touching, TheStickZoneWalksAndRuns) {
    frame_with({});
    frame_with({down(1, 0.46f * 1920, 900)});  // past 45 % of the width: a look
    ASSERT_EQ(controls.touches.size(), 1u);
    EXPECT_EQ(controls.touches[0].kind, TouchControls::TrackedTouch::Kind::look);
    frame_with({down(2, 0.4f * 1920, 900)});
    ASSERT_EQ(controls.touches.size(), 1u);
    EXPECT_EQ(controls.touches[0].kind, TouchControls::TrackedTouch::Kind::stick);
    // The finger moved 36 of the stick's 120. That is a walk, yet move_right is already 1: the
    // distance chooses walking or running, and the direction is at full strength.
    frame_with({at(2, 0.4f * 1920 + 36, 900, 0.4f * 1920, 900), down(3, 300, 950)});  // 30 % of the radius
    EXPECT_TRUE(controls.moving);
    EXPECT_TRUE(controls.walking);
    EXPECT_FLOAT_EQ(controls.move_right, 1);
    EXPECT_EQ(controls.touches[1].kind, TouchControls::TrackedTouch::Kind::look);  // the stick is taken
    // Up on the screen is a smaller y and means forward. 80 of 120 is far enough to run.
    frame_with({at(2, 0.4f * 1920, 900 - 80, 0.4f * 1920, 900)});
    EXPECT_FALSE(controls.walking);
    EXPECT_FLOAT_EQ(controls.move_forward, 1);
    // 10 of 120 lies in the dead zone, so a finger that trembles in place does not move the
    // soldier.
    frame_with({at(2, 0.4f * 1920 + 10, 900, 0.4f * 1920, 900)});
    EXPECT_FALSE(controls.moving);

    // Dragging on the main FIRE looks too; a key hides the controls and clears the toggles.
    frame_with({});
    frame_with({down(5, 1705, 780)});
    frame_with({at(5, 1725, 780, 1705, 780)});
    // The drag of 20 pixels is divided by the window's height, so the same share of the screen
    // turns the view equally at any size; here it comes to 2.6.
    EXPECT_FLOAT_EQ(controls.look_dx, 20 * 140.4f / 1080);
    // Set by hand so that the clearing can be seen. A toggle left on behind hidden controls could
    // not be switched off by touch.
    controls.toggled[index_of(TouchControl::score)] = true;
    frame.other_input = true;
    frame_with({});
    EXPECT_FALSE(controls.touched);
    EXPECT_FALSE(controls.toggled[index_of(TouchControl::score)]);
}

TEST(TouchControls, OnlyAKeyOtherThanEscapePutsThemAway) {
    struct Case {
        std::vector<int> keys;
        std::vector<eng::MouseButton> buttons;
        bool hides;
    };
    // Mouse buttons do not count either way: alone they leave the controls out, and beside a key
    // they do not keep it from hiding them. Escape beside another key does not either.
    const Case cases[] = {
        {{}, {}, false},
        {{eng::key::escape}, {}, false},  // Escape opens the menu with the controls still out
        {{}, {eng::MouseButton::left, eng::MouseButton::right}, false},
        {{'W'}, {}, true},
        {{eng::key::escape, 'W'}, {}, true},  // a key above Escape's code, pressed with it
        {{eng::key::backspace}, {eng::MouseButton::left}, true},
    };
    for (const Case& c : cases) {
        // A new input state for each case, so no key stays down from the one before.
        eng::InputState input;
        for (const int key : c.keys)
            input.set_key(key, true);
        for (const eng::MouseButton button : c.buttons)
            input.set_mouse_button(button, true);
        EXPECT_EQ(key_hides_touch_controls(input), c.hides) << c.keys.size() << " keys, " << c.buttons.size();
    }
}

TEST(HudProbes, KillEffectRowsAndTheSampleFeed) {
    WorldState world;
    world.own_id = 1;
    world.soldier(1).name = "Me";
    // A colour other than the default 0, so that the own soldier's line can be told from the
    // sample ones.
    world.soldier(1).name_colour = 3;
    const test::DataFolder data;  // without the table: the built-in set stands in
    sample_kill_feed(world, data.assets, false, 10);
    ASSERT_EQ(world.round.kill_feed.size(), 3u);
    const KillLine& own_line = world.round.kill_feed.back();
    EXPECT_EQ(own_line.killer_name, "Me");
    EXPECT_EQ(own_line.killer, 1u);
    EXPECT_EQ(own_line.killer_colour, 3) << "the own soldier's name style";
    EXPECT_EQ(own_line.weapon, weapon_by_code("A006")->id);
    const KillLine& others = world.round.kill_feed.front();
    EXPECT_EQ(others.killer_colour, 0);
    EXPECT_FALSE(world.find(others.killer) || world.find(others.victim)) << "sample ids match no soldier";
    // A hit, not a kill: the hit marker stays white.
    EXPECT_EQ(world.round.last_hit_time, 10);
    EXPECT_NE(world.round.last_kill_time, 10);
    EXPECT_EQ(world.round.kill_effect, "HEADSHOT");
    EXPECT_TRUE(world.round.kill_effects.find("HEADSHOT")) << "the effect is drawn from the table the probe read";

    // Row 31 is not in the table. The call returns null before it changes anything, so the feed
    // and the running effect stay as they were.
    EXPECT_EQ(test_kill_effect(world, 31, 20), nullptr);
    EXPECT_EQ(world.round.kill_feed.size(), 3u);  // untouched
    EXPECT_EQ(world.round.kill_effect_time, 10);

    // A valid row replaces the whole feed with its own line, three becoming one, and returns the
    // effect's name. The line is dated half a second back, 19.5 for a now of 20.
    EXPECT_STREQ(test_kill_effect(world, 4, 20), "HEADSHOT");
    ASSERT_EQ(world.round.kill_feed.size(), 1u);
    EXPECT_EQ(world.round.kill_feed[0].flags, 0x101);
    EXPECT_DOUBLE_EQ(world.round.kill_feed[0].time, 19.5);
    EXPECT_TRUE(world.round.kill_effect_wall);
    EXPECT_STREQ(test_kill_effect(world, 11, 21), "SPECIALPOINT");
    EXPECT_TRUE(world.round.kill_feed.empty());  // a row without a weapon leaves no line
}

}  // namespace
}  // namespace brn
