/*
 * Runs the client from start-up to exit. run() starts the parts in a fixed order, then pumps
 * window messages and draws frames until the player quits, the window closes or the device is
 * lost. A frame reads input, takes in the session's news, advances voice and the match and sends
 * the result; then it draws the match, lays the UI over it and presents. The screens reach the
 * program through the shared context and the overrides of ProgramActions. Maps and image sheets
 * come from the start-up loader, and sheets_uploaded marks the point from which they can be used.
 */
#include "Game/App/App.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Ticket.h"
#include "Engine/Net/Http.h"
#include "Engine/Platform/Dialogs.h"
#include "Engine/Platform/Process.h"
#include "Game/App/DrawScreens.h"
#include "Game/App/Folders.h"
#include "Game/App/SessionVoice.h"
#include "Game/App/Title.h"
#include "Game/Render/ModelStage.h"
#include "Game/Ui/Client.h"
#include "Game/Ui/Kit/SharpButtons.h"
#include "Game/Ui/VoiceOverlay.h"
#include "Game/World/GameWorld.h"

namespace brn {
namespace {

using eng::LogLevel;

constexpr unsigned client_build = 1;
// Its 64 bits carry over into the products in start_session(): 4096 MB is 4294967296 bytes, one
// more than 32 bits can hold.
constexpr uint64_t bytes_per_megabyte = 1 << 20;
constexpr double minimised_turn_seconds = 0.05;
constexpr int voice_report_frames = 120;

constexpr float design_height = 900;
constexpr float smallest_ui_scale = 0.5f;
// The menus' page bar, which toasts keep clear of; in design units.
constexpr float top_band_height = 80;
constexpr float window_clear[4] = {0, 0, 0, 1};
constexpr float scene_clear[4] = {0.02f, 0.02f, 0.018f, 1};

// Stays silent until something has been sent, heard or muted, so a test run without voice does not
// fill its log.
void log_voice_counters(const VoiceChat& voice, VoiceMode mode) {
    const VoiceChat::Counters& counted = voice.counters();
    const std::string& error = voice.shown_error();
    if (counted.sent == 0 && counted.heard == 0 && counted.muted == 0) return;
    eng::log_print(LogLevel::info,
                   "autotest: voice (%s, mode %d): sent %u, heard %u, muted %u, recovered %u, peak %.2f%s%s",
                   voice.codec_name(), static_cast<int>(mode), counted.sent, counted.heard, counted.muted,
                   counted.recovered, counted.peak_heard, error.empty() ? "" : ", ", error.c_str());
}

}  // namespace

// ---- Wiring

App::App(LaunchOptions launch_options)
    : options(std::move(launch_options)),
      packs(assets, content_cache_folder(options.test_run()), pack_dependants()),
      match(world_services(), navigation, packs),
      context{session, state,          settings,        clock,      maps,       assets,  images, sounds,
              voice,   display.window, *display.device, controller, navigation, joining, match,  *this} {}

// The loader is waited for first, because it was given assets, images, sounds and clan_marks to
// work on. The world and the stage go while the device and the assets still stand. The callbacks
// are cleared because they point into this App; packs, which one of them is bound to, is destroyed
// before the session that holds it.
App::~App() {
    loader_.wait();
    match.drop_world();
    model_stage_.reset();
    session.disconnect("closed");
    session.join.packs_callback = nullptr;
    ui::set_images(nullptr);
    ui::set_click_sound({});
}

// Runs while the constructor is still building packs, before match, model_stage_ and
// sheets_uploaded exist. The lambdas therefore just capture `this`, and must not be called until
// construction has ended. What release drops is built from the mounted content; rebuild makes the
// stage anew, while a dropped world is not brought back here.
PackMounter::Dependants App::pack_dependants() {
    const auto release = [this] {
        match.drop_world();
        model_stage_.reset();
    };
    const auto rebuild = [this] {
        sounds.clear_weapon_sounds();
        maps.refresh_maps();
        make_model_stage();
    };
    return {[this] { return sheets_uploaded; }, release, rebuild};
}

// Called to construct match, so what it names directly, such as packs and display, must be
// declared above match in the class.
WorldServices App::world_services() {
    const auto dialog_open = [this] {
        return state.options.open || state.staff.staff_open || state.staff.report_open || state.staff.vote_call_open;
    };
    return {clock,
            settings,
            session,
            assets,
            maps,
            display.window,
            controller,
            sounds,
            images,
            *display.device,
            display.frame_pipe,
            display.picture.draw_size,
            packs.content_generation,
            dialog_open,
            [this] { save_settings(); },
            [this] { return display.ui_layer.has_pointer(); },
            [this] { return display.ui_layer.has_keyboard(); }};
}

// ---- Starting

RunResult App::init() {
    // Comes first because display.open() takes the window's size, its mode and vsync from the
    // settings.
    settings.load();
    const Display::Start started = display.open();
    // Kept apart from other failures, so that start-up can tell when another render back end is
    // worth trying.
    if (started == Display::Start::device_failed) return RunResult::device_failed;
    if (started == Display::Start::failed || !open_data()) return RunResult::failed;

    start_sound();
    start_session();
    make_model_stage();
    state.sign_in.name = settings.account;
    joining.restore_servers();
    // Started last: by now open_data() and start_sound() have given images and sounds the assets
    // that they read from.
    loader_.start({assets, images, sounds, clan_marks});
    // Here `ended` stands for success; run() goes on to the main loop on this value and returns
    // any other as its own result.
    return RunResult::ended;
}

bool App::open_data() {
    if (!assets.set_client_folder(options.data_folder)) {
        eng::message_box(game_title, "The Quorvale client data could not be opened.\nSee game.log for details.",
                         &display.window);
        return false;
    }
    images.device = display.device.get();
    images.assets = &assets;
    images.clan_marks = &clan_marks;
    ui::set_images(&images);
    return true;
}

void App::start_sound() {
    // In a test run the mixer has no device, and frame() moves it along by the frame's time
    // instead.
    if (!options.test_run()) mixer.open();
    sounds.mixer = &mixer;
    sounds.assets = &assets;
    sounds.log_sounds = autotest();
    sounds.apply_volumes(settings);
    ui::set_click_sound([this] { sounds.play_menu(MenuSound::click); });

    // Any of the three options replaces the microphone with a tone. Of these, voice_talk also acts
    // as a held talk key in update_voice(), and voice_tone switches on the microphone test.
    if (options.voice_tone || options.voice_talk || options.voice_bursts)
        voice.set_test_tone(true, options.voice_bursts);
    state.options.mic_test = options.voice_tone;
}

void App::start_session() {
    session.social.set_global_chat(settings.global_chat);
    session.social.set_accept_invites(settings.room_invites);
    // From milliseconds to seconds: 150 becomes 0.15. The 1000.0 keeps a whole number from being
    // cut down to 0.
    session.link.sim_delay = options.lag_ms / 1000.0;

    eng::net::set_user_agent(eng::stringf("Brannoch/%u (%s)", client_build, platform_name(Platform::windows)));
    // The launch option wins over the settings, and the built-in address serves when both are
    // empty. The session file is chosen apart from this, so that a test run does not overwrite the
    // player's.
    const std::string& chosen_service = options.plas_url.empty() ? settings.plas : options.plas_url;
    session.set_plas(chosen_service.empty() ? eng::built_in_service_url() : chosen_service,
                     eng::program_folder() / (options.test_run() ? "session-test.dat" : "session.dat"));

    Join& join = session.join;
    join.cache.content_folder = content_cache_folder(options.test_run());
    join.cache.cache_limit = settings.cache_mb * bytes_per_megabyte;
    join.download_ask = settings.download_ask_mb * bytes_per_megabyte;
    join.packs_callback = std::bind_front(&PackMounter::mount_packs, &packs);

    session.status.pl_status();
    if (!options.test_run() && settings.remember) session.account.pl_resume();
}

void App::make_model_stage() {
    model_stage_ = std::make_unique<ModelStage>(
        *display.device, assets, [this] { return clock.now; }, options.pose);
}

// ---- The main loop

RunResult App::run() {
    if (const RunResult result = init(); result != RunResult::ended) return result;
    clock.now = eng::now_seconds();
    announce_renderer();

    // Quitting is tested first, so a quit asked for during a frame ends the loop without another
    // round of messages.
    while (!navigation.quitting() && display.window.pump_messages()) {
        if (display.device->lost) {
            report_lost_device();
            break;
        }
        if (display.window.minimized()) {
            keep_connected();
        } else {
            frame();
        }
    }

    controller.pads.rumble(0, 0);
    display.window.hide();
    if (!settings_saved) save_settings();
    return RunResult::ended;
}

void App::announce_renderer() const {
    const char* const renderer = eng::renderer_name(display.device->kind());
    // A failed renderer is reported ahead of a restart: after a restart that fell back to another
    // renderer, the warning is shown and not the success.
    if (!options.first_failure.empty()) {
        ui::show_toast(ui::Toast::warning, "%s; drawing with %s instead.", options.first_failure.c_str(), renderer);
    } else if (options.restarted) {
        ui::show_toast(ui::Toast::success, "Now drawing with %s.", renderer);
    }
}

void App::report_lost_device() {
    const char* const text = "The graphics driver stopped responding, so the game has to close.";
    eng::log_print(LogLevel::error, "%s", text);
    // The box waits for a click, which would hold up an unattended test run.
    if (!options.test_run()) eng::message_box(game_title, text, &display.window);
}

// Stands in for frame() while the window is minimised. Nothing is drawn and the match does not
// advance, but the session is served about 20 times a second. The frame clock stands still here,
// so the time is read afresh for both calls.
void App::keep_connected() {
    eng::sleep_precise(minimised_turn_seconds);
    session.update(eng::now_seconds());
    session.flush(eng::now_seconds());
}

void App::frame() {
    clock.advance(eng::now_seconds());
    display.update_picture_size();
    update_input();

    packs.update();
    session.update(clock.now);
    if (!mixer.has_device()) mixer.update(clock.frame_dt);
    session_watcher_.on_session_events();
    update_voice();
    take_loader_results();
    match.update(clock.frame_dt);
    // The shots and the moves of this frame leave before it is drawn: drawing can take most of a slow frame, and a hit
    // that waited for it would reach the server that much older than the view it was aimed at.
    session.flush(clock.now);

    // The options window shows its changes before they are confirmed.
    const Settings& look = state.options.open ? state.options.edited : settings;
    const Screen screen = navigation.screen();
    ui::kit::set_sharp_ui(look.sharp_ui);
    ui::set_frame_time(clock.now, clock.frame_dt);
    sounds.begin_frame();
    sounds.set_music(settings.lobby_music && loader_.loader_done() && screen != Screen::boot &&
                     !is_match_screen(screen));

    display.device->begin_frame(window_clear);
    draw_match(look);
    draw_ui();
    match.end_frame();
    // Must stand between draw_ui(), which finishes the picture, and present(). A screenshot that
    // autotest_step asks for inside draw_ui() is thus saved from the same frame.
    save_pending_screenshot();
    count_down_to_shot();
    display.device->present();

    // Sends what the screens queued while they were drawn; otherwise it would wait for the next
    // frame's first flush.
    session.flush(clock.now);
    display.window.input.end_frame();
    limit_frame_rate();
}

void App::update_input() {
    controller.update(display.window.focused());
    const GameWorld* world = match.world();
    // The world can be absent or still unready on the match screen, and with the mouse released
    // the pad has to work as a menu pointer again.
    const bool playing = navigation.screen() == Screen::match && world && world->ready() && world->mouse_captured();
    pad_pointer.update({.binding = state.options.pad_capture >= 0, .playing = playing}, clock.frame_dt);
}

void App::update_voice() {
    const int key = settings.key(Action::push_to_talk);
    // While a text field has the keyboard, the talk key is a letter being typed and must not open
    // the microphone.
    const bool key_held =
        key != eng::key::none && !display.ui_layer.wants_text_input() && display.window.input.is_down(key);
    SessionVoice link(session);
    voice.update(clock.now, link, settings, key_held || options.voice_talk, state.options.mic_test);
    if (autotest() && clock.frame_count % voice_report_frames == 0) log_voice_counters(voice, settings.voice_mode);
}

void App::take_loader_results() {
    // Passes once. The maps are moved out of the loader, so a second pass would publish emptied
    // lists.
    if (sheets_uploaded || !loader_.loader_done()) return;
    maps.publish(std::move(loader_.maps), std::move(loader_.map_names));
    images.upload_sheets(*display.device);
    sheets_uploaded = true;
}

void App::draw_match(const Settings& look) {
    GameWorld* world = match.world();
    const Screen screen = navigation.screen();
    if (!world || !world->ready() || !display.frame_ready || !is_match_screen(screen) || screen == Screen::loading)
        return;
    display.frame_pipe.begin_frame(display.frame_settings(look), scene_clear);
    world->draw_world();
    display.frame_pipe.end_frame();
}

void App::draw_ui() {
    eng::UiLayer& layer = display.ui_layer;
    // A picture 1080 high gives 1080 / 900 = 1.2; one 360 high gives 0.4, which is raised to 0.5.
    layer.begin(std::max(display.picture.height / design_height, smallest_ui_scale));
    // Must be set before layer.end(), which lays out the toasts with it.
    layer.top_band = is_match_screen(navigation.screen()) ? 0 : ui::to_screen(0, top_band_height).y;
    draw_screens(context);
    ui::draw_voice_overlay(voice.overlay_lines(clock.now, state.options.mic_test));
    if (autotest_step) autotest_step();
    layer.end();
}

void App::save_pending_screenshot() {
    if (pending_screenshot.empty()) return;
    display.save_screenshot(eng::path_from_utf8(options.autotest) / eng::path_from_utf8(pending_screenshot + ".png"));
    pending_screenshot.clear();
}

// Before the frame is presented, after which the back buffer no longer holds it.
void App::count_down_to_shot() {
    if (options.shot.empty() || !sheets_uploaded || navigation.screen() == Screen::boot) return;
    // The -1 makes the first counted frame start from shot_frames. With 3 the countdown goes 2, 1,
    // 0, and the third counted frame is saved before the program quits.
    const int frames_left = shot_countdown >= 0 ? shot_countdown : options.shot_frames;
    shot_countdown = frames_left - 1;
    if (shot_countdown != 0) return;
    display.save_screenshot(eng::path_from_utf8(options.shot));
    navigation.quit();
}

void App::limit_frame_rate() const {
    // Waits out the rest of the frame, measured from its start: at 60 frames a second, one that
    // took 10 ms sleeps about 6.7 ms. With vsync on, presenting sets the pace.
    if (!settings.vsync && settings.max_fps > 0)
        eng::sleep_precise(clock.now + 1.0 / settings.max_fps - eng::now_seconds());
}

// ---- What the screens ask of the program

LoadingStatus App::loading_status() const {
    return {loader_.status_text(), loader_.loader_progress(), sheets_uploaded};
}

bool App::save_settings() {
    // A test run without settings of its own reports success and writes nothing, which leaves the
    // player's file as it was.
    if ((options.test_run() && !options.settings_given()) || settings.save()) return true;
    eng::log_print(LogLevel::warn, "Could not write %s", eng::path_to_utf8(settings_path()).c_str());
    return false;
}

// Saves before the new process starts, so that it can read the changes. A test run stops after
// logging the command line. If the process starts, settings_saved keeps run() from writing the
// file again on the way out; if not, this instance plays on with the old renderer.
void App::restart() {
    save_settings();
    const std::vector<std::string> arguments = restart_arguments(options, settings.renderer);
    eng::log_print(LogLevel::info, "Restarting: %s", eng::join_command_line(eng::program_file(), arguments).c_str());
    if (options.test_run()) return;

    const eng::ProcessStart start = eng::start_process(eng::program_file(), arguments, eng::program_folder());
    if (start.started) {
        settings_saved = true;
        navigation.quit();
        return;
    }
    eng::log_print(LogLevel::error,
                   "Restart failed (error %lu): the new renderer is taken the next time the game starts", start.error);
    ui::show_toast(ui::Toast::warning,
                   "The game could not start itself again. The new renderer is used from the next start.");
}

}  // namespace brn
