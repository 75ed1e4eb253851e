// Strokes with caps and joins, and fills of any polygon, as anti-aliased triangles in a Dear ImGui draw list.
#pragma once

#include <imgui.h>

namespace eng::ui {

enum class LineCap { flat, round, square };
enum class LineJoin { miter, round, bevel };

struct PathStyle {
    ImU32 colour = IM_COL32_WHITE;
    float thickness = 1;  // pixels
    LineCap cap = LineCap::flat;
    LineJoin join = LineJoin::miter;
    float miter_limit = 4;  // a sharper corner, whose tip is longer than this many thicknesses, is bevelled
    ImU32 end_colour = 0;   // when not 0, the colour changes to this along the path
    float start = 0;        // the stretch that is drawn, as fractions of the length
    float end = 1;
};

void draw_path(ImDrawList* list, const ImVec2* points, int count, const PathStyle& style, bool closed);

enum class FillRule { non_zero, even_odd };

// Contours may be concave, nested or crossing.
void fill_polygons(ImDrawList* list, const ImVec2* const* contours, const int* counts, int contour_count, ImU32 colour,
                   FillRule rule);
void fill_polygon(ImDrawList* list, const ImVec2* points, int count, ImU32 colour);

}  // namespace eng::ui
