// The sizes that the Display tab offers, and keeping the chosen one among them.
#pragma once

#include <vector>

#include "Engine/Platform/Window.h"
#include "Game/Settings/Settings.h"

namespace brn {

// On the whole screen, 0 x 0 stands first for the screen's own size, which is not offered a second time.
std::vector<eng::PixelSize> resolution_choices(std::vector<eng::PixelSize> sizes, bool whole_screen,
                                               eng::PixelSize monitor);

// The size that the current mode uses: the whole screen's or the window's.
eng::PixelSize current_size(const Settings& copy);
void set_current_size(Settings& copy, eng::PixelSize size);

// Makes the current size one of the offered ones, when it is not already.
void fit_resolution(Settings& copy, const std::vector<eng::PixelSize>& offered);

// The size an arrow click moves to.
eng::PixelSize step_resolution(const std::vector<eng::PixelSize>& offered, eng::PixelSize current, int step);

}  // namespace brn
