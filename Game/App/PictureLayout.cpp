/*
 * Works out sizes from the window, the settings and the launch options, and changes none of them.
 * lay_out_picture chooses the size to draw at separately from the rectangle of the window to fill,
 * so a small picture can be stretched over a large window.
 */
#include "Game/App/PictureLayout.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "Game/App/LaunchOptions.h"
#include "Game/Settings/Settings.h"

namespace brn {
namespace {

using eng::PixelSize;

constexpr PixelSize smallest_picture{320, 200};
constexpr int longest_picture_side = 8192;
constexpr PixelSize smallest_work_area{640, 480};
constexpr PixelSize smallest_offered{800, 600};

constexpr PixelSize usual_sizes[] = {{800, 600},   {1024, 768},  {1152, 864},  {1280, 960},  {1400, 1050}, {1600, 1200},
                                     {1920, 1440}, {1280, 1024}, {1280, 800},  {1440, 900},  {1680, 1050}, {1920, 1200},
                                     {2560, 1600}, {2880, 1800}, {1280, 720},  {1366, 768},  {1600, 900},  {1920, 1080},
                                     {2560, 1440}, {3840, 2160}, {2560, 1080}, {3440, 1440}, {3840, 1600}};

bool fits_in(PixelSize inner, PixelSize outer) {
    return inner.width <= outer.width && inner.height <= outer.height;
}

// A zero or negative side makes the whole size count as not set.
bool is_set(PixelSize size) {
    return fits_in({1, 1}, size);
}

// Takes the layout's width and height as the room available and shrinks them to the shape of
// draw_size. For 1600x1200 in 1920x1080 the full width would need a height of 1440, so the height
// stays 1080, the width becomes 1440 and x is 240.
void put_between_bars(PictureLayout& layout) {
    const float shape = static_cast<float>(layout.draw_size.width) / static_cast<float>(layout.draw_size.height);
    const bool too_tall = layout.width / shape > layout.height;
    const float width = too_tall ? layout.height * shape : layout.width;
    const float height = too_tall ? layout.height : layout.width / shape;
    layout.x = std::round((layout.width - width) / 2);
    layout.y = std::round((layout.height - height) / 2);
    layout.width = std::round(width);
    layout.height = std::round(height);
}

}  // namespace

PictureLayout lay_out_picture(PixelSize client, bool whole_screen, const Settings& settings,
                              const LaunchOptions& options) {
    const PixelSize full{settings.full_width, settings.full_height};
    const PixelSize forced{options.picture_width, options.picture_height};
    // The size from the settings counts only on the whole screen; a window draws at its client
    // size. A forced size overrides both and brings its own choice of bars, even in a window.
    PixelSize picture = whole_screen && is_set(full) ? full : client;
    bool bars = whole_screen && settings.scaling == Scaling::bars;
    if (is_set(forced)) {
        picture = forced;
        bars = options.bars;
    }

    PictureLayout layout;
    // A client size of 0 by 0 becomes 320x200 here, so put_between_bars() never divides by zero.
    layout.draw_size = {std::clamp(picture.width, smallest_picture.width, longest_picture_side),
                        std::clamp(picture.height, smallest_picture.height, longest_picture_side)};
    layout.width = static_cast<float>(std::max(client.width, 1));
    layout.height = static_cast<float>(std::max(client.height, 1));
    if (bars) put_between_bars(layout);
    return layout;
}

PixelSize fit_window(PixelSize wanted, PixelSize work_area) {
    // One side below the minimum is enough to ignore the work area: at 640x400 the wanted size
    // comes back unchanged.
    if (!fits_in(smallest_work_area, work_area)) return wanted;
    return {std::min(wanted.width, work_area.width), std::min(wanted.height, work_area.height)};
}

std::vector<PixelSize> sizes_to_offer(std::span<const PixelSize> monitor_modes, PixelSize limit, int aspect) {
    // The set drops sizes found in both lists and gives the ascending order.
    std::set<PixelSize> sizes(std::begin(usual_sizes), std::end(usual_sizes));
    sizes.insert(monitor_modes.begin(), monitor_modes.end());
    std::erase_if(sizes, [&](PixelSize size) {
        // An aspect of any_aspect or below lets every shape through.
        const bool other_shape = aspect > any_aspect && aspect_of(size.width, size.height) != aspect;
        return other_shape || !fits_in(smallest_offered, size) || !fits_in(size, limit);
    });
    return {sizes.begin(), sizes.end()};
}

}  // namespace brn
