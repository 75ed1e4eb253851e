// The menu a player opens during a match: resume, settings, report, kick vote, the staff panel for staff, and leave.
#pragma once

#include <vector>

#include "Game/Hud/HudView.h"
#include "Game/Ui/DesignSpace.h"
#include "Game/Ui/Widgets.h"

namespace brn {

enum class MatchMenuChoice { resume, settings, report, kick_vote, staff_panel, leave };

struct MatchMenuButton {
    MatchMenuChoice choice;
    const char* label;
    ui::ButtonStyle style;
};

// The buttons in their order; the staff panel only for a staff role of 1 or more.
std::vector<MatchMenuButton> match_menu_buttons(int staff_role);

// The frame round `count` buttons, centred on the design space.
ui::Area match_menu_frame(int count, float width, float height);

void draw_match_menu(const HudView& view);

}  // namespace brn
