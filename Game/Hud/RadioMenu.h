// The open radio menu on the left edge: its key letter and name, its numbered lines, and with a game pad in play the
// chosen line and the pad's buttons.
#pragma once

#include <string>

#include "Game/Hud/HudView.h"

namespace brn {

// The panel's height for a menu of `lines`.
float radio_panel_height(int lines, bool pad);
// "1." to "9.", then "0." for the tenth.
std::string radio_line_number(int line);
std::string radio_pad_hint(eng::PadKind kind);

void draw_radio_menu(const HudView& view);

}  // namespace brn
