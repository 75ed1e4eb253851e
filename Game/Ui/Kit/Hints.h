// What a widget says about itself while the mouse is over it.
#pragma once

#include <string>

namespace brn::ui::kit {

// Shows the text as this frame's tooltip, or stores it in the sink. Nothing for a null or empty text.
void hint(const char* text);

// While there is a sink, each hint replaces its text. Its owner clears it, and takes it back with null.
void set_hint_sink(std::string* sink);

}  // namespace brn::ui::kit
