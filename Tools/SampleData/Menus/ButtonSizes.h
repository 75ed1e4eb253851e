// How large each button, tab and arrow is. A page counts a strip's frames by dividing its height by the element's, so
// the sheet and every page must agree on the height; the width is only what suits the caption.
#pragma once

#include <optional>
#include <string_view>

namespace sample::menus {

struct StripSize {
    int width = 0;
    int height = 0;  // of one frame
    int frame_count = 1;
};

// Nothing for a name that is not in the game's table of buttons.
std::optional<StripSize> strip_size(std::string_view sprite);

}  // namespace sample::menus
