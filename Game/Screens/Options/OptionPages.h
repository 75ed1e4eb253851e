// The pages of the options window. Each draws one tab between the tab row and the buttons, in two columns, and
// changes nothing but the copy it is given.
#pragma once

#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Settings/Settings.h"

namespace brn {

struct PageColumns {
    float left_x0, left_x1, right_x0, right_x1, top;
};

void display_page(ScreenContext& context, Settings& copy, const PageColumns& columns);
void graphics_page(ScreenContext& context, Settings& copy, const PageColumns& columns);
void sound_page(ScreenContext& context, Settings& copy, const PageColumns& columns);
void game_page(ScreenContext& context, Settings& copy, const PageColumns& columns);
void crosshair_page(ScreenContext& context, Settings& copy, const PageColumns& columns);
void fidelity_page(ScreenContext& context, Settings& copy, const PageColumns& columns);

void keys_page(ScreenContext& context, Settings& copy, const PageColumns& columns);
void match_keys_page(ScreenContext& context, Settings& copy, const PageColumns& columns);
void controller_page(ScreenContext& context, Settings& copy, const PageColumns& columns);
void touch_page(ScreenContext& context, Settings& copy, const PageColumns& columns);
// The arrangement of the touch controls, drawn in the options window's place while it is open.
void touch_layout_editor(ScreenContext& context);
void radio_page(float x0, float x1, float top);
void chat_page(Settings& copy);

// Keeps the Display tab's size among those it offers.
void fit_resolution(ScreenContext& context, Settings& copy);

}  // namespace brn
