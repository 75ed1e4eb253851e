// What the Session has to tell, turned once a frame into screen changes and toasts, in the order a player sees them.
#include "Game/App/SessionWatcher.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include "Common/Protocol/MatchActions.h"
#include "Engine/Core/Clock.h"
#include "Game/App/Joining.h"
#include "Game/App/LaunchOptions.h"
#include "Game/App/LocalHost.h"
#include "Game/App/MatchControl.h"
#include "Game/App/PackMounter.h"
#include "Game/Audio/VoiceChat.h"
#include "Game/Render/ModelStage.h"
#include "Game/Screens/Context/Actions.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Session/Session.h"
#include "Game/Ui/Toasts.h"
#include "Game/World/GameWorld.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/WaitUntil.h"
#include "Tests/Support/WorldRig.h"

namespace brn {
namespace {

using Seen = std::vector<std::string>;

std::string went(Screen screen) {
    return "screen " + std::to_string(static_cast<int>(screen));
}

std::string toast(ui::Toast kind, const std::string& text) {
    constexpr const char* kinds[] = {"info", "success", "warning", "error"};
    return std::string(kinds[static_cast<size_t>(kind)]) + ": " + text;
}

class Screens final : public Navigation {
public:
    explicit Screens(Seen& seen) : seen_(seen) {}
    Screen screen() const override { return now; }
    double screen_since() const override { return 0; }
    void go(Screen screen) override {
        now = screen;
        seen_.push_back(went(screen));
    }
    void quit() override {}

    Screen now = Screen::channels;

private:
    Seen& seen_;
};

class Program final : public ProgramActions {
public:
    explicit Program(ModelStage& stage) : stage_(stage) {}
    LoadingStatus loading_status() const override { return {.text = "Ready", .progress = 1, .ready = true}; }
    ModelStage& model_stage() override { return stage_; }
    bool autotest() const override { return false; }
    bool save_settings() override { return true; }
    void apply_display_settings() override {}
    std::vector<eng::PixelSize> screen_sizes(bool, int) const override { return {}; }
    eng::PixelSize picture_size() const override { return {1600, 900}; }
    void restart() override {}

private:
    ModelStage& stage_;
};

class SessionWatcherTest : public testing::Test, protected test::WorldRig {
protected:
    SessionWatcherTest() {
        ImGui::CreateContext();
        ui::set_toast_handler([this](ui::Toast kind, const std::string& text) { seen.push_back(toast(kind, text)); });
    }
    ~SessionWatcherTest() override {
        ui::set_toast_handler({});
        ImGui::DestroyContext();
    }

    // One frame's look at the Session; what the player saw in it.
    Seen frame() {
        seen.clear();
        watcher.on_session_events();
        return seen;
    }

