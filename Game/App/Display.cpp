/*
 * Opens the window, then the device in it, then the match's frame pipeline and the UI, and keeps
 * the picture laid out as the window changes. The layout that update_picture_size() stores is what
 * the rest of the frame works from: the match's output rectangle, the size it is rendered at and
 * the UI's viewport. Settings and launch options are held by reference, so a changed setting is
 * seen at the next call that reads it.
 */
#include "Game/App/Display.h"

#include <algorithm>
#include <cmath>

#include "Data/Images/Png.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Log.h"
#include "Engine/Ui/Toasts.h"
#include "Game/App/LaunchOptions.h"
#include "Game/App/Title.h"
#include "Game/Settings/Settings.h"
#include "Game/Ui/Client.h"

namespace brn {
namespace {

using eng::LogLevel;

constexpr int most_toasts_shown = 6;
constexpr int shortest_scaled_side = 16;
constexpr int longest_scaled_side = 8192;

eng::DisplayMode display_mode_of(bool whole_screen) {
    return whole_screen ? eng::DisplayMode::borderless : eng::DisplayMode::windowed;
}

// Rounds to the nearest pixel, then clamps: 1080 at 0.75 gives 810, 1080 at 0.01 gives 11 and is
// raised to 16, and 3840 at 3 gives 11520 and is cut to 8192.
int scaled_side(int side, float render_scale) {
    return std::clamp(static_cast<int>(std::lround(static_cast<float>(side) * render_scale)), shortest_scaled_side,
                      longest_scaled_side);
}

}  // namespace

// App constructs this before it loads the settings, so no setting may be read here. The device is
// merely created; open_device() starts it.
Display::Display(const LaunchOptions& options, const Settings& settings)
    : device(eng::create_device(options.device_kind)), options_(options), settings_(settings) {}

Display::~Display() {
    // The pointer set in open_ui() leads into ui_layer, so it is withdrawn before shutdown()
    // empties the fonts.
    ui::set_fonts(nullptr);
    ui_layer.shutdown();
}

Display::Start Display::open() {
    if (!open_window()) return Start::failed;
    if (!open_device()) return Start::device_failed;

    // Failure here does not stop the start: the menus still work, and App::draw_match() checks
    // frame_ready before it uses the pipeline.
    frame_ready = frame_pipe.init(*device);
    if (frame_ready) {
        frame_pipe.load_sky_bodies(options_.content_folder);
    } else {
        eng::log_print(LogLevel::error, "The frame's targets could not be set up: the match will not draw");
    }
    return open_ui() ? Start::ok : Start::failed;
}

bool Display::open_window() {
    const bool test_run = options_.test_run();
    // Each side is chosen by itself, so a launch option for the width alone keeps the height from
    // the settings. A test run gets exactly this size, always windowed, so that its pictures do
    // not depend on the monitor.
    eng::PixelSize size{options_.window_width > 0 ? options_.window_width : settings_.width,
                        options_.window_height > 0 ? options_.window_height : settings_.height};
    if (!test_run) size = fit_window(size, window.max_client_size());
    return window.create(
        {game_title, size.width, size.height, display_mode_of(settings_.display && !test_run), test_run});
}

bool Display::open_device() {
    const eng::DeviceOptions wanted{settings_.vsync, options_.d3d_debug, options_.warp, options_.angle_backend.c_str()};
    if (!device->init(window.native_handle(), window.width(), window.height(), wanted)) return false;

    const eng::PixelSize monitor = window.monitor_size();
    eng::log_print(LogLevel::info, "Renderer: %s on %s", eng::renderer_name(device->kind()),
                   device->adapter_name.c_str());
    eng::log_print(LogLevel::info, "Screen: %dx%d; the window is %dx%d (%s)", monitor.width, monitor.height,
                   window.width(), window.height(), covers_screen() ? "the whole screen" : "windowed");
    return true;
}

bool Display::open_ui() {
    if (!ui_layer.init(window, *device, ui::apply_client_theme)) return false;
    ui::set_fonts(&ui_layer.fonts());
    eng::ui::notify_set_corner(eng::ui::Corner::top_right);
    eng::ui::notify_set_limit(most_toasts_shown);
    return true;
}

void Display::update_picture_size() {
    // The device is resized only after a change of the window, but the layout is made anew in each
    // call because it also depends on the settings.
    if (window.take_resized()) device->resize(window.width(), window.height());
    picture = lay_out_picture(window.size(), covers_screen(), settings_, options_);
    ui::set_viewport(static_cast<float>(std::max(window.width(), 1)), static_cast<float>(std::max(window.height(), 1)),
                     {picture.x, picture.y, picture.width, picture.height});
}

void Display::apply_display_settings() {
    // Vsync is set in test runs too; the window is then left alone.
    device->vsync = settings_.vsync;
    if (options_.test_run()) return;
    const eng::PixelSize size = fit_window({settings_.width, settings_.height}, window.max_client_size());
    // On the whole screen the stored width and height do not count: going from 1280x720 to
    // 1600x900 there changes nothing until the player returns to a window.
    if (covers_screen() != settings_.display || (!covers_screen() && window.size() != size)) {
        window.set_display_mode(display_mode_of(settings_.display), size.width, size.height);
    }
}

std::vector<eng::PixelSize> Display::screen_sizes(bool whole_screen, int aspect) const {
    std::vector<eng::PixelSize> modes = window.display_modes();
    // Makes sure that the monitor's present size is among the candidates, even if the list of
    // modes lacks it.
    if (whole_screen) modes.push_back(window.monitor_size());
    return sizes_to_offer(modes, whole_screen ? window.monitor_size() : window.max_client_size(), aspect);
}

FrameSettings Display::frame_settings(const Settings& look) const {
    // The stored render scale has no effect while fidelity is off. Samples come from the confirmed
    // settings, so antialiasing, unlike the rest of the look, is not previewed.
    const float render_scale = look.fidelity ? look.fidelity_settings.render_scale : 1;
    return {.width = scaled_side(picture.draw_size.width, render_scale),
            .height = scaled_side(picture.draw_size.height, render_scale),
            .samples = settings_.antialiasing,
            .fidelity = look.fidelity,
            .look = look.fidelity_settings,
            .output = {picture.x, picture.y, picture.width, picture.height}};
}

// Reads the back buffer, so it must be called before the frame is presented. Failure is logged and
// not reported to the caller.
void Display::save_screenshot(const std::filesystem::path& path) {
    eng::Image image;
    if (!device->read_back_buffer(image)) {
        eng::log_print(LogLevel::warn, "Screenshot failed");
        return;
    }
    const eng::Bytes png = eng::encode_png(image);
    if (eng::write_file_atomic(path, png.data(), png.size())) {
        eng::log_print(LogLevel::info, "Screenshot: %s", eng::path_to_utf8(path).c_str());
    } else {
        eng::log_print(LogLevel::warn, "Screenshot failed: %s", eng::path_to_utf8(path).c_str());
    }
}

}  // namespace brn
