// A real window of 1024 x 768 with the client's UI on it, and a screen context whose application asks for nothing,
// for tests that draw a screen's windows and dialogs frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Ui/UiLayer.h"
#include "Game/Audio/VoiceChat.h"
#include "Game/Screens/Context/Actions.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Session/ServerEntry.h"
#include "Game/Ui/Client.h"
#include "Game/Ui/Kit.h"
#include "Tests/Support/WorldRig.h"

namespace brn {

// The window, the device, the UI's viewport and picture_size() share this one size, so layout and
// picture agree.
constexpr eng::PixelSize screen_window_size = {1024, 768};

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

    // Null here and in replay() tells a screen that no match and no recording is running.
    GameWorld* world() override { return nullptr; }
    void leave_match() override {}
    ReplayFeed* replay() override { return nullptr; }
    bool watch_recording(const eng::Bytes&) override { return false; }
    void seek_replay(double) override {}
    void stop_replay() override {}

    LoadingStatus loading_status() const override { return {.text = "Ready", .progress = 1, .ready = true}; }
    // A reference cannot say "none", so a drawing that asks for the model stage ends the test
    // program on the spot.
    ModelStage& model_stage() override { std::abort(); }
    bool autotest() const override { return false; }
    bool save_settings() override { return true; }
    void apply_display_settings() override {}
    std::vector<eng::PixelSize> screen_sizes(bool, int) const override { return {}; }
    eng::PixelSize picture_size() const override { return screen_window_size; }
    void restart() override {}

    // joining_server() returns a reference, so the entry has to live as long as this object.
    ServerEntry server;
};

// Joins the rig's window, device and clock to a UI layer and a screen context. A test calls
// frame() with what it wants drawn and then looks at `state`. The members here are destroyed
// before the rig they are built on, so the layer goes before the window and device.
class ScreenWindow : public testing::Test, protected test::WorldRig {
protected:
    ScreenWindow() : WorldRig(eng::DeviceKind::automatic, screen_window_size) {}

    // The order matters: the device needs the window's handle, and the layer needs both. A failed
    // ASSERT leaves early and the test body is skipped, but TearDown still runs.
    void SetUp() override {
        const auto [width, height] = screen_window_size;
        ASSERT_TRUE(window.create({.title = "Screen", .width = width, .height = height, .passive = true}));
        ASSERT_TRUE(device->init(window.native_handle(), width, height, {.vsync = false}));
        ASSERT_TRUE(layer.init(window, *device, ui::apply_client_theme));
        // Frames are 0.1 s apart, so clicks in neighbouring frames would otherwise count as a
        // double click.
        ImGui::GetIO().MouseDoubleClickTime = 0;
        images.device = device.get();
        images.assets = &assets;
        ui::set_images(&images);
        ui::set_fonts(&layer.fonts());
        ui::set_viewport(static_cast<float>(width), static_cast<float>(height));
    }
    // The UI keeps plain pointers to this fixture's images and fonts; left set, they would dangle
    // in the next test.
    void TearDown() override {
        ui::set_images(nullptr);
        ui::set_fonts(nullptr);
    }

    // One frame, a tenth of a second after the last, in which `draw` draws.
    void frame(const std::function<void()>& draw) {
        constexpr float background[4] = {0, 0, 0, 1};
        window.pump_messages();
        device->begin_frame(background);
        // The clock moves by a fixed step before drawing, so animations do not depend on the speed
        // of the machine.
        clock.advance(clock.now + 0.1);
        ui::set_frame_time(clock.now, clock.frame_dt);
        layer.begin(1);
        draw();
        layer.end();
        device->present();
    }

    eng::UiLayer layer;
    ScreenState state;
    VoiceChat voice{nullptr};
    NoActions actions;
    // Declared last because it is built from the members above. `actions` is passed four times,
    // once for each interface it implements.
    ScreenContext context{session, state,  settings, clock,      maps,    assets,  images,  sounds,
                          voice,   window, *device,  controller, actions, actions, actions, actions};
};

}  // namespace brn
