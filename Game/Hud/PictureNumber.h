// Numbers in the older client's digit pictures, with the display font standing in for a missing picture.
#pragma once

#include <imgui.h>

#include <string_view>

#include "Game/Ui/Fonts.h"

namespace brn {

constexpr float picture_number_advance = 0.56f;  // of the glyph height

// Where the first glyph of a text starts, and how wide it is, for the text's alignment at x.
struct PictureNumberSpan {
    float left = 0;
    float width = 0;
};
PictureNumberSpan picture_number_span(std::string_view text, float x, float size, ui::Align align);

// Draws digits and slashes with their top at y; any other character leaves a gap. Returns the width taken.
float draw_picture_number(ImDrawList* list, std::string_view text, float x, float y, float size, ImU32 colour,
                          ui::Align align = ui::Align::left);

}  // namespace brn
