// The bottom-right corner: the weapon in hand with its rounds, the loadout stacked above it, the reload bar, and the
// bar of weapon cards that slides in at the top after a switch.
#pragma once

#include <string>
#include <vector>

#include "Game/Hud/HudView.h"
#include "Game/Hud/WeaponCard.h"

namespace brn {

// A magazine runs low at a fifth of its size, and at least at one round; a weapon without a magazine never does.
bool ammunition_low(int magazine_size, int rounds);
// "27/90", or only the count for a throwable.
std::string ammunition_text(const WeaponDef& weapon, int magazine, int reserve);

constexpr double weapon_bar_seconds = 2;
// Seconds since the switch; 0 outside the bar's time.
float weapon_bar_alpha(double since_switch);
// The cards of the bar on a design space `width` wide.
std::vector<WeaponCard> weapon_bar_cards(const WorldState& world, float width);

void draw_ammo_panel(const HudView& view);
void draw_weapon_bar(const HudView& view);

}  // namespace brn
