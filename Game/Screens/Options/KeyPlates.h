// The plates of the key and controller pages: an action's label, and a gray plate with what it is bound to.
#pragma once

#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Settings/Settings.h"
#include "Game/Ui/Colours.h"

namespace brn {

constexpr float plate_width = 94;
constexpr float plate_label_gap = 96;
constexpr float plate_pitch = 19;
constexpr float button_plate_pitch = 16;

namespace plate_colours {
constexpr ImU32 label = ui::rgb(0xCECEC8);
constexpr ImU32 disabled = ui::rgb(0x80807A);
constexpr ImU32 hint = ui::rgb(0x80807A);
constexpr ImU32 key = ui::rgb(0xE0DD5E);
constexpr ImU32 waiting = ui::rgb(0xFFDC5A);
constexpr ImU32 resting_tint = ui::white(0xD7);
constexpr ImU32 disabled_tint = ui::white(0x6E);
constexpr ImU32 live = ui::rgb(0xCAE450);
constexpr ImU32 connected = ui::rgb(0x96D26E);
}  // namespace plate_colours

// 18 units high, the plate at the right end of the row. A click on it starts the wait for a key.
void key_plate(ScreenContext& context, Settings& copy, float x0, float y, float x1, int action);

// 17 units high; a click on it starts the wait for a pad button.
void button_plate(ScreenContext& context, Settings& copy, float x0, float y, float x1, int action, bool enabled);

// One frame of the wait that a plate started, once every plate of the page has been drawn: the click that moves the
// wait to a plate further down must not be taken as the key for the one that waited.
void wait_for_key(ScreenContext& context, Settings& copy);
void wait_for_button(ScreenContext& context, Settings& copy);

}  // namespace brn
