// The kit's windows, controls and lists under a real mouse and keyboard. Ids differ between tests, because lists keep
// their scroll positions under them.
#include "Tests/Game/Ui/UiTest.h"

namespace brn::ui::kit {
namespace {

using Kit = UiTest;

// One click lands on each widget: the rows lie at y 10, 30, 50, 70 and 90, and x 40 falls inside
// every one, on the right-hand arrow of the selector, which answers 1. Five widgets thus add up to
// 5.
TEST_F(Kit, DisabledWidgetsHintButTakeNoClicks) {
    bool enabled = false, checked = false;
    int answers = 0;
    std::string hints;
    set_hint_sink(&hints);
    contents = [&] {
        answers += sprite_button(1, "confirm_1", {0, 0, 90, 20}, enabled);
        answers += text_button(1, {0, 20, 90, 40}, "Text", enabled);
        answers += checkbox(1, 0, 40, "A long label", &checked, enabled);
        answers += arrow_selector(1, {0, 60, 46, 80}, "", enabled);
        answers += radio(1, 0, 80, "A long label", false, enabled, "Why not");
    };
    // The first round runs disabled and expects nothing. The end of the body then enables the
    // widgets, so that the same clicks count in the second. The totals are not reset between
    // rounds.
    for (const int expected : {0, 5}) {
        for (float y = 10; y < 100; y += 20) {
            click({40, y});
        }
        EXPECT_EQ(answers, expected);
        EXPECT_EQ(click_sounds, expected);
        EXPECT_EQ(checked, enabled);
        EXPECT_EQ(hints, "Why not");
        enabled = true;
    }
    // The sink is the address of a local string, so it has to be withdrawn before the test
    // returns.
    set_hint_sink(nullptr);
}

TEST_F(Kit, EscapeClosesAWindowUnlessSuppressedOrTyping) {
    bool open = true, suppress = true;
    int entered = 0;
    // The é takes bytes four and five. A limit of 4 bytes would split it, so the whole letter goes
    // and "caf" is left, with one byte free.
    std::string text = "caf\xC3\xA9 au lait";
    contents = [&] {
        if (suppress) suppress_escape();
        if (!open || !begin_window("##dialog", {100, 100, 500, 300}, "Title", &open)) return;
        entered += edit_box(1, {120, 140, 400, 162}, text, 4);
        end_window();
    };
    // Escape comes while suppressed, so the window must still be up for the typing that follows.
    // The text is cut with no key typed into the box.
    hover({0, 0});
    press(ImGuiKey_Escape);
    EXPECT_EQ(text, "caf");

    suppress = false;
    click({390, 150});
    // There is room for one byte more: the "e" goes in and the "s" is refused.
    ImGui::GetIO().AddInputCharactersUTF8("es");
    frame();
    EXPECT_EQ(text, "cafe");
    press(ImGuiKey_Enter);
    EXPECT_EQ(entered, 1);
    // The box has the keyboard again, so the first Escape only ends the typing and the window
    // needs a second one.
    click({390, 150});
    press(ImGuiKey_Escape);
    EXPECT_TRUE(open);
    press(ImGuiKey_Escape);
    EXPECT_FALSE(open);

    open = true;
    // This is the close button in the top right corner, 14 left of the window's right edge and 12
    // below its top. The frames that hover() runs first bring the window back before the press.
    click({486, 112});
    EXPECT_FALSE(open);
}

// A box of characters holds that many letters of any script, within its bytes; typing past them is refused.
TEST_F(Kit, AnEditBoxOfCharactersCountsLettersWithinItsBytes) {
    std::string text = "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";  // four of "é", eight bytes
    // Far more bytes than the text needs, so the limit of 3 letters is the one that binds.
    int bytes = 250;
    contents = [&] {
        edit_box(1, {120, 140, 400, 162}, text, bytes, nullptr, false, true, colours::field, white(), 3);
    };
    // No key is needed for the cut: drawing the box once trims four letters to three.
    frame();
    EXPECT_EQ(text, "\xC3\xA9\xC3\xA9\xC3\xA9");
    click({390, 150});
    ImGui::GetIO().AddInputCharactersUTF8("ab");
    frame();
    EXPECT_EQ(text, "\xC3\xA9\xC3\xA9\xC3\xA9");
    // Backspace takes off a whole two-byte letter. The three-byte letter then fills the third
    // place, for 7 bytes in all, and the "z" is one letter too many.
    press(ImGuiKey_Backspace);
    ImGui::GetIO().AddInputCharactersUTF8("\xE6\x97\xA5z");
    frame();
    EXPECT_EQ(text, "\xC3\xA9\xC3\xA9\xE6\x97\xA5");

    text.clear();
    // Now the bytes bind first: two letters of two bytes fill the 4, although a third letter would
    // be allowed.
    bytes = 4;
    frame();
    ImGui::GetIO().AddInputCharactersUTF8("\xC3\xA9\xC3\xA9\xC3\xA9");
    frame();
    EXPECT_EQ(text, "\xC3\xA9\xC3\xA9");
}

// Both windows are drawn from one function, the lower first, and the test follows the keyboard
// between them. The final text "abd" proves that the "c", typed while the upper window was open,
// never reached the box below.
TEST_F(Kit, AWindowBegunAfterAnotherLiesOverItAndTakesTheKeys) {
    bool lower = true, upper = false;
    int upper_clicks = 0;
    std::string text;
    contents = [&] {
        if (lower && begin_window("##lower", {100, 100, 900, 700}, "Lower", &lower)) {
            edit_box(1, {120, 140, 400, 162}, text, 16);
            end_window();
        }
        if (upper && begin_window("##upper", {300, 300, 700, 500}, "Upper", &upper)) {
            upper_clicks += text_button(2, {320, 340, 480, 364}, "Yes");
            end_window();
        }
    };
    click({390, 150});
    ImGui::GetIO().AddInputCharactersUTF8("ab");
    frame();
    upper = true;
    // The upper window has to be begun once before the "c" is typed, or the box below would still
    // hold the keyboard.
    frame();
    ImGui::GetIO().AddInputCharactersUTF8("c");
    frame();
    click({400, 352});
    EXPECT_EQ(upper_clicks, 1);
    // One Escape closes one window: the upper goes and the lower stays.
    press(ImGuiKey_Escape);
    EXPECT_FALSE(upper);
    EXPECT_TRUE(lower);

    click({390, 150});
    ImGui::GetIO().AddInputCharactersUTF8("d");
    frame();
    frame();
    EXPECT_EQ(text, "abd");
    // A click on bare window takes the keyboard from the box. Otherwise the Escape would end the
    // typing and leave the window open.
    click({800, 650});
    press(ImGuiKey_Escape);
    EXPECT_FALSE(lower);
}

TEST_F(Kit, ASliderFollowsTheMouseAndTheWheel) {
    float value = 0, reversed = 3;
    contents = [&] {
        track_bar(1, {0, 0, 256, 20}, &value, 0, 100, "%.0f");
        track_bar(2, {0, 20, 256, 40}, &reversed, 100, 0);
    };
    // The travel is not the full box: 55 of 256 would give about 21, but the value wanted is 25.
    click({55, 10});
    EXPECT_FLOAT_EQ(value, 25);
    // A notch is worth 5 here, a twentieth of the range, so 25 becomes 30.
    turn_wheel({55, 10}, 1);
    EXPECT_FLOAT_EQ(value, 30);
    // The range runs from 100 down to 0, so a notch up lowers the value. A step of 5 from 3 would
    // end at -2, and the bar stops at 0.
    turn_wheel({55, 30}, 1);
    EXPECT_EQ(reversed, 0);
}

// Eleven rows show at a time. Selection 25 is brought in as the last of rows 15 to 25, and the
// furthest top row is 30 - 11 = 19. The test finds the scroll position by clicking the first
// visible row.
TEST_F(Kit, APickListShowsANewSelectionOnceAndScrolls) {
    const std::vector<std::string> items(30, "item");
    int selected = 25, picked = -1;
    contents = [&] {
        if (const int clicked = pick_list(10, {0, 0, 200, 200}, items, selected); clicked >= 0) picked = clicked;
    };
    // Answers the last item picked, so it tells the top row only if the click lands on one. The
    // caller then stores the answer in `selected`, as a real owner of the list would.
    const auto top_row = [&] {
        click({50, 10});
        return picked;
    };
    EXPECT_EQ(top_row(), 15);
    selected = 15;
    // Two notches up move the list six rows, from 15 to 9. Row 15 is still the selection, and the
    // list must not jump back to it.
    turn_wheel({50, 10}, 2);
    EXPECT_EQ(top_row(), 9);
    selected = 9;
    // This is the foot of the scroll bar, which moves the list down by a single row.
    click({190, 190});
    EXPECT_EQ(top_row(), 10);
    selected = 10;
    // Far more notches than there are rows, to show that scrolling stops at the end.
    turn_wheel({50, 10}, -50);
    EXPECT_EQ(top_row(), 19);
}

TEST_F(Kit, RowsAndTilesArePaintedOnlyWhereTheyShow) {
    std::vector<int> rows, clicks;
    int tiles = 0;
    contents = [&] {
        // The contents run again in every frame, so the records start afresh and hold what the
        // latest frame painted.
        rows.clear();
        tiles = 0;
        // Rows 40 high in a box of 100 show two in full and a third in part, so the painter is
        // called for 0, 1 and 2.
        row_list(11, {400, 0, 600, 100}, 9, 40, -1, [&](int index, Box, bool, bool) { rows.push_back(index); });
        // Four tiles fit side by side. The second line shows in part and the third, with tile 8
        // alone, does not show, which makes 8 calls.
        const int tile = tile_grid(12, {0, 0, 300, 100}, 9, 60, -1, [&](int, Box) { ++tiles; });
        if (tile >= 0) clicks.push_back(tile);
    };
    // The first place is on tile 5, the second tile of the second line. The others fall between
    // two tiles, in the left margin and beyond the fourth column, and must answer nothing.
    for (const ImVec2 place : {ImVec2(70, 70), ImVec2(66, 30), ImVec2(2, 30), ImVec2(270, 30)}) {
        click(place);
    }
    EXPECT_EQ(rows, (std::vector{0, 1, 2}));
    EXPECT_EQ(tiles, 8);
    turn_wheel({30, 30}, -2);
    // Scrolled to the end, tile 8 stands first in its line. The place beside it is past the last
    // tile and answers nothing.
    click({30, 30});
    click({90, 30});
    EXPECT_EQ(clicks, (std::vector{5, 8}));
}

TEST_F(Kit, AButtonInARowTakesItsClickAndTheRowTakesTheRestWhereItShows) {
    std::vector<int> rows, pressed;
    int below = 0;
    contents = [&] {
        // Rows 40 high in a list 98 high inside its frame: the third row shows in part, and its button reaches under
        // the list, over the button there.
        const int row = row_list(13, {0, 0, 200, 100}, 3, 40, -1, [&](int index, Box box, bool, bool) {
            if (text_button(20 + index, box.right_part(60), "Go")) pressed.push_back(index);
        });
        if (row >= 0) rows.push_back(row);
        below += text_button(30, {0, 104, 200, 130}, "Below");
    };
    // In turn: the button of row 0, the bare part of row 1, the button under the list at a place
    // the third row's hidden part covers, and the visible part of that row's own button.
    click({150, 20});
    click({50, 60});
    click({150, 110});
    click({150, 90});
    EXPECT_EQ(pressed, (std::vector{0, 2}));
    EXPECT_EQ(rows, (std::vector{1}));
    EXPECT_EQ(below, 1);

    tap({50, 20});
    tap({150, 60});
    turn_wheel({150, 50}, -1);  // over a button: the list scrolls all the same
    // The content is 120 high in a view of 98, so the list has scrolled its full 22. Content 41 is
    // now at y 20, which is row 1, and content 81 at y 60, which is row 2.
    tap({150, 20});
    tap({50, 60});
    EXPECT_EQ(pressed, (std::vector{0, 2, 1, 1}));
    EXPECT_EQ(rows, (std::vector{1, 0, 2}));
}

}  // namespace
// A screen takes the pointer everywhere; a part of one only over its box, so that a click or a drag beside a bar at
// the foot is the game's.
TEST_F(Kit, AScreenPartTakesThePointerOnlyOverItsBox) {
    constexpr Box bar = {0, 706, 1024, 768};
    bool whole = false;
    // With this left on, draw() would wrap the contents in a screen of its own, and that would
    // take the pointer everywhere.
    in_screen = false;
    contents = [&] {
        if (whole) {
            begin_screen("##whole");
        } else {
            begin_screen_part("##bar", bar);
        }
        fill_rect(bar, 0xaa000000);
        end_screen();
    };
    // The bar begins at y 706, so y 300 is outside it and y 730 inside. Only the part tells the
    // two apart.
    const struct {
        bool whole;
        ImVec2 pointer;
        bool taken;
    } cases[] = {
        {false, {500, 300}, false},
        {false, {500, 730}, true},
        {true, {500, 300}, true},
        {true, {500, 730}, true},
    };
    for (const auto& c : cases) {
        whole = c.whole;
        hover(c.pointer);
        EXPECT_EQ(layer.has_pointer(), c.taken) << (c.whole ? "screen" : "part") << " at y " << c.pointer.y;
    }
}

// The arming lasts less than three seconds: 2.9 seconds on, the second press acts, while at
// exactly 3 it has lapsed. Asking armed() about another button or target answers false but does
// not undo the arming.
TEST(TwoStep, ArmsThenActsOnlyForTheSameButtonAndTargetInTime) {
    kit::TwoStep sure;
    EXPECT_FALSE(sure.press(1, "Ash", 10));
    EXPECT_TRUE(sure.armed(1, "Ash", 12.9));
    EXPECT_FALSE(sure.armed(1, "Birch", 11));
    EXPECT_FALSE(sure.armed(2, "Ash", 11));
    EXPECT_TRUE(sure.press(1, "Ash", 12.9));
    EXPECT_FALSE(sure.armed(1, "Ash", 13));  // carried out: it must be armed again

    EXPECT_FALSE(sure.press(1, "Ash", 20));
    EXPECT_FALSE(sure.armed(1, "Ash", 23));    // three seconds on, it is at rest again
    EXPECT_FALSE(sure.press(1, "Ash", 23.5));  // too late: this click arms it anew
    EXPECT_FALSE(sure.press(2, "Ash", 24));    // another button takes the arming over
    EXPECT_FALSE(sure.press(1, "Ash", 24.5));
    EXPECT_TRUE(sure.press(1, "Ash", 25));
}

TEST(NumberField, ReadsAWholeDecimalNumber) {
    struct Case {
        const char* text;
        std::optional<uint32_t> value;
    };
    // Leading spaces and a sign are accepted, and a number too large for 32 bits stops at the
    // largest. Text without a digit, or with anything left over after the digits, gives no value.
    const Case cases[] = {{"5", 5},
                          {"  42", 42},
                          {"+7", 7},
                          {"-1", UINT32_MAX},  // wraps, so that it ends at the top of a range
                          {"99999999999999999999999", UINT32_MAX},
                          {"", std::nullopt},
                          {"-", std::nullopt},
                          {"12a", std::nullopt},
                          {"1 2", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(kit::parse_whole_number(c.text), c.value) << c.text;
}

}  // namespace brn::ui::kit
