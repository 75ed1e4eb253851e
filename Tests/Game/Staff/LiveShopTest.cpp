// The staff panel's Shop tab in the running game, against a real game server and the local account service over
// loopback: a Game Master changes the coin price and the lobby line, saves, and the tab follows the server again.
// Photographs go to live_photos/ in the test's folder, to be looked at.
#include <gtest/gtest.h>

#include <filesystem>

#include <imgui.h>

#include "Engine/Core/Clock.h"
#include "Engine/Core/JsonObject.h"
#include "Game/App/App.h"
#include "Game/Screens/Staff/ShopEdits.h"
#include "Game/Ui/Kit/LayoutSpace.h"
#include "Tests/Game/Session/SessionRig.h"

namespace brn {
namespace {

constexpr double step_seconds_limit = 60;
constexpr int settle_frames = 12;

enum class Stage { sign_in, code_name, join, look, edit, saved, done };

TEST(StaffLive, AGameMasterSavesTheShopOnARealServer) {
    const std::filesystem::path folder = std::filesystem::current_path() / "live_photos";
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder, error);

    test::LocalService plas;
    test::LocalServer server(plas, 91, 2);

    LaunchOptions options;
    options.data_folder = BRANNOCH_SAMPLE_DATA;
    options.window_width = 1280;
    options.window_height = 720;
    options.autotest = folder.string();
    options.plas_url = plas.url();
    App app(options);

    Stage stage = Stage::sign_in;
    double stage_began = eng::now_seconds();
    int frames = 0;
    bool timed_out = false;
    const auto next = [&](Stage to) {
        stage = to;
        stage_began = eng::now_seconds();
        frames = 0;
    };
    StaffShopState& tab = app.state.staff_shop;
    app.autotest_step = [&] {
        if (!app.loading_status().ready || app.navigation.screen() == Screen::boot) return;
        if (eng::now_seconds() - stage_began > step_seconds_limit) {
            timed_out = true;
            app.navigation.quit();
            return;
        }
        Session& session = app.session;
        switch (stage) {
            case Stage::sign_in:
                session.account.pl_sign_in("keeper_1", "password1", true, false);
                next(Stage::code_name);
                break;
            case Stage::code_name:
                if (session.account.signing_in || !session.account.signed_in) return;
                session.account.set_code_name("Keeper", 0);
                next(Stage::join);
                break;
            case Stage::join:
                // The App takes the welcome itself.
                if (session.account.code_name != "Keeper") return;
                {
                    // A Brannoch Game Master is a Game Master on every server.
                    PlasClient dev;
                    dev.set_base(plas.url());
                    dev.post(brn::PlasCall::dev_role, eng::json::object({{"username", "keeper_1"}, {"role", 2}}), {},
                             30);
                    dev.drain(30);
                }
                ASSERT_TRUE(session.connect(server.address(), eng::now_seconds(), server.id, ""));
                next(Stage::look);
                break;
            case Stage::look:
                if (!session.link.in_lobby() || !session.shop.server_shop) return;
                app.state.staff.staff_open = true;
                app.state.staff.staff_tab = StaffTab::shop;
                tab.sub_tab = static_cast<int>(ShopSubTab::coins_and_gifts);
                if (++frames < settle_frames) return;
                app.request_screenshot("live_as_the_server_has_it");
                next(Stage::edit);
                break;
            case Stage::edit:
                if (frames++ == 0) {
                    tab.working.coin_price = 4321;
                    tab.working.marquee = "Double coins this weekend.";
                    tab.dirty = true;
                }
                if (frames < settle_frames) return;
                if (frames == settle_frames) {
                    app.request_screenshot("live_changed");
                    // A click on "Save to the server".
                    const ImVec2 save = ui::kit::to_screen(831, 659);
                    ImGui::GetIO().AddMousePosEvent(save.x, save.y);
                    ImGui::GetIO().AddMouseButtonEvent(ImGuiMouseButton_Left, true);
                    ImGui::GetIO().AddMouseButtonEvent(ImGuiMouseButton_Left, false);
                }
                if (tab.saving) next(Stage::saved);
                break;
            case Stage::saved:
                if (tab.saving) return;
                if (++frames < settle_frames) return;
                ImGui::GetIO().AddMousePosEvent(0, 0);
                tab.sub_tab = static_cast<int>(ShopSubTab::lobby_line);
                app.request_screenshot("live_saved");
                next(Stage::done);
                break;
            case Stage::done:
                if (++frames < settle_frames) return;
                app.request_screenshot("live_saved_lobby_line");
                app.navigation.quit();
                break;
        }
    };
    app.run();
    ASSERT_FALSE(timed_out) << "stuck at stage " << static_cast<int>(stage);
    EXPECT_EQ(stage, Stage::done);
    EXPECT_FALSE(tab.dirty);
    EXPECT_FALSE(tab.refused);
    ASSERT_TRUE(app.session.shop.server_shop);
    EXPECT_EQ(app.session.shop.server_shop->coin_price, 4321u);
    EXPECT_EQ(app.session.shop.server_shop->marquee, "Double coins this weekend.");
    EXPECT_EQ(tab.working, *app.session.shop.server_shop);
    for (const char* photo : {"live_as_the_server_has_it", "live_changed", "live_saved", "live_saved_lobby_line"}) {
        EXPECT_TRUE(std::filesystem::exists(folder / (std::string(photo) + ".png"))) << photo;
    }
}

}  // namespace
}  // namespace brn
