// Buttons and tabs in Quorvale's look. Each answers true on a click while it is enabled; a hint shows either way.
#pragma once

#include <string_view>

#include "Game/Ui/Kit/LayoutSpace.h"

namespace brn::ui::kit {

bool sprite_button(int id, std::string_view sprite_name, Box box, bool enabled = true, const char* hint_text = nullptr,
                   int frame_count = 3);

// The small button on a shop card: 43 x 23.
bool card_button(int id, std::string_view sprite_name, float left, float top, bool enabled = true,
                 const char* hint_text = nullptr);

bool text_button(int id, Box box, std::string_view label, bool enabled = true, const char* hint_text = nullptr);

// The selected tab answers a click too, but silently.
bool text_tab(int id, Box box, std::string_view label, bool selected);

// A tab's look alone.
void draw_text_tab(ImDrawList* list, Box box, std::string_view label, bool selected, bool hovered);

// Draws nothing and makes no sound.
bool hit_region(int id, Box box, bool* hovered = nullptr);

}  // namespace brn::ui::kit
