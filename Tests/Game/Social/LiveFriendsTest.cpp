// The friends window in the running game, against a real game server and the local account service over loopback:
// a second soldier asks to be friends, and a click on the request's "Accept" makes them friends. Photographs go to
// live_friends_photos/ in the test's folder, to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <imgui.h>

#include "Engine/Core/Clock.h"
#include "Game/App/App.h"
#include "Game/Ui/Kit/LayoutSpace.h"
#include "Tests/Game/Session/SessionRig.h"

namespace brn {
namespace {

constexpr double stage_seconds_limit = 60;
constexpr int settle_frames = 12;
// The first request's "Accept", in the requests tab's first row.
constexpr ImVec2 first_accept = {633, 203};

enum class Stage { sign_in, code_name, join, asked, accept, accepted, done };

bool holds(const Session& session, const std::string& name, proto::FriendState state) {
    if (!session.contacts.friends) return false;
    return std::ranges::any_of(session.contacts.friends->entries,
                               [&](const proto::Friend& entry) { return entry.name == name && entry.state == state; });
}

void click_at(ImVec2 place) {
    const ImVec2 point = ui::kit::to_screen(place.x, place.y);
    ImGui::GetIO().AddMousePosEvent(point.x, point.y);
    ImGui::GetIO().AddMouseButtonEvent(ImGuiMouseButton_Left, true);
    ImGui::GetIO().AddMouseButtonEvent(ImGuiMouseButton_Left, false);
}

TEST(FriendsLive, AClickOnAcceptMakesTheAskerAFriend) {
    const std::filesystem::path folder = std::filesystem::current_path() / "live_friends_photos";
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder, error);

    test::LocalService plas;
    test::LocalServer server(plas, 92, 2);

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
    app.autotest_step = [&] {
        if (!app.loading_status().ready || app.navigation.screen() == Screen::boot) return;
        if (eng::now_seconds() - stage_began > stage_seconds_limit) {
            timed_out = true;
            app.navigation.quit();
            return;
        }
        Session& session = app.session;
        switch (stage) {
            case Stage::sign_in:
                session.account.pl_sign_in("tester_1", "password1", true, false);
                next(Stage::code_name);
                break;
            case Stage::code_name:
                if (session.account.signing_in || !session.account.signed_in) return;
                session.account.set_code_name("Tester", 0);
                next(Stage::join);
                break;
            case Stage::join:
                if (session.account.code_name != "Tester") return;
                ASSERT_TRUE(session.connect(server.address(), eng::now_seconds(), server.id, ""));
                next(Stage::asked);
                break;
            case Stage::asked: {
                if (!session.link.in_lobby()) return;
                const std::unique_ptr<Session> carol = test::signed_in(plas, "carol_1", "Carol");
                carol->contacts.friend_action(proto::FriendOp::add, "Tester");
                ASSERT_TRUE(
                    test::run_until(*carol, [&] { return holds(*carol, "Tester", proto::FriendState::outgoing); }));
                session.contacts.request_friends();
                // Where the window shows, as after "Enter" on the channels.
                app.navigation.go(Screen::lobby);
                app.state.social.friends_open = true;
                app.state.social.friends_tab = FriendsTab::requests;
                next(Stage::accept);
                break;
            }
            case Stage::accept:
                if (!holds(session, "Carol", proto::FriendState::incoming)) return;
                if (++frames < settle_frames) return;
                if (frames == settle_frames) {
                    app.request_screenshot("live_friends_asked");
                    click_at(first_accept);
                    next(Stage::accepted);
                }
                break;
            case Stage::accepted:
                if (!holds(session, "Carol", proto::FriendState::friends)) return;
                app.state.social.friends_tab = FriendsTab::friends;
                next(Stage::done);
                break;
            case Stage::done:
                if (++frames < settle_frames) return;
                app.request_screenshot("live_friends_accepted");
                app.navigation.quit();
                break;
        }
    };
    app.run();
    ASSERT_FALSE(timed_out) << "stuck at stage " << static_cast<int>(stage);
    EXPECT_EQ(stage, Stage::done);
    for (const char* photo : {"live_friends_asked", "live_friends_accepted"}) {
        EXPECT_TRUE(std::filesystem::exists(folder / (std::string(photo) + ".png"))) << photo;
    }
}

}  // namespace
}  // namespace brn
