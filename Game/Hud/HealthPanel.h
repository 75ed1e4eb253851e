// The bottom-left panel of the living soldier: his force's portrait and badge, his health and its bar.
#pragma once

#include "Game/Hud/HudView.h"

namespace brn {

constexpr float low_health = 0.3f;  // of a full 100: told in red

// The bar's fill, 0..1, for a health that may lie outside 0..100.
float health_fraction(int health);

void draw_health_panel(const HudView& view);

}  // namespace brn
