// The staff panel's Shop tab in the running game, against a real game server and the local account service over
// loopback: a Game Master changes the coin price and the lobby line, saves, and the tab follows the server again.
// Photographs go to live_photos/ in the test's folder, to be looked at.
#include <gtest/gtest.h>

#include <filesystem>

#include <imgui.h>

#include "Game/Screens/Staff/ShopEdits.h"
#include "Game/Ui/Kit/LayoutSpace.h"
#include "Tests/Game/Session/LiveRun.h"

namespace brn {
namespace {

constexpr double step_seconds_limit = 60;
constexpr int settle_frames = 12;

// The stages follow in this order, and a stage hands on once what it waits for has come and its
// frames have passed.
enum class Stage { join, look, edit, saved, done };

TEST(StaffLive, AGameMasterSavesTheShopOnARealServer) {
    const std::filesystem::path folder = std::filesystem::current_path() / "live_photos";
    test::LocalService plas;
    test::LocalServer server(plas, 91, 2);
    App app(test::live_launch(folder, plas));

    test::LiveStages<Stage> run(step_seconds_limit);
    // The App takes the welcome itself.
    test::LiveEntry entry{.username = "keeper_1", .code_name = "Keeper", .before_join = [&] {
                              test::make_game_master(plas, "keeper_1");
                          }};
    // A reference into the App's state, used by the step below and again by the checks after the
    // run, so the App has to outlive both.
    StaffShopState& tab = app.state.staff_shop;
    app.autotest_step = [&] {
        if (!run.may_step(app)) return;
        Session& session = app.session;
        switch (run.stage) {
            case Stage::join:
                if (entry.advance(session, server)) run.next(Stage::look);
                break;
            case Stage::look:
                // Being in the lobby is not enough: the server's shop must have come too, since it
                // is what the tab shows and what the edit starts from.
                if (!session.link.in_lobby() || !session.shop.server_shop) return;
                app.state.staff.staff_open = true;
                app.state.staff.staff_tab = StaffTab::shop;
                tab.sub_tab = static_cast<int>(ShopSubTab::coins_and_gifts);
                if (++run.frames < settle_frames) return;
                app.request_screenshot("live_as_the_server_has_it");
                run.next(Stage::edit);
                break;
            case Stage::edit:
                // The count starts again with each stage, so the edit is made once, on the first
                // frame. Repeated later, it would set the tab dirty again.
                if (run.frames++ == 0) {
                    tab.working.coin_price = 4321;
                    tab.working.marquee = "Double coins this weekend.";
                    // Set by hand, because the two fields are written directly and not through the
                    // tab's own controls.
                    tab.dirty = true;
                }
                if (run.frames < settle_frames) return;
                // Equal, not at least: the stage goes on being stepped until the save begins, and
                // the click must not be sent again on frame 13.
                if (run.frames == settle_frames) {
                    app.request_screenshot("live_changed");
                    // A click on "Save to the server".
                    const ImVec2 save = ui::kit::to_screen(831, 659);
                    // The pointer has to be on the button before the press, so the position is
                    // queued first, then the press and the release.
                    ImGui::GetIO().AddMousePosEvent(save.x, save.y);
                    ImGui::GetIO().AddMouseButtonEvent(ImGuiMouseButton_Left, true);
                    ImGui::GetIO().AddMouseButtonEvent(ImGuiMouseButton_Left, false);
                }
                if (tab.saving) run.next(Stage::saved);
                break;
            case Stage::saved:
                // The frames are counted from the server's answer on, not from the click, so the
                // photo shows the tab after the save.
                if (tab.saving) return;
                if (++run.frames < settle_frames) return;
                // Moves the pointer off the button, which would otherwise be drawn as hovered.
                ImGui::GetIO().AddMousePosEvent(0, 0);
                tab.sub_tab = static_cast<int>(ShopSubTab::lobby_line);
                app.request_screenshot("live_saved");
                run.next(Stage::done);
                break;
            case Stage::done: run.finish(app, "live_saved_lobby_line", settle_frames); break;
        }
    };
    app.run();
    // Ends the test here if the run stopped at an earlier stage, since the checks below make sense
    // for a finished save alone.
    ASSERT_NO_FATAL_FAILURE(run.expect_ended_at(Stage::done));
    EXPECT_FALSE(tab.dirty);
    EXPECT_FALSE(tab.refused);
    ASSERT_TRUE(app.session.shop.server_shop);
    EXPECT_EQ(app.session.shop.server_shop->coin_price, 4321u);
    EXPECT_EQ(app.session.shop.server_shop->marquee, "Double coins this weekend.");
    // Compares the whole configuration, so it also catches a change in a field that the test never
    // touched.
    EXPECT_EQ(tab.working, *app.session.shop.server_shop);
    test::expect_photo_files(folder,
                             {"live_as_the_server_has_it", "live_changed", "live_saved", "live_saved_lobby_line"});
}

}  // namespace
}  // namespace brn
