// The window that shows what a capsule held, drawn on a real window and closed the ways a player closes it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/Ui/UiLayer.h"
#include "Game/Audio/VoiceChat.h"
#include "Game/Screens/Context/Actions.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Shop/Shop.h"
#include "Game/Session/ServerEntry.h"
#include "Game/Ui/Client.h"
#include "Game/Ui/Kit.h"
#include "Tests/Support/WorldRig.h"

namespace brn {
namespace {

constexpr int width = 1024;
constexpr int height = 768;

// The window asks nothing of the application.
class NoActions final : public Navigation, public JoinActions, public MatchActions, public ProgramActions {
public:
    Screen screen() const override { return Screen::shop; }
    double screen_since() const override { return 0; }
    void go(Screen) override {}
    void quit() override {}

    void sign_in(bool) override {}
    std::vector<ServerEntry> server_list() const override { return {}; }
    void add_server(const SavedServer&) override {}
    void join_server(const ServerEntry&, const std::string&) override {}
    void switch_server(const ServerEntry&) override {}
    const ServerEntry& joining_server() const override { return server; }
    bool hosting() const override { return false; }

    GameWorld* world() override { return nullptr; }
    void leave_match() override {}
    ReplayFeed* replay() override { return nullptr; }
    bool watch_recording(const eng::Bytes&) override { return false; }
    void seek_replay(double) override {}
    void stop_replay() override {}

    LoadingStatus loading_status() const override { return {.text = "Ready", .progress = 1, .ready = true}; }
    ModelStage& model_stage() override { std::abort(); }
    bool autotest() const override { return false; }
    bool save_settings() override { return true; }
    void apply_display_settings() override {}
    std::vector<eng::PixelSize> screen_sizes(bool, int) const override { return {}; }
    eng::PixelSize picture_size() const override { return {width, height}; }
    void restart() override {}

    ServerEntry server;
};

class CapsuleWindow : public testing::Test, protected test::WorldRig {
protected:
    CapsuleWindow() : WorldRig(eng::DeviceKind::automatic, {width, height}) {}

    void SetUp() override {
        ASSERT_TRUE(window.create({.title = "Capsule", .width = width, .height = height, .passive = true}));
        ASSERT_TRUE(device->init(window.native_handle(), width, height, {.vsync = false}));
        ASSERT_TRUE(layer.init(window, *device, ui::apply_client_theme));
        ImGui::GetIO().MouseDoubleClickTime = 0;
        images.device = device.get();
        images.assets = &assets;
        ui::set_images(&images);
        ui::set_fonts(&layer.fonts());
        ui::set_viewport(width, height);
    }
    void TearDown() override {
        ui::set_images(nullptr);
        ui::set_fonts(nullptr);
    }

    // One frame of the shop page's end: the window while the turn is revealed.
    void frame() {
        constexpr float background[4] = {0, 0, 0, 1};
        window.pump_messages();
        device->begin_frame(background);
        clock.advance(clock.now + 0.1);
        ui::set_frame_time(clock.now, clock.frame_dt);
        layer.begin(1);
        CapsuleTurn& turn = state.shop.capsule_turn;
        if (turn.revealed()) capsule_result_window(context, nullptr);
        layer.end();
        device->present();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }

    eng::UiLayer layer;
    ScreenState state;
    VoiceChat voice{nullptr};
    NoActions actions;
    ScreenContext context{session, state,  settings, clock,      maps,    assets,  images,  sounds,
                          voice,   window, *device,  controller, actions, actions, actions, actions};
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
