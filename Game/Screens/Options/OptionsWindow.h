// The options overlay and the two dialogs that stand in its place. Each can be over any screen, the match included.
#pragma once

#include "Game/Screens/Context/ScreenContext.h"

namespace brn {

// Opens the window on a fresh copy of the settings; -1 keeps the group or tab of the last visit.
void open_options(ScreenContext& context, int group, int tab);

void options_window(ScreenContext& context);
void restart_dialog(ScreenContext& context);

// At most one of the credits, the restart dialog and the options window, the first that is up. True when one was.
bool draw_options_overlays(ScreenContext& context);

}  // namespace brn
