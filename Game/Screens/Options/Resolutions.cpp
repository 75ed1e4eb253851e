/*
 * Builds the list of sizes on offer and keeps the chosen size within it, by fitting it to the list
 * or stepping along it. The settings hold one size for the whole screen and one for the window,
 * and copy.display picks which is read and written. Fitting and stepping compare widths alone and
 * count on a list that runs from narrow to wide.
 */
#include "Game/Screens/Options/Resolutions.h"

#include <algorithm>

namespace brn {
namespace {

constexpr eng::PixelSize screens_own{0, 0};

}  // namespace

// With 1280 x 720 and 1920 x 1080 on a 1920 x 1080 monitor, the whole screen is offered 0 x 0 and
// 1280 x 720.
std::vector<eng::PixelSize> resolution_choices(std::vector<eng::PixelSize> sizes, bool whole_screen,
                                               eng::PixelSize monitor) {
    if (!whole_screen) return sizes;
    std::erase(sizes, monitor);
    sizes.insert(sizes.begin(), screens_own);
    return sizes;
}

eng::PixelSize current_size(const Settings& copy) {
    return copy.display ? eng::PixelSize{copy.full_width, copy.full_height} : eng::PixelSize{copy.width, copy.height};
}

void set_current_size(Settings& copy, eng::PixelSize size) {
    if (copy.display) {
        copy.full_width = size.width;
        copy.full_height = size.height;
    } else {
        copy.width = size.width;
        copy.height = size.height;
    }
}

void fit_resolution(Settings& copy, const std::vector<eng::PixelSize>& offered) {
    const eng::PixelSize current = current_size(copy);
    if (offered.empty() || std::ranges::find(offered, current) != offered.end()) return;
    if (copy.display) {
        // The front is the screen's own size when the list comes from resolution_choices.
        set_current_size(copy, copy.aspect < 1 || offered.size() < 2 ? offered.front() : offered.back());
        return;
    }
    // Starting from the front covers a current size narrower than all the others. Otherwise the
    // last one that is not wider wins: 1366 among 1280 and 1600 becomes 1280.
    eng::PixelSize chosen = offered.front();
    for (const eng::PixelSize size : offered) {
        if (size.width <= current.width) chosen = size;
    }
    set_current_size(copy, chosen);
}

eng::PixelSize step_resolution(const std::vector<eng::PixelSize>& offered, eng::PixelSize current, int step) {
    if (offered.empty()) return current;
    const int count = static_cast<int>(offered.size());
    const auto found = std::ranges::find(offered, current);
    if (found != offered.end()) {
        const int index = static_cast<int>(found - offered.begin());
        // Wraps at both ends: in a list of five, a step of 1 from index 4 gives 0, and -1 from 0
        // gives 4.
        return offered[static_cast<size_t>((index + step + count) % count)];
    }
    // A size that is not in the list moves to its nearest neighbour in the arrow's direction,
    // without wrapping: from 1366, among 1280 and 1600, forward gives 1600 and back gives 1280.
    if (step > 0) {
        const auto wider =
            std::ranges::find_if(offered, [&](eng::PixelSize size) { return size.width >= current.width; });
        return wider != offered.end() ? *wider : offered.back();
    }
    const auto narrower = std::find_if(offered.rbegin(), offered.rend(),
                                       [&](eng::PixelSize size) { return size.width <= current.width; });
    return narrower != offered.rend() ? *narrower : offered.front();
}

}  // namespace brn
