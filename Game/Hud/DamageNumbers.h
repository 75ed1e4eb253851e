// The numbers that rise over the soldiers the player has hurt: the running total, and each hit above it.
#pragma once

#include "Game/Hud/HudView.h"

namespace brn {

// A record is drawn until this long after its last hit.
bool damage_marks_live(const DamageMarks& marks, double now);
// The opacity of a record: full, then fading through its last half second.
float damage_marks_fade(const DamageMarks& marks, double now);

void draw_damage_numbers(const HudView& view);

}  // namespace brn
