// The strokes that sharp buttons are made of. Everything is in pixels, but for sizes that say they are points.
#pragma once

#include <string_view>

#include "Engine/Ui/Icons.h"

namespace brn::ui::kit {

// How large text of this many points is, at `scale` pixels a layout unit.
constexpr float point_pixels(float points, float scale) {
    return points * 1.33f * scale;
}

// Where the top of a line of this size must be for its capitals to lie about `middle`.
constexpr float text_top(float middle, float size) {
    return middle - 0.547f * size;
}

// A gradient on whole pixels, with its border inside.
void sharp_plate(ImDrawList* list, ImVec2 min, ImVec2 max, ImU32 top, ImU32 bottom, ImU32 border, float width,
                 float opacity);

// An icon and one or two lines, centred together. Text that is too wide shrinks to 62 % and then overflows.
void sharp_caption(ImDrawList* list, ImVec2 min, ImVec2 max, float scale, std::string_view text, eng::ui::Icon icon,
                   ImU32 colour, float points);

// Bold, slightly spaced letters with a dark outline.
void sharp_text(ImDrawList* list, float size, ImVec2 top_left, std::string_view text, ImU32 colour);
float sharp_text_width(float size, std::string_view text);
float sharp_letter_spacing(float size);

void sharp_icon(ImDrawList* list, eng::ui::Icon icon, ImVec2 centre, float size, ImU32 colour);

// A triangle that points along one axis: `direction` is (-1, 0), (1, 0), (0, -1) or (0, 1).
void sharp_arrow(ImDrawList* list, ImVec2 min, ImVec2 max, ImVec2 direction, ImU32 colour);

}  // namespace brn::ui::kit
