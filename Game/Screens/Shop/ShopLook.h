// The colours that every shop page and dialog shares.
#pragma once

#include "Game/Ui/Colours.h"

namespace brn::shop_look {

constexpr ImU32 text_white = ui::rgb(0xECECE8);  // names, prices, SP
constexpr ImU32 light_grey = ui::rgb(0xC8C8C2);  // coins; a sound condition; an SP line that can be paid
constexpr ImU32 hint_grey = ui::rgb(0x80807A);   // "nothing here", "NOT ON SALE", explanations
constexpr ImU32 picked_yellow = ui::rgb(0xE0E85A);
constexpr ImU32 good_green = ui::rgb(0x60D048);    // owned, a day or more left, a bonus
constexpr ImU32 short_orange = ui::rgb(0xECA030);  // under a day left; a worn gun
constexpr ImU32 alarm_red = ui::rgb(0xEC5040);     // broken; not enough SP
constexpr ImU32 kit_lime = ui::rgb(0xADEF10);      // what is in the kit

// What is left of a rental: a warning under a day.
ImU32 time_left_colour(uint32_t seconds);

// A gun's condition, 0 to 100: red when broken, orange up to 20, else plain.
ImU32 condition_colour(int condition);
ImU32 condition_tint(int condition);  // of its bar

}  // namespace brn::shop_look
