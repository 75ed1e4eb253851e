// Pirate Mode's cannons on the HUD: the line that names the keys that man, fire and leave a cannon, with the reload
// countdown, and the cannon balls in flight as shaded dots while the 3-D view has no model for them.
#pragma once

#include <string>

#include "Game/Hud/HudView.h"

namespace brn {

constexpr double cannon_ball_seconds = 10;
constexpr float cannon_reach_cm = 170;

// The prompt for the own soldier, empty when he has none; `ready` tells its colour.
struct CannonPrompt {
    std::string text;
    bool loading = false;
};
CannonPrompt cannon_prompt(const HudView& view);

// The dot's radius in design units at `distance_cm` from the eye.
float cannon_ball_radius(float distance_cm);

void draw_cannon_hud(const HudView& view);

}  // namespace brn
