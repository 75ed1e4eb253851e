// What tells the round's turns: the big centred notices, the round's leaders, and the short line that confirms a key.
#pragma once

#include <vector>

#include "Game/Hud/HudView.h"

namespace brn {

// While the round's result picture is due, nothing else of the big notices shows.
bool round_result_due(const RoundState& round, double now);
const char* round_result_picture(int result);

// Everybody but the spectators, most kills first and fewer deaths before more; at most three.
std::vector<const WorldSoldier*> round_leaders(const WorldState& world);
// The leaders' panel opacity, 0 while it is not shown.
float round_leaders_alpha(const WorldState& world, double now, bool test_switch);

// Where the notice line stands: at the top when the HUD is hidden, under the radar otherwise.
float hud_notice_top(const WorldState& world);

void draw_big_notices(const HudView& view);
void draw_round_leaders(const HudView& view);
void draw_hud_notice(const HudView& view);

}  // namespace brn
