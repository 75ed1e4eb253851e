// The rules that the Crosshair tab keeps its crosshair to.
#pragma once

#include "Game/Settings/Crosshair.h"

namespace brn {

// Whole numbers for the lengths, and a dot when nothing else is left to see.
void tidy_crosshair(Crosshair& crosshair);

// The preset an arrow click moves to from the current shape: from the player's own, the first or the last.
int step_crosshair_preset(int preset, int step);

// How far the preview opens at this time: every 3.2 seconds it opens to 12 pixels and closes again.
float preview_spread(double seconds);

}  // namespace brn
