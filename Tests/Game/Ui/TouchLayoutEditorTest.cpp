// Arranging the touch controls with the mouse: sizing in tenths, dragging to the edge, which control a click takes,
// and how the editor ends.
#include "Game/Ui/DesignSpace.h"
#include "Game/Ui/TouchControls.h"
#include "Tests/Game/Ui/UiTest.h"

namespace brn::ui {
namespace {

// In the order of the row from left to right: row_button() multiplies by these values.
enum RowButton { smaller, bigger, reset, reset_all, done };

class TouchArrange : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The editor answers false when it is to end. That is kept in `closed`, because the
        // contents go on being drawn afterwards.
        contents = [this] {
            if (!edit_touch_layout(settings, screen, selected)) closed = true;
        };
        frame();
    }

    // The centre of a button of the row in the middle of the screen.
    ImVec2 row_button(RowButton button) const {
        // Five buttons of 96 and four gaps of 8 make 512, so the row starts at x 256 and, for
        // example, the centre of `done` is 256 + 4 * 104 + 48 = 720.
        const float width = scaled(96);
        const float gap = scaled(8);
        const float left = screen.width / 2 - (5 * width + 4 * gap) / 2;
        return {left + static_cast<float>(button) * (width + gap) + width / 2, screen.height / 2};
    }

    PlacedTouchControl placed(TouchControl control) const {
        // The layout is indexed by the control's own value, as the settings are.
        return touch_layout(screen, settings, true, true)[static_cast<size_t>(control)];
    }

    TouchScreen screen{1024, 768};
    TouchSettings settings;
    int selected = 0;
    bool closed = false;
};

TEST_F(TouchArrange, SizesInTenthsWithinTheirLimits) {
    // A step ends on a whole tenth, not a tenth away: 1.24 goes to 1.3. The sizes stop at 0.5 and
    // 2.
    const struct {
        float scale;
        RowButton button;
        float wanted;
    } cases[] = {
        {0.55f, smaller, 0.5f}, {0.5f, smaller, 0.5f}, {1.0f, smaller, 0.9f},
        {1.95f, bigger, 2.0f},  {1.24f, bigger, 1.3f}, {2.0f, bigger, 2.0f},
    };
    for (const auto& c : cases) {
        settings.touch_layout[0].scale = c.scale;
        // `selected` is still 0, so the row changes the control whose scale was just set.
        click(row_button(c.button));
        EXPECT_FLOAT_EQ(settings.touch_layout[0].scale, c.wanted) << c.scale;
    }
    EXPECT_EQ(selected, 0) << "a click on the row picks no control under it";
    EXPECT_FALSE(closed);
}

TEST_F(TouchArrange, TheStickIsPickedOverAButtonAndStopsAtTheEdge) {
    const auto stick = static_cast<size_t>(TouchControl::stick);
    settings.touch_layout[0] = {0.25f, 0.7f, 1};  // Fire lies on the stick
    settings.touch_layout[stick] = {0.25f, 0.7f, 1.5f};
    const PlacedTouchControl before = placed(TouchControl::stick);
    hover({before.x, before.y});
    // The press is sent by hand because click() would let go again at once, and a drag needs the
    // button held while the pointer moves.
    ImGui::GetIO().AddMouseButtonEvent(ImGuiMouseButton_Left, true);
    frame();
    EXPECT_EQ(selected, static_cast<int>(stick));
    hover({2, 3});  // well past the rim
    ImGui::GetIO().AddMouseButtonEvent(ImGuiMouseButton_Left, false);
    frame();
    // The whole circle stays on the screen, so its centre stops one radius from the left and top
    // edges. Places are stored as fractions of the screen and are multiplied back to pixels here.
    const float r = placed(TouchControl::stick).radius;
    EXPECT_NEAR(settings.touch_layout[stick].x * screen.width, r, 0.01f);
    EXPECT_NEAR(settings.touch_layout[stick].y * screen.height, r, 0.01f);
    EXPECT_FLOAT_EQ(settings.touch_layout[stick].scale, 1.5f);
    hover({500, 100});  // the button is up: nothing follows
    EXPECT_NEAR(settings.touch_layout[stick].x * screen.width, r, 0.01f);

    click(row_button(reset_all));
    for (const TouchPlace& place : settings.touch_layout) {
        EXPECT_EQ(place, TouchPlace{});
    }
}

TEST_F(TouchArrange, EscapeEndsItAsDoneDoes) {
    settings.touch_layout[3].scale = 1.2f;
    press(ImGuiKey_Escape);
    EXPECT_TRUE(closed);
    EXPECT_FLOAT_EQ(settings.touch_layout[3].scale, 1.2f) << "what was changed stays";
    // Cleared so that the second ending is seen for itself.
    closed = false;
    click(row_button(done));
    EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace brn::ui
