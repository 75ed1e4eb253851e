// The open radio menu on the left edge: its key letter and name, its numbered lines, and with a game pad in play the
// chosen line and the pad's buttons. While Alt is held with no menu open, the same panel lists the chat macros.
#pragma once

#include <string>
#include <vector>

#include "Game/Hud/HudView.h"

namespace brn {

// The panel's height for a menu of `lines`.
float radio_panel_height(int lines, bool pad);
// "1." to "9.", then "0." for the tenth.
std::string radio_line_number(int line);
std::string radio_pad_hint(eng::PadKind kind);

// The macros that Alt and a digit send, in the order of the digits 1 to 9 and 0; empty ones are left out.
struct MacroLine {
    std::string number;  // "1." to "0."
    std::string text;
};
std::vector<MacroLine> macro_lines(const Settings& settings);

void draw_radio_menu(const HudView& view);

}  // namespace brn
