// A layout page's still picture and its live elements.
#include "Game/Ui/Page.h"

#include "Tests/Game/Ui/UiTest.h"

namespace brn::ui {
namespace {

// Several entries are edge cases. The 300 before the first image's colour is past a byte's range,
// and the colour must still be painted in full. Button 3 has no width. Ids 7 and 8 belong to tabs
// as well as to a combo box and a card grid, so an id alone does not name one element.
constexpr std::string_view page_text = R"(*PAGE {
    *IMAGE { *ID 1 *RECT 0 0 50 50 *BACKCOLOR 300 10 20 30
             *IMAGE { *RECT 0 0 10 10 *BACKCOLOR 255 1 2 3 } }
    *BUTTON { *ID 2 *RECT 100 0 200 20 *UNITTEX "three" }
    *BUTTON { *ID 3 *RECT 50 0 50 20 }
    *HORIZBAR { *ID 4 *RECT 300 0 400 20 }
    *TABCTRL { *ID 5 *TAB { *ID 0 *RECT 0 60 50 80 *UNITTEX "three" }
                     *TAB { *ID 7 *RECT 50 60 100 80 }
                     *TAB { *ID 8 *RECT 100 60 150 80 } }
    *LISTBOX { *ID 6 *RECT 0 100 300 200 *SCROLLID *COLUMN { *WIDTH 60 } }
    *COMBOBOX { *ID 7 *RECT 400 200 500 220 *STYLE "up" }
    *BTNON3BTNCTRL { *ID 8 *RECT 0 300 633 500 }
    *TEXT { *ID 9 *RECT 700 0 1000 60 }
    *HORIZBAR { *ID 10 *RECT 300 30 400 50 *BTN_HEIGHT 20 *LEFTUT "three" *RIGHTUT "three" }
})";

// These match the order of colours that load_strips() paints, so that the colour of one pixel
// tells which frame of a strip is showing.
constexpr ImU32 first_frame = rgb(0xFF0000);
constexpr ImU32 second_frame = rgb(0x00FF00);
constexpr ImU32 third_frame = rgb(0x0000FF);

class PageTest : public UiTest {
protected:
    // The base comes first, since load_strips() uploads through its device and store. The page is
    // loaded last, once its text and its pictures are in the data folder.
    void SetUp() override {
        UiTest::SetUp();
        data.add(LibraryKind::lobby, {test::text_file("page.txt", page_text)});
        load_strips({{"three", 20, 3}});
        ASSERT_TRUE(page.load(data.assets, "Page"));
    }

    // Keeps each answer of a widget that is not `nothing`.
    void note(int answer, int nothing) {
        // Widgets are drawn in every frame and mostly answer "nothing", which is 0 for some and -1
        // for those where 0 is a valid answer.
        if (answer != nothing) answers.push_back(answer);
    }

    Page page;
    std::vector<int> answers;
};

TEST_F(PageTest, TheStillPageSkipsElementsButNotTheirChildren) {
    contents = [&] { page.draw(); };
    EXPECT_EQ(colour_at(25, 25), rgb(0x0A141E));
    EXPECT_EQ(colour_at(150, 10), first_frame);
    // Leaving out element 1 uncovers black at (25, 25), but the image nested in it is still
    // painted at (5, 5).
    contents = [&] { page.draw({0, 1}); };
    EXPECT_EQ(colour_at(25, 25), black());
    EXPECT_EQ(colour_at(5, 5), rgb(0x010203));

    EXPECT_EQ(page.element_rect(2), (kit::Box{100, 0, 200, 20}));
    // An element is not found under another kind's name, nor when its rectangle is empty, as
    // button 3's is.
    EXPECT_FALSE(page.element_rect(2, "TEXT") || page.element_rect(3));
    // A failed load also empties the page: what was painted a moment ago is gone.
    EXPECT_FALSE(page.load(data.assets, "Missing"));
    EXPECT_EQ(colour_at(5, 5), black());
}

