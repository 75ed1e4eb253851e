// The one line at the top of the HUD that says what the own side must do in this mode on this map.
#pragma once

#include <string>

#include "Game/Hud/HudView.h"

namespace brn {

std::string mission_line(const HudView& view);

}  // namespace brn
