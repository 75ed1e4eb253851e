// The window and everything that draws into it: the device, the match's frame pipeline and the UI layer.
#pragma once

#include <memory>

#include "Engine/Gfx/Device.h"
#include "Engine/Ui/UiLayer.h"
#include "Game/App/PictureLayout.h"
#include "Game/Render/FramePipe.h"

namespace brn {

class Display {
public:
    enum class Start { ok, failed, device_failed };

    // Both must outlive it.
    Display(const LaunchOptions& options, const Settings& settings);
    ~Display();

    Start open();

    // Follows the window's size. At the start of every frame.
    void update_picture_size();
    void apply_display_settings();
    std::vector<eng::PixelSize> screen_sizes(bool whole_screen, int aspect) const;

    // How the match is to be drawn. Fidelity comes from `look`, which may be the options window's unsaved copy.
    FrameSettings frame_settings(const Settings& look) const;
    // Of what has been drawn so far in this frame.
    void save_screenshot(const std::filesystem::path& path);

    eng::Window window;
    const std::unique_ptr<eng::Device> device;
    FramePipe frame_pipe;
    bool frame_ready = false;  // the frame pipeline has started
    eng::UiLayer ui_layer;
    PictureLayout picture;

private:
    bool open_window();
    bool open_device();
    bool open_ui();
    bool covers_screen() const { return window.display_mode() == eng::DisplayMode::borderless; }

    const LaunchOptions& options_;
    const Settings& settings_;
};

}  // namespace brn
