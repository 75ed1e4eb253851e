// The friends window in the running game, against a real game server and the local account service over loopback:
// a second soldier asks to be friends, and a click on the request's "Accept" makes them friends. Photographs go to
// live_friends_photos/ in the test's folder, to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <imgui.h>

#include "Game/Ui/Kit/LayoutSpace.h"
#include "Tests/Game/Session/LiveRun.h"
#include "Tests/Support/Photos/PhotoRun.h"

namespace brn {
namespace {

constexpr double stage_seconds_limit = 60;
constexpr int settle_frames = 12;
// The first request's "Accept", in the requests tab's first row.
constexpr ImVec2 first_accept = {633, 203};

enum class Stage { join, asked, accept, accepted, done };

bool holds(const Session& session, const std::string& name, proto::FriendState state) {
    if (!session.contacts.friends) return false;
    return std::ranges::any_of(session.contacts.friends->entries,
                               [&](const proto::Friend& entry) { return entry.name == name && entry.state == state; });
}

// How a Session's list stands, for the notes of the run.
std::string list_text(const Session& session) {
    if (!session.contacts.friends) return "none yet";
    std::string text;
    for (const proto::Friend& entry : session.contacts.friends->entries) {
        text += eng::stringf("%s %d; ", entry.name.c_str(), static_cast<int>(entry.state));
    }
    return text.empty() ? "empty" : text;
}

TEST(FriendsLive, AClickOnAcceptMakesTheAskerAFriend) {
    const std::filesystem::path folder = std::filesystem::current_path() / "live_friends_photos";
    test::LocalService plas;
    test::LocalServer server(plas, 92, 2);
    App app(test::live_launch(folder, plas));

    test::LiveStages<Stage> run(stage_seconds_limit);
    test::LiveEntry entry{.username = "tester_1", .code_name = "Tester"};
    std::string noted_list;
    app.autotest_step = [&] {
        if (!run.may_step(app)) return;
        Session& session = app.session;
        if (const std::string list = list_text(session); list != noted_list) {
            noted_list = list;
            run.note("the list stands: " + list);
        }
        switch (run.stage) {
            case Stage::join:
                if (entry.advance(session, server)) run.next(Stage::asked);
                break;
            case Stage::asked: {
                if (!session.link.in_lobby()) return;
                const std::unique_ptr<Session> carol = test::signed_in(plas, "carol_1", "Carol");
                carol->contacts.friend_action(proto::FriendOp::add, "Tester");
                ASSERT_TRUE(
                    test::run_until(*carol, [&] { return holds(*carol, "Tester", proto::FriendState::outgoing); }))
                    << run.notes << "Carol's list: " << list_text(*carol)
                    << (carol->events.notices.empty() ? "" : "; told: " + carol->events.notices.back().text);
                session.contacts.request_friends();
                // Where the window shows, as after "Enter" on the channels.
                app.navigation.go(Screen::lobby);
                app.state.social.friends_open = true;
                app.state.social.friends_tab = FriendsTab::requests;
                run.next(Stage::accept);
                break;
            }
            case Stage::accept:
                if (!holds(session, "Carol", proto::FriendState::incoming)) return;
                if (++run.frames < settle_frames) return;
                if (run.frames == settle_frames) {
                    app.request_screenshot("live_friends_asked");
                    click_at(first_accept.x, first_accept.y);
                    run.next(Stage::accepted);
                    run.note("clicked Accept");
                }
                break;
            case Stage::accepted:
                if (!holds(session, "Carol", proto::FriendState::friends)) return;
                app.state.social.friends_tab = FriendsTab::friends;
                run.next(Stage::done);
                break;
            case Stage::done: run.finish(app, "live_friends_accepted", settle_frames); break;
        }
    };
    app.run();
    ASSERT_NO_FATAL_FAILURE(run.expect_ended_at(Stage::done));
    test::expect_photo_files(folder, {"live_friends_asked", "live_friends_accepted"});
}

}  // namespace
}  // namespace brn
