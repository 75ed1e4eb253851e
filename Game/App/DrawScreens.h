// One frame of the menus: the current screen, then the windows and dialogs that may lie over it.
#pragma once

namespace brn {

struct ScreenContext;

void draw_screens(ScreenContext& context);

}  // namespace brn
