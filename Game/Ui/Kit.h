// Everything for drawing in Quorvale's look, which measures in layout units. A screen's frame goes:
//
//   if (kit::begin_screen("##page_lobby")) {
//       page.draw();
//       if (page.draw_button(join_button, has_selection)) join();
//       kit::text(title_box, title, kit::colours::accent);
//   }
//   kit::end_screen();
//
// A widget's `id` tells it from the others of its kind in one window. One that is clicked plays the click itself.
#pragma once

#include "Game/Ui/Kit/Buttons.h"
#include "Game/Ui/Kit/Controls.h"
#include "Game/Ui/Kit/Frames.h"
#include "Game/Ui/Kit/Hints.h"
#include "Game/Ui/Kit/Lists.h"
#include "Game/Ui/Kit/Odds.h"
#include "Game/Ui/Kit/Sprites.h"
#include "Game/Ui/Kit/Text.h"
#include "Game/Ui/Kit/TwoStep.h"
#include "Game/Ui/Kit/Windows.h"
