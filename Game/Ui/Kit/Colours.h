// The colours of Quorvale's look.
#pragma once

#include "Game/Ui/Colours.h"

namespace brn::ui::kit::colours {

// One palette for the kit's widgets. `panel`, `field`, `hovered_row` and `scroll_track` are given
// an alpha and tint what is already there, so they must be drawn before the text that stands on
// them.
constexpr ImU32 accent = rgb(0xCAE450);
constexpr ImU32 accent_text = rgb(0xD9F65E);
constexpr ImU32 border = rgb(0x50504E);
constexpr ImU32 panel = black(165);

constexpr ImU32 bright_text = rgb(0xECECE8);
constexpr ImU32 plain_text = rgb(0xE6E6E6);
constexpr ImU32 label = rgb(0xCECEC8);
constexpr ImU32 caption = rgb(0xCACAC6);
constexpr ImU32 disabled_value = rgb(0x969692);
constexpr ImU32 disabled_label = rgb(0x80807A);
constexpr ImU32 ticker = rgb(0xFB4A4A);

constexpr ImU32 field = black(170);
constexpr ImU32 hovered_row = white(16);
constexpr ImU32 scroll_track = rgb(0x0E0E0C, 200);
constexpr ImU32 scroll_thumb = rgb(0x5C5C56);

}  // namespace brn::ui::kit::colours
