// The view down a scope: the scope's picture sized so that its opening covers nearly the screen's height, bars beyond
// its sides, and a thin cross through the centre; a drawn mask where no picture could be had.
#pragma once

#include <imgui.h>

#include "Game/Hud/HudView.h"

namespace brn {

// How many screen heights tall the picture is drawn.
float scope_scale(float opening_height);

void draw_scope(const HudView& view);

}  // namespace brn
