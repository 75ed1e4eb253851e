// The plate at the top centre: the round clock and, in team modes, the team pictures, scores and the round.
#pragma once

#include <string>

#include "Game/Hud/HudView.h"

namespace brn {

// "1:31" for 90.2 s left; never below "0:00".
std::string round_clock_text(float seconds_left);
// The last half minute is told in the warning colour.
bool round_clock_urgent(float seconds_left);

void draw_clock_panel(const HudView& view);

}  // namespace brn