TEST_F(PageTest, ButtonsAndArrowBars) {
    bool enabled = true;
    contents = [&] {
        page.draw();
        note(page.draw_button(2, enabled) ? 2 : 0, 0);
        note(page.draw_horiz_bar(4, "", enabled), 0);
        // No element has the id 99, so this must answer 0 like a bar that was not clicked.
        note(page.draw_horiz_bar(99, ""), 0);
    };
    hover({150, 10});
    EXPECT_EQ(colour_at(150, 10), second_frame);
    // The places are the button, the left arrow, the middle of the bar and the right arrow. They
    // give 2, -1, nothing and 1 in the first round. The second round is disabled and adds neither
    // answers nor sounds.
    for (int round = 0; round < 2; ++round, enabled = false) {
        for (const float x : {150.0f, 305.0f, 350.0f, 395.0f}) {
            click({x, 10});
        }
    }
    EXPECT_EQ(answers, (std::vector{2, -1, 1}));
    EXPECT_EQ(click_sounds, 3);
}

TEST_F(PageTest, ADisabledArrowBarKeepsTheStillPagesArrowsAndOnlyGreysItsText) {
    bool enabled = true;
    contents = [&] {
        page.draw();
        note(page.draw_horiz_bar(10, "", enabled), 0);
    };
    // The arrow first has to light up under the mouse, or the first frame seen later would prove
    // nothing.
    hover({305, 40});
    EXPECT_EQ(colour_at(305, 40), second_frame);
    enabled = false;
    click({305, 40});
    EXPECT_EQ(colour_at(305, 40), first_frame);
    EXPECT_EQ(colour_at(395, 40), first_frame);
    EXPECT_TRUE(answers.empty());
}

TEST_F(PageTest, TabsAnswerTheirIdAndTheSelectedOneIsSilent) {
    // Tab 0 is the selected one and the filter disables tab 8. Since 0 is a real id here, -1
    // stands for no answer.
    contents = [&] { note(page.draw_tab_ctrl(5, 0, [](int tab) { return tab != 8; }), -1); };
    for (const float x : {25.0f, 75.0f, 125.0f}) {
        click({x, 70});
    }
    EXPECT_EQ(answers, (std::vector{0, 7}));
    // Tabs 0 and 7 both answered, but only 7 was a change and made a sound.
    EXPECT_EQ(click_sounds, 1);
    EXPECT_EQ(colour_at(25, 70), third_frame);
}

TEST_F(PageTest, AListReportsTheKeyUnderTheMouse) {
    std::vector<ListRow> rows;
    for (int key = 100; key < 110; ++key) {
        // The list box has one column, so the second cell has nowhere to go and must do no harm.
        rows.push_back({{{"cell"}, {"beyond the columns"}}, key});
    }
    contents = [&] {
        const ListHit hit = page.draw_list_box(6, rows, -1);
        if (hit.clicked || hit.right_clicked) answers.push_back(hit.key);
    };
    click({50, 110});  // the title bar
    click({50, 150});
    // More notches than there are rows: the list stops at its end, where key 107 is the first row
    // in view.
    turn_wheel({50, 150}, -9);
    click({50, 130});
    // The list shrinks while scrolled down. It has to come back up, so that the same place now
    // hits key 100.
    rows.resize(1);
    click({50, 130});
    click({50, 150});
    click({50, 150}, ImGuiMouseButton_Right);
    EXPECT_EQ(answers, (std::vector{101, 107, 100, -1}));
}

