// The running client. It owns everything, wires it together and keeps the order of a frame; the work is its members'.
// Start-up makes one App for each render back end that it tries.
#pragma once

#include <functional>
#include <memory>

#include "Data/Lobby/ClanMarks.h"
#include "Game/App/Display.h"
#include "Game/App/Joining.h"
#include "Game/App/LaunchOptions.h"
#include "Game/App/LocalHost.h"
#include "Game/App/MatchControl.h"
#include "Game/App/PackMounter.h"
#include "Game/App/PadPointer.h"
#include "Game/App/ScreenSwitch.h"
#include "Game/App/SessionWatcher.h"
#include "Game/App/StartupLoader.h"
#include "Game/Audio/SoundPlayer.h"
#include "Game/Audio/VoiceChat.h"
#include "Game/Client/Controller.h"
#include "Game/Client/FrameClock.h"
#include "Game/Client/MapList.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Session/Session.h"
#include "Game/Ui/ImageStore.h"

namespace brn {

// Also the process's exit code.
enum class RunResult { ended = 0, failed = 1, device_failed = 3 };

class App final : public ProgramActions {
public:
    explicit App(LaunchOptions launch_options);
    ~App();

    // Starts everything, and draws frames until the window closes.
    RunResult run();

    // Saved at the end of this frame as "<name>.png", in the test run's folder.
    void request_screenshot(std::string name) { pending_screenshot = std::move(name); }

    LoadingStatus loading_status() const override;
    ModelStage& model_stage() override { return *model_stage_; }
    bool autotest() const override { return !options.autotest.empty(); }
    bool save_settings() override;
    void apply_display_settings() override { display.apply_display_settings(); }
    std::vector<eng::PixelSize> screen_sizes(bool whole_screen, int aspect) const override {
        return display.screen_sizes(whole_screen, aspect);
    }
    eng::PixelSize picture_size() const override { return display.picture.draw_size; }
    void restart() override;

    // Called in every frame, after the screens are drawn: the built-in test run.
    std::function<void()> autotest_step;

    // Each may refer to those above it, and so they end in the right order.
    const LaunchOptions options;
    Settings settings;
    FrameClock clock;
    ScreenState state;
    Display display{options, settings};
    Controller controller{settings, clock};
    PadPointer pad_pointer{controller, display.window, display.ui_layer};
    eng::audio::Mixer mixer;
    SoundPlayer sounds;
    VoiceChat voice{&mixer};
    qv1::data::AssetManager assets;
    qv::ClanMarks clan_marks;
    ui::ImageStore images;
    Session session;
    MapList maps{assets, session.lobby.games};
    ScreenSwitch navigation{clock, session.chat_log};
    LocalHost local_host{session.plas, options};
    PackMounter packs;
    MatchControl match;
    Joining joining{context, match, local_host};
    ScreenContext context;

private:
    PackMounter::Dependants pack_dependants();
    WorldServices world_services();

    RunResult init();
    bool open_data();
    void start_sound();
    void start_session();
    void make_model_stage();

    void announce_renderer() const;
    void report_lost_device();
    void keep_connected();
    void count_down_to_shot();

    void frame();
    void update_input();
    void update_voice();
    void take_loader_results();
    void draw_match(const Settings& look);
    void draw_ui();
    void save_pending_screenshot();
    void limit_frame_rate() const;

    SessionWatcher session_watcher_{context, joining, match};
    std::unique_ptr<ModelStage> model_stage_;
    StartupLoader loader_;
    bool sheets_uploaded = false;
    bool settings_saved = false;  // by a restart, whose new instance may be changing them by now
    std::string pending_screenshot;
    int shot_countdown = -1;  // frames to go before the --shot picture; -1 before the first
};

}  // namespace brn
