// Fills, frames, headings and pictures in Quorvale's look. They draw into the current window unless given a list.
#pragma once

#include <string_view>

#include "Game/Ui/Kit/Colours.h"
#include "Game/Ui/Kit/LayoutSpace.h"
#include "Game/Ui/Pictures.h"

namespace brn::ui::kit {

void fill_rect(Box box, ImU32 colour);

// On the outermost whole pixels of the box. The thickness is in pixels.
void outline_rect(ImDrawList* list, Box box, ImU32 colour, float thickness = 1);
void outline_rect(Box box, ImU32 colour);

// One pixel wide.
void line(float from_x, float from_y, float to_x, float to_y, ImU32 colour);

// The dark, framed ground of lists and panels.
void dark_box(Box box);

// A dot, the title and a rule up to `right`; 16 units high.
void section_title(float left, float top, float right, std::string_view title);

// With `fit` the picture keeps its proportions, in the middle of the box. A missing one draws nothing.
void image(const ImageRef& picture, Box box, ImU32 tint = white(), bool fit = false);

// Within the clip that is already in force.
void push_clip(Box box);
void pop_clip();

}  // namespace brn::ui::kit