TEST_F(PageTest, ADropDownListOpensUpwardsAndClampsItsSelection) {
    const std::vector<std::string> items = {"All", "Team", "Clan"};
    int selected = 12;
    // The selection is read after the call, so the noted value is the one just chosen.
    contents = [&] { note(page.draw_combo_box(7, selected, items) ? selected : -1, -1); };
    click({450, 210});
    // Opening the list is enough to bring 12 down to the last of three items.
    EXPECT_EQ(selected, 2);
    // The box begins at y 200 and its list lies above it, with item 1 at y 170.
    click({450, 170});
    click({450, 150});  // it has closed
    EXPECT_EQ(answers, std::vector{1});
}

TEST_F(PageTest, ACardsButtonTakesTheClickOnlyWhereItShows) {
    // Keeps a button's answer apart from a card's, which is an index from 0 to 6.
    constexpr int bought = 100;
    contents = [&] {
        const auto paint = [&](const Card& card) {
            const bool buy = kit::card_button(card.index, "buy_1", card.box.right - 48, card.box.bottom - 27);
            if (buy) answers.push_back(bought + card.index);
        };
        note(page.draw_card_grid(8, 7, -1, paint), -1);
    };
    frame();  // the page is up before the first tap
    tap({250, 350});
    tap({390, 430});
    click({250, 350});
    click({390, 430});
    // One row of cards is 152 high, so 582 is the button of the card below the one at 430. The
    // grid ends at 500 and must not let the click through.
    click({390, 582});  // the fifth card's button, below the grid
    // The grid ends at x 633 and its scroll bar stands to the right. With three cards in a row,
    // one row down turns card 1 into card 4.
    click({645, 490});  // one row down
    click({250, 350});
    EXPECT_EQ(answers, (std::vector{1, bought + 1, 1, bought + 1, 4}));
}

TEST_F(PageTest, TheLogFollowsItsNewestLineUntilItIsScrolledUp) {
    std::vector<LogLine> lines(20, {""});
    contents = [&] { page.draw_log(9, lines); };
    // Adds a line of wide letters and looks for lit pixels near the foot of the log. The text is
    // cleared afterwards, so that it cannot light up a later check.
    const auto last_line_shows = [&] {
        lines.push_back({"MMMMMMMMMM"});
        hover({800, 30});
        bool lit = false;
        for (uint32_t x = 704; x < 712; ++x) {
            lit = lit || colour_at(x, 52) != black();
        }
        lines.back().text.clear();
        return lit;
    };
    EXPECT_TRUE(last_line_shows());
    turn_wheel({800, 30}, 2);
    EXPECT_FALSE(last_line_shows());
}

TEST_F(PageTest, TheLogsLinesBeginBelowItsTopBand) {
    const std::vector<LogLine> lines = {{"MMMMMMMMMM"}};
    float band = 0;
    contents = [&] { page.draw_log(9, lines, band); };
    const auto row_lit = [&](uint32_t y) {
        for (uint32_t x = 704; x < 712; ++x) {
            // Neither the panel's colour nor the black behind it counts as text.
            if (colour_at(x, y) != kit::colours::panel && colour_at(x, y) != black()) return true;
        }
        return false;
    };
    EXPECT_TRUE(row_lit(7));
    // The first line moves down by the band: lit at y 7 without it, at 7 + 23 = 30 with it.
    band = 23;
    EXPECT_FALSE(row_lit(7));
    EXPECT_TRUE(row_lit(30));
}

// The log is a window of its own, which lies over whatever its page draws beside it: a button in the log's top right
// corner takes its clicks only where the log's lines do not begin.
TEST_F(PageTest, AButtonAboveTheLogsLinesTakesItsClick) {
    // Long enough for the line to run beneath the button, which begins at x 888.
    const std::vector<LogLine> lines = {{"MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"}};
    float band = 0;
    int clicks = 0;
    contents = [&] {
        page.draw_log(9, lines, band);
        clicks += kit::text_button(90, {888, 3, 978, 21}, "Global: On");
    };
    click({930, 12});
    EXPECT_EQ(clicks, 0);
    // The button ends at y 21, so a band of 21 just clears it.
    band = 21;
    click({930, 12});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace brn::ui
