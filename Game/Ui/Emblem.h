// Drawing a clan's own emblem: layers of shapes on a canvas of 200 x 200 units, y down.
#pragma once

#include <imgui.h>

#include "Common/Rules/ClanMark.h"

namespace brn::ui {

// The canvas is the largest square in the middle of the rectangle, which is in pixels and clips the shapes.
void draw_emblem(ImDrawList* list, const ClanMark& mark, ImVec2 min, ImVec2 max, float opacity = 1);

// One layer, for a canvas that reaches `half` pixels each way from `centre`.
void draw_emblem_shape(ImDrawList* list, const EmblemShape& shape, ImVec2 centre, float half, float opacity = 1);

// From a point of the shape's own square, -1 to 1 each way, to the canvas.
ImVec2 emblem_shape_point(const EmblemShape& shape, float u, float v);

// From a point of the canvas to the shape's own square.
ImVec2 emblem_canvas_point(const EmblemShape& shape, float x, float y);

}  // namespace brn::ui
