/*
 * Takes the program from its command line to a running App and back to an exit code. run_game
 * opens the log and sets up the process, start loads the settings and settles the folders, and
 * try_back_ends runs the App on one graphics back end after another until one starts. The launch
 * options are passed along by value and filled in on the way, so a step relies on what earlier
 * ones have set.
 */
#include "Game/Main/Startup.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Crash.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Heap.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/Dialogs.h"
#include "Engine/Platform/Process.h"
#include "Game/App/App.h"
#include "Game/App/Folders.h"
#include "Game/App/Title.h"
#include "Game/Autotest/Autotest.h"

namespace brn {
namespace {

using eng::DeviceKind;
using eng::LogLevel;

// A restart starts this copy a frame before the one that asked for it leaves: that one lets go of the log as it ends.
constexpr double restart_log_wait_seconds = 5;

// A normal run logs beside the program, a test run in its own folder. The function fails only when
// a test run's folder cannot be made; a normal run goes on even without one.
bool open_log(const LaunchOptions& options) {
    const std::filesystem::path folder =
        options.autotest.empty() ? eng::program_folder() : eng::path_from_utf8(options.autotest);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (options.console) open_console();
    const std::string wanted = eng::path_to_utf8(folder / "game.log");
    const double wait_seconds = options.restarted ? restart_log_wait_seconds : 0;
    const std::string written = eng::log_open(wanted, options.console, false, wait_seconds);
    // The log may end up under another name than the one asked for, and the player is told why in
    // that file. An empty result gives no warning.
    if (!written.empty() && written != wanted) {
        eng::log_print(LogLevel::warn,
                       "Another copy of Brannoch that is still running writes %s, so this one logs here",
                       wanted.c_str());
    }
    // A test run is judged by its folder, and so is no use without one.
    return options.autotest.empty() || !error;
}

// Names the folder that was given and does not count, in the log and to the player. Empty when none was given.
std::string refused_data_folder(const std::filesystem::path& given) {
    if (given.empty()) return {};
    const std::string folder = eng::path_to_utf8(given);
    const std::string reason = why_no_data_folder(given);
    eng::log_print(LogLevel::warn, "Quorvale data: %s does not count: %s", folder.c_str(), reason.c_str());
    return "The folder given with --data, " + folder + ", does not count: " + reason + ".";
}

// Leaves a usable folder in options.data_folder or returns false. A folder already in the options
// is not replaced by a search, but it is checked in the same way. A folder the player picks is
// written to the settings, so the question does not come up again at the next start.
bool locate_data(LaunchOptions& options, Settings& settings) {
    if (options.data_folder.empty()) options.data_folder = find_data_folder(settings, eng::program_folder());
    if (qv1::data::is_client_folder(options.data_folder)) return true;
    // Called before the test run leaves, because it also logs the reason for the refusal.
    const std::string refused = refused_data_folder(options.data_folder);
    // Nobody is there to answer a dialog in a test run, so it ends here instead of waiting.
    if (options.test_run()) return false;

    if (refused.empty())
        eng::log_print(LogLevel::warn, "Quorvale data: none found near the program or in the settings");
    options.data_folder = ask_data_folder(refused);
    if (options.data_folder.empty()) {
        eng::log_print(LogLevel::warn, "Quorvale data: no folder to play from, so the game ends");
        return false;
    }
    settings.data = eng::path_to_utf8(options.data_folder);
    settings.save();
    return true;
}

// The App lives only for this call, so a failed back end is torn down before the next is tried.
// The autotest is declared after the App and is therefore destroyed first, while the App it was
// attached to still exists.
RunResult run_app(const LaunchOptions& options) {
    const auto app = std::make_unique<App>(options);
    std::unique_ptr<Autotest> autotest;
    attach_autotest(*app, autotest);
    return app->run();
}

// Only device_failed leads on to the next back end; any other result, an ordinary failure
// included, is final. Back ends that are not built in, or that lack their libraries, are passed
// over without counting as a failure.
RunResult try_back_ends(LaunchOptions options, DeviceKind asked) {
    for (const DeviceKind kind : try_order(asked)) {
        // Automatic has no name or back end of its own, so it is checked and logged as Direct3D
        // 12, while the App still receives the automatic kind.
        const DeviceKind named = kind == DeviceKind::automatic ? DeviceKind::d3d12 : kind;
        if (!eng::has_back_end(named)) continue;
        if (kind == DeviceKind::gles && gles_needs_angle() && !prepare_angle()) {
            eng::log_print(LogLevel::warn, "OpenGL: ANGLE's DLLs are not here");
            continue;
        }
        options.device_kind = kind;
        if (const RunResult result = run_app(options); result != RunResult::device_failed) return result;

        const std::string name = eng::renderer_name(named);
        eng::log_print(LogLevel::warn, "%s could not start on this card", name.c_str());
        // Only the first failure is kept, and the next App gets it through its options.
        if (options.first_failure.empty()) options.first_failure = name + " could not start on this graphics card";
    }
    if (!options.test_run()) {
        eng::message_box(game_title,
                         "Brannoch could not start DirectX 12, DirectX 11 or OpenGL on this graphics card.\nSee "
                         "game.log for details.");
    }
    return RunResult::failed;
}

RunResult start(LaunchOptions options) {
    eng::log_print(LogLevel::info, "Brannoch, build %s", eng::build_text().c_str());
    // The path has to be set before the settings are loaded, or they would come from the default
    // place.
    if (options.settings_file) set_settings_path(*options.settings_file);
    Settings settings;
    settings.load();
    if (!locate_data(options, settings)) return RunResult::failed;

    options.content_folder = find_content_folder(eng::program_folder());
    eng::log_print(LogLevel::info, "Quorvale data: %s", eng::path_to_utf8(options.data_folder).c_str());
    eng::log_print(LogLevel::info, "Content: %s", eng::path_to_utf8(options.content_folder).c_str());
    // A renderer asked for on the command line goes before the one in the settings.
    return try_back_ends(options, options.asked_kind.value_or(device_kind_of(settings.renderer)));
}

}  // namespace

int run_game() {
    eng::hand_back_large_blocks();
    eng::enable_dpi_awareness();
    const LaunchOptions options = read_command_line(eng::command_line_arguments());
    // Leaving here comes before the timer period begins, so there is nothing to end.
    if (!open_log(options)) return static_cast<int>(RunResult::failed);
    eng::crash_handler_install();
    // Runs before start loads the settings; a test run leaves the player's old files where they
    // are.
    if (!options.test_run()) move_old_program_data();

    eng::begin_timer_period();
    const RunResult result = start(options);
    eng::end_timer_period();
    // The log is closed last, so everything start reports still reaches it, and a restarted copy
    // waiting for the file can then have it.
    eng::log_close();
    return static_cast<int>(result);
}

}  // namespace brn
