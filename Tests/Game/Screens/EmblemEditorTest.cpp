/*
 * Drives the emblem maker's editing functions on a bare SocialState, with no window. The state
 * holds the shapes, the selected index, the drag under way and the undo and redo lists, and each
 * call edits it in place. Moves, sizes and turns change the shapes at once, while undo steps are
 * recorded separately by emblem_note_change, which has to run after each frame's change with a
 * copy of the shapes from before it.
 */
#include <gtest/gtest.h>

#include "Game/Screens/Context/SocialState.h"
#include "Game/Screens/Social/EmblemEditor.h"

namespace brn {
namespace {

SocialState with_shapes(std::vector<EmblemShape> shapes) {
    SocialState state;
    state.emblem_work.emblem = std::move(shapes);
    // The last shape is the one in hand. An empty list gives -1, which is also the value for
    // nothing selected.
    state.emblem_selected = static_cast<int>(state.emblem_work.emblem.size()) - 1;
    return state;
}

// One frame of the maker: a change made inside it, then the bookkeeping.
void frame(SocialState& state, const std::function<void()>& change, bool mouse_down) {
    // Copied before the change runs, since the bookkeeping needs the old shapes to tell whether
    // anything changed and what to go back to.
    const std::vector<EmblemShape> before = state.emblem_work.emblem;
    change();
    emblem_note_change(state, before, false, mouse_down);
}

TEST(EmblemEditor, ADragIsOneUndoStepAndANewChangeEmptiesRedo) {
    SocialState state = with_shapes({{.x = 100}});
    // Set by hand in place of a press, so that emblem_drag_to moves the shape.
    state.emblem_drag = static_cast<int>(EmblemDrag::moving);
    // Ten changed frames with the button held count as one drag. The idle frame after them, with
    // the button up, ends it, and a single undo goes from 110 straight back to 100.
    for (int x = 101; x <= 110; ++x) {
        frame(
            state, [&] { emblem_drag_to(state, ImVec2(static_cast<float>(x), 100), false); }, true);
    }
    frame(
        state, [] {}, false);
    EXPECT_EQ(state.emblem_work.emblem[0].x, 110);
    ASSERT_EQ(state.emblem_undo.size(), 1u);
    EXPECT_TRUE(emblem_undo_step(state));
    EXPECT_EQ(state.emblem_work.emblem[0].x, 100);
    EXPECT_EQ(state.emblem_redo.size(), 1u);
    EXPECT_TRUE(emblem_redo_step(state));
    EXPECT_EQ(state.emblem_work.emblem[0].x, 110);
    EXPECT_TRUE(emblem_undo_step(state));
    // The undo just before put a step in the redo list. This new change must empty it, or redo
    // would bring back shapes from a course already left.
    frame(
        state, [&] { emblem_nudge(state, 1, 0); }, false);
    EXPECT_TRUE(state.emblem_redo.empty());
    EXPECT_FALSE(emblem_redo_step(state));
}

TEST(EmblemEditor, OnlyTheLastSixtyFourChangesCanBeUndone) {
    SocialState state = with_shapes({{.x = 0}});
    // The button is up in every frame, so each nudge is its own step. The 65 nudges bring x to 65,
    // the oldest step is dropped, and 64 undos stop at 1 instead of 0.
    for (int i = 0; i < 65; ++i) {
        frame(
            state, [&] { emblem_nudge(state, 1, 0); }, false);
    }
    EXPECT_EQ(state.emblem_undo.size(), emblem_undo_depth);
    while (emblem_undo_step(state)) {
    }
    EXPECT_EQ(state.emblem_work.emblem[0].x, 1);
}

TEST(EmblemEditor, NudgesCopiesAndTheShapeLimit) {
    SocialState state = with_shapes({{.x = 2, .y = 198}});
    // Positions are held within 0 to 200: 2 - 5 stops at 0 and 198 + 5 at 200. The copy made from
    // 195 is shifted and stops at 200 in the same way.
    emblem_nudge(state, -5, 5);
    EXPECT_EQ(state.emblem_work.emblem[0].x, 0);
    EXPECT_EQ(state.emblem_work.emblem[0].y, 200);
    state.emblem_work.emblem[0].x = 195;
    emblem_copy(state);
    ASSERT_EQ(state.emblem_work.emblem.size(), 2u);
    EXPECT_EQ(state.emblem_work.emblem[1].x, 200);
    EXPECT_EQ(state.emblem_selected, 1);
    // The selection follows the shape down the list, from 1 to 0, so the same shape stays in hand.
    emblem_lower(state);
    EXPECT_EQ(state.emblem_selected, 0);

    SocialState single = with_shapes({{}});
    emblem_remove(single);
    EXPECT_EQ(single.emblem_selected, -1);
    EXPECT_TRUE(single.emblem_work.emblem.empty());

    SocialState full = with_shapes(std::vector<EmblemShape>(max_emblem_shapes, EmblemShape{.r = 9}));
    EXPECT_FALSE(emblem_add(full, 3));
    full.emblem_work.emblem.pop_back();
    // Taking the last shape off directly leaves the selection one past the end. It is brought back
    // into range first because emblem_add takes its colour from the selected shape.
    emblem_clamp_selection(full);
    EXPECT_TRUE(emblem_add(full, 31));
    EXPECT_EQ(full.emblem_work.emblem.back().type, 31);
    EXPECT_EQ(full.emblem_work.emblem.back().r, 9);  // the colour of the shape that was in hand
}

TEST(EmblemEditor, APressPicksTheTopShapeOrNone) {
    SocialState state = with_shapes(
        {{.x = 100, .y = 100, .scale_x = 80, .scale_y = 80}, {.x = 120, .y = 100, .scale_x = 40, .scale_y = 40}});
    state.emblem_selected = -1;
    emblem_press(state, ImVec2(125, 100));  // inside both
    // Later shapes lie on top, so of the two under the pointer the second is picked.
    EXPECT_EQ(state.emblem_selected, 1);
    EXPECT_EQ(state.emblem_drag, static_cast<int>(EmblemDrag::moving));
    state.emblem_drag = 0;
    emblem_press(state, ImVec2(10, 10));
    EXPECT_EQ(state.emblem_selected, -1);
}

TEST(EmblemEditor, ShiftKeepsTheProportionsAndTurnsInSteps) {
    SocialState state = with_shapes({{.x = 100, .y = 100, .scale_x = 100, .scale_y = 50}});
    state.emblem_drag = static_cast<int>(EmblemDrag::sizing);
    // The pointer is 60 right of the centre, which makes a width of 120. Shift applies that growth
    // of 1.2 to the height as well, 50 to 60, in place of the 20 the pointer's own height would
    // give.
    emblem_drag_to(state, ImVec2(160, 110), true);
    const EmblemShape& shape = state.emblem_work.emblem[0];
    EXPECT_EQ(shape.scale_x, 120);
    EXPECT_EQ(shape.scale_y, 60);
    state.emblem_drag = static_cast<int>(EmblemDrag::turning);
    // The pointer is 50 right of and 20 above the centre, about 68 degrees clockwise from straight
    // up, and 75 is the nearest multiple of 15. The wheel then adds 5.
    emblem_drag_to(state, ImVec2(150, 80), true);  // about 68 degrees
    EXPECT_EQ(shape.turn, 75);
    emblem_wheel(state, 1);
    EXPECT_EQ(shape.turn, 80);
}

TEST(EmblemEditor, TheColourCode) {
    // The hash sign and outer spaces are optional and letters may be of either case, but there
    // must be exactly six hex digits. Anything else gives no value rather than a part of a colour.
    EXPECT_EQ(read_colour_code("#1a2B3c"), 0x1A2B3Cu);
    EXPECT_EQ(read_colour_code(" FFFFFF "), 0xFFFFFFu);
    for (const char* bad : {"#12345", "1234567", "#12345G", "", "#"}) {
        EXPECT_FALSE(read_colour_code(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace brn
