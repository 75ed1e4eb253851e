// The brick wall with a bullet hole that marks a kill through a wall.
#pragma once

#include <imgui.h>

namespace brn {

// Centred at x, y in design units; `size` is the mark's reach and `alpha` its opacity.
void draw_wall_shot_mark(ImDrawList* list, float x, float y, float size, float alpha);

}  // namespace brn
