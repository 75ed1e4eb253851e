// Controls that show or change one value, in Quorvale's look.
#pragma once

#include <string>
#include <string_view>

#include "Game/Ui/Kit/Colours.h"
#include "Game/Ui/Kit/LayoutSpace.h"

namespace brn::ui::kit {

// A value between two arrows. Answers -1 for a click on the left one, +1 for the right one, else 0.
int arrow_selector(int id, Box box, std::string_view value, bool enabled = true);

// Both are 18 units high and as wide as their label, and answer true on a click. The check box flips its own value.
bool checkbox(int id, float left, float top, std::string_view label, bool* value, bool enabled = true,
              const char* hint_text = nullptr);
bool radio(int id, float left, float top, std::string_view label, bool selected, bool enabled = true,
           const char* hint_text = nullptr);

constexpr int longest_edit_text = 250;  // bytes

// One line of at most `limit` bytes (1 to longest_edit_text), and of at most `characters` characters when that is not
// 0; a longer text is cut. True on the frame that Enter is pressed in it.
bool edit_box(int id, Box box, std::string& text, int limit, const char* placeholder = nullptr, bool password = false,
              bool enabled = true, ImU32 back_colour = colours::field, ImU32 text_colour = white(), int characters = 0);

// A slider, dragged or turned with the wheel. With a printf format for a float, the value stands at its right.
// True when the value has changed.
bool track_bar(int id, Box box, float* value, float min, float max, const char* format = nullptr, bool enabled = true);

void durability_bar(Box box, float fraction, ImU32 tint = white());

}  // namespace brn::ui::kit
