// Drawing the player's crosshair, sharp on the pixel grid.
#pragma once

#include <imgui.h>

#include "Game/Settings/Crosshair.h"

namespace brn::ui {

// `centre` is in pixels and `scale` in pixels a design unit. `spread`, in design units, opens the gap of a dynamic
// crosshair. `factor` stretches the horizontal gap, for a picture that is itself stretched.
void draw_crosshair(ImDrawList* list, ImVec2 centre, float scale, const Crosshair& style, float spread = 0,
                    float factor = 1);

// The scale at which a preview is as large as the crosshair in a match.
float crosshair_scale();

}  // namespace brn::ui
