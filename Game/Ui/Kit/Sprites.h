// The lobby's named sprites. A sprite with several frames is a vertical strip of them.
#pragma once

#include <string_view>

#include "Game/Ui/Kit/LayoutSpace.h"

namespace brn::ui::kit {

// Painted sharp when the name is one of those (see SharpButtons.h), else from the sheets. False when neither has it.
bool draw_sprite(ImDrawList* list, std::string_view name, int frame, int frame_count, Box box,
                 ImU32 tint = IM_COL32_WHITE);

// The same into the current window; the second is for a sprite of one frame.
bool sprite(std::string_view name, int frame, int frame_count, Box box, ImU32 tint = IM_COL32_WHITE);
bool sprite(std::string_view name, Box box, ImU32 tint = IM_COL32_WHITE);

// Over the whole layout, behind every window.
void backdrop_sprite(std::string_view name);

// How many frames of this height the sprite's strip holds on its sheet; at least 1.
int strip_frames(std::string_view name, float height);

// The left `fraction` of a sheet sprite over the same share of the box. False when the sheets lack it.
bool sprite_bar(std::string_view name, Box box, float fraction, ImU32 tint = IM_COL32_WHITE);

}  // namespace brn::ui::kit
