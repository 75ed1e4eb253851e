// Sizes on the screen, as plain arithmetic: of the window, of the match picture, and those that the options offer.
#pragma once

#include <span>
#include <vector>

#include "Engine/Platform/Window.h"

namespace brn {

struct LaunchOptions;
struct Settings;

struct PictureLayout {
    eng::PixelSize draw_size{1600, 900};  // what the match is drawn at
    // Where on the window the picture and the UI go: all of it, or the part between black bars.
    float x = 0;
    float y = 0;
    float width = 1;
    float height = 1;
};

PictureLayout lay_out_picture(eng::PixelSize client, bool whole_screen, const Settings& settings,
                              const LaunchOptions& options);

// No larger than the work area, unless that is too small to believe.
eng::PixelSize fit_window(eng::PixelSize wanted, eng::PixelSize work_area);

// Of the usual sizes and the monitor's, those up to `limit` with the given shape; ascending.
std::vector<eng::PixelSize> sizes_to_offer(std::span<const eng::PixelSize> monitor_modes, eng::PixelSize limit,
                                           int aspect);

}  // namespace brn
