// The views that stand in for a living soldier: the panel while the own soldier is down (who took him out, with what,
// how the exchange went, when he is back), the banner over a spectated soldier, and the HUD of a replayed match.
#pragma once

#include <string>

#include "Game/Hud/HudView.h"

namespace brn {

// "They had 12 HP left   -   18 m away   -   THROUGH A WALL"; empty when nothing is known.
std::string death_details(const DeathReport& report);
// "They hit you 1 time for 40.   You hit them 2 times for 55."
std::string death_exchange(const DeathReport& report);
// When the player is back, or why he waits; `t` is the time since the own death.
std::string return_line(const WorldState& world, double t);
// The spectator's key help, naming the view the key switches to.
std::string spectate_help(bool touched, bool behind);
bool spectate_banner_shown(const WorldState& world, double t);
// The banner's top: its own place, or lower where the mode's column reaches further down.
float spectate_banner_top(const HudView& view);

void draw_down_screen(const HudView& view);
void draw_replay_hud(const HudView& view);

}  // namespace brn
