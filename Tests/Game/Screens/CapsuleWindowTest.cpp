// The window that shows what a capsule held, drawn on a real window and closed the ways a player closes it.
#include "Game/Screens/Shop/Shop.h"
#include "Tests/Game/Screens/ScreenWindow.h"

namespace brn {
namespace {

class CapsuleWindow : public ScreenWindow {
protected:
    // One frame of the shop page's end: the window while the turn is revealed.
    void frame() {
        ScreenWindow::frame([this] {
            CapsuleTurn& turn = state.shop.capsule_turn;
            if (turn.revealed()) capsule_result_window(context, nullptr);
        });
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }
};

// Escape and the cross end the turn in the frame that closes the window; what the turn held is not read after that.
// The text is long enough to live outside the result, so a read of it once dropped is a read of freed memory.
TEST_F(CapsuleWindow, ClosingItEndsTheTurnAndDrawsNothingOfIt) {
    for (const bool by_escape : {true, false}) {
        SCOPED_TRACE(by_escape ? "Escape" : "the cross");
        CapsuleTurn& turn = state.shop.capsule_turn;
        turn = {.machine = 3,
                .started = clock.now,
                .result = proto::CapsuleResult{.item = 3,
                                               .ok = true,
                                               .prize = {.kind = PrizeKind::sp},
                                               .text = "SP 5,000 came out of the capsule machine"},
                .shown = clock.now};
        layer.test_pointer = {708, 212};  // over the window's cross
        frames(4);
        ASSERT_TRUE(turn.revealed());
        if (by_escape) {
            ImGui::GetIO().AddKeyEvent(ImGuiKey_Escape, true);
            frame();
            ImGui::GetIO().AddKeyEvent(ImGuiKey_Escape, false);
        } else {
            ImGui::GetIO().AddMouseButtonEvent(ImGuiMouseButton_Left, true);
            frame();
            ImGui::GetIO().AddMouseButtonEvent(ImGuiMouseButton_Left, false);
        }
        frame();
        EXPECT_FALSE(turn.result.has_value());
        EXPECT_LT(turn.started, 0);
        frames(2);
    }
}

}  // namespace
}  // namespace brn
