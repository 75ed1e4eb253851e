// The staff panel, and the report and kick-vote dialogs and the vote banner that every player has. Each can be over any
// screen.
#pragma once

#include "Game/Screens/Context/ScreenContext.h"

namespace brn {

void staff_panel(ScreenContext& context);
void report_modal(ScreenContext& context);
void vote_call_modal(ScreenContext& context);
void vote_banner(ScreenContext& context);

// The panel, then the report dialog, the vote dialog and, in a room, the vote banner.
void draw_staff_overlays(ScreenContext& context);

}  // namespace brn