    Seen seen;
    test::TempFolder folder;
    ScreenState state;
    VoiceChat voice{nullptr};
    Screens navigation{seen};
    PackMounter packs{assets, folder / "packs", {[] { return true; }, [] {}, [] {}}};
    MatchControl match{services(), navigation, packs};
    ModelStage stage{*device, assets, [] { return 0.0; }};
    Program program{stage};
    LaunchOptions options;
    LocalHost local_host{session.plas, options};
    ScreenContext context{session, state,  settings, clock,      maps,       assets,   images, sounds,
                          voice,   window, *device,  controller, navigation, joining_, match,  program};
    Joining joining_{context, match, local_host};
    SessionWatcher watcher{context, joining_, match};
};

// In the lobby a toast becomes a line of its chat: a toast that tells of a screen change comes after the change.
TEST_F(SessionWatcherTest, TheScreenChangesBeforeTheToastThatTellsOfIt) {
    SessionEvents& events = session.events;
    session.lobby.channel_name = "Alpha";
    events.channel_event = true;
    EXPECT_EQ(frame(), (Seen{went(Screen::lobby), toast(ui::Toast::info, "Entered Alpha")}));
    EXPECT_TRUE(frame().empty()) << "a flag is handled once";

    session.lobby.channel = 3;
    events.left_room_event = true;
    events.left_reason = "The host removed you from the room.";
    EXPECT_EQ(frame(), (Seen{went(Screen::lobby), toast(ui::Toast::warning, "The host removed you from the room.")}));

    for (const auto& [reason, text] : {std::pair{"timed out", "Disconnected from the server: timed out"},
                                       std::pair{"", "Disconnected from the server"}}) {
        events.lost_event = true;
        events.lost_reason = reason;
        EXPECT_EQ(frame(), (Seen{went(Screen::servers), toast(ui::Toast::error, text)}));
    }
}

TEST_F(SessionWatcherTest, ASignInEndsItsProgressToastFillsTheFormAndAsksForACodeNameOnce) {
    SessionEvents& events = session.events;
    SignInForm& form = state.sign_in;
    navigation.now = Screen::servers;

    // A failure with no progress toast open is a toast of its own.
    form.busy = true;
    events.pl_error_event = true;
    events.pl_text = "Wrong password.";
    EXPECT_EQ(frame(), Seen{toast(ui::Toast::error, "Wrong password.")});
    EXPECT_EQ(form.error, "Wrong password.");
    EXPECT_FALSE(form.busy);

    form.name = "ann";
    form.password = form.password_again = "secret";
    form.toast = 7;  // a progress toast is open
    session.account.signed_in = true;
    session.account.username = "ann";
    session.account.must_change = true;
    events.signed_in_event = true;
    EXPECT_EQ(frame(), (Seen{toast(ui::Toast::success, "Signed in as ann."), went(Screen::codename)}));
    EXPECT_EQ(form.toast, 0);
    EXPECT_TRUE(form.password.empty() && form.password_again.empty());
    EXPECT_TRUE(form.change_password_open);
    EXPECT_EQ(settings.account, "ann");

    // The code name, once accepted, is the name he is greeted by, and takes him back to the servers.
    session.account.code_name = "Ann";
    events.welcome_event = true;
    EXPECT_EQ(frame(), (Seen{toast(ui::Toast::success, "Welcome, Ann."), went(Screen::servers)}));

    // Signed in again with no toast open: the forms change and nothing is said.
    events.signed_in_event = true;
    EXPECT_TRUE(frame().empty());

    state.join.joining = true;
    events.signed_out_event = true;
    events.pl_text = "Your sign-in has expired.";
    navigation.now = Screen::lobby;
    EXPECT_EQ(frame(), (Seen{went(Screen::servers), toast(ui::Toast::warning, "Your sign-in has expired.")}));
    EXPECT_FALSE(state.join.joining);
}

// The boot screen goes on by itself: a sign-in resumed while it loads asks for the code name once it has.
TEST_F(SessionWatcherTest, ACodeNameWaitsUntilTheBootScreenHasGoneOn) {
    navigation.now = Screen::boot;
    session.account.signed_in = true;
    session.account.username = "ann";
    session.events.signed_in_event = true;
    EXPECT_TRUE(frame().empty());
    EXPECT_TRUE(frame().empty());
    navigation.now = Screen::servers;
    EXPECT_EQ(frame(), Seen{went(Screen::codename)});
    EXPECT_TRUE(frame().empty());
}

// A match start waits while a loading screen is up, for the match that it belongs to.
TEST_F(SessionWatcherTest, AMatchStartWaitsWhileTheLoadingScreenIsUp) {
    navigation.now = Screen::loading;
    session.match.match_start = proto::MatchStart{};
    EXPECT_TRUE(frame().empty());
    EXPECT_TRUE(session.match.match_start.has_value());
    EXPECT_EQ(match.world(), nullptr);
}

// A world that cannot load is left on the server too: the server would otherwise keep his soldier in the match, and
// the others waiting for him to load.
TEST_F(SessionWatcherTest, LeavingAMatchThatCouldNotLoadTellsTheServer) {
    session.link.conn_state = ConnState::in_lobby;
    session.link.sim_delay = 60;  // what is sent stays where the test can see it
    session.lobby.room.emplace();
    navigation.now = Screen::room;
    proto::MatchStart start;
    start.settings.map = "no_such_map";
    start.soldier = 1;
    session.match.match_start = start;
    EXPECT_EQ(frame(), Seen{went(Screen::loading)});
    GameWorld* world = match.world();
    ASSERT_TRUE(world);
    ASSERT_TRUE(test::wait_until([&] {
        match.update(0.016f);
        return world->load_failed();
    }));

    match.leave_match();
    session.link.flush(eng::now_seconds());
    EXPECT_EQ(session.link.held_outgoing(), std::vector<eng::Bytes>{proto::encode_leave_match()});
    seen.clear();
    match.end_frame();
    EXPECT_FALSE(match.world());
    EXPECT_EQ(seen, Seen{went(Screen::room)});
}

// The notice that a server's matches count for nothing must outlive the change to the channels screen, which clears the
// toasts shown before it.
TEST_F(SessionWatcherTest, AJoinEndsOnTheChannelsScreenWithItsNoticeAfterIt) {
    navigation.now = Screen::servers;
    state.join.joining = true;
    session.link.conn_state = ConnState::in_lobby;
    session.joined.has_profile = true;
    proto::ServerInfo info;
    info.server_id = 42;
    info.no_progress = true;
    session.joined.server_info = info;
    settings.recent = {7, 42, 9};

    EXPECT_EQ(frame(),
              (Seen{went(Screen::channels),
                    toast(ui::Toast::info, "This PC: nothing played here counts toward your rank, record or SP.")}));
    EXPECT_FALSE(state.join.joining);
    EXPECT_EQ(settings.recent, (std::vector<uint64_t>{42, 7, 9}));
    EXPECT_TRUE(frame().empty()) << "a join is told once";
}

TEST_F(SessionWatcherTest, EveryQueuedResultShowsOnceAsAToastOfItsKind) {
    SessionEvents& events = session.events;
    events.notices = {{proto::NoticeKind::warning, "Slow down."}, {proto::NoticeKind{7}, "Odd kind."}};
    events.shop_results = {{true, "Bought."}, {false, "Not enough SP."}};
    // An answer without a text is still an outcome the player is shown.
    events.sell_results = {{.ok = true}};
    events.staff_results = {{true, "Banned Bob."}, {false, ""}};
    state.staff.staff_list_asked = true;
    EXPECT_EQ(frame(), (Seen{toast(ui::Toast::warning, "Slow down."), toast(ui::Toast::info, "Odd kind."),
                             toast(ui::Toast::success, "Bought."), toast(ui::Toast::warning, "Not enough SP."),
                             toast(ui::Toast::success, ""), toast(ui::Toast::success, "Banned Bob."),
                             toast(ui::Toast::warning, "")}));
    EXPECT_FALSE(state.staff.staff_list_asked);
    EXPECT_TRUE(frame().empty());

    // The capsule machine shows its own results; elsewhere they are toasts.
    navigation.now = Screen::shop;
    state.shop.page = ShopPage::capsules;
    proto::CapsuleResult won;
    won.ok = true;
    won.text = "You won a rifle.";
    events.capsule_results = {won};
    EXPECT_TRUE(frame().empty());
    EXPECT_EQ(events.capsule_results.size(), 1u);
    state.shop.page = ShopPage::inventory;
    EXPECT_EQ(frame(), Seen{toast(ui::Toast::success, "You won a rifle.")});
    EXPECT_TRUE(events.capsule_results.empty());
}

// The finished match's recording is kept (here, told lost) between the shops' outcomes and the staff's answers.
TEST_F(SessionWatcherTest, TheKeptRecordingIsToldBetweenTheShopsAndTheStaffsAnswers) {
    session.link.conn_state = ConnState::in_lobby;
    state.recordings.pending = PendingDownload{12, false};
    session.recordings.recording = proto::RecordingDownload{.match = 12, .error = "The server has no such match."};
    SessionEvents& events = session.events;
    events.sell_results = {{.ok = true, .text = "Sold."}};
    events.staff_results = {{true, "Banned Bob."}};
    session.moderation.vote = proto::VoteState{};
    session.moderation.vote->outcome = "Bob was kicked.";
    EXPECT_EQ(frame(),
              (Seen{toast(ui::Toast::success, "Sold."), toast(ui::Toast::warning, "The server has no such match."),
                    toast(ui::Toast::success, "Banned Bob."), toast(ui::Toast::info, "Bob was kicked.")}));
}

// The account service cannot be reached, and the player has cancelled the join before it says so.
TEST_F(SessionWatcherTest, AFailedStartOfTheServerOnThisPcIsToldAfterItsJoinWasCancelled) {
    session.set_plas("http://127.0.0.1:1", folder / "session.dat");
    session.account.signed_in = true;
    ServerEntry this_pc;
    this_pc.name = "This PC";
    this_pc.local = true;
    joining_.join_server(this_pc, "");
    ASSERT_TRUE(state.join.joining);
    state.join.joining = false;
    if (state.join.toast != 0) ui::end_progress_toast(std::exchange(state.join.toast, 0), false, "Cancelled.");
    seen.clear();

    ASSERT_TRUE(test::wait_until([&] {
        session.update(eng::now_seconds());
        return !seen.empty();
    }));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen.front().starts_with("error: ")) << seen.front();
    EXPECT_FALSE(state.join.joining);
    EXPECT_FALSE(local_host.local_server());
}

}  // namespace
}  // namespace brn
