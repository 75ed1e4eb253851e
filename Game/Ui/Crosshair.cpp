// Lines, ring and dot, each over its dark edge.
#include "Game/Ui/Crosshair.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "Game/Ui/Colours.h"
#include "Game/Ui/DesignSpace.h"

namespace brn::ui {
namespace {

// Draws a crosshair from filled rectangles and circles around a centre that is rounded to whole
// pixels. draw_crosshair gathers the shared values in one Pen and passes it to the shapes that are
// switched on: lines, then ring, then dot, each over the ones before.
constexpr int dot_segments = 20;

float snap(float pixels) {
    // Halves go up on both sides of zero: 2.5 becomes 3 and -2.5 becomes -2.
    return std::floor(pixels + 0.5f);
}

// What the three shapes share, in pixels.
struct Pen {
    ImDrawList* list;
    ImVec2 centre;
    float thickness;
    ImU32 colour;
    ImU32 edge;  // clear without an outline
};

void draw_lines(const Pen& pen, ImVec2 gap, float length, bool with_top_line) {
    struct Line {
        ImVec2 min, max;
    };
    // An odd thickness cannot be centred on a whole pixel, so the spare pixel goes right and down:
    // 3 covers -1 to 2.
    const float before = std::floor(pen.thickness / 2);
    const float after = pen.thickness - before;
    const Line right_left_bottom_top[] = {
        {{gap.x, -before}, {gap.x + length, after}},
        {{-gap.x - length, -before}, {-gap.x, after}},
        {{-before, gap.y}, {after, gap.y + length}},
        {{-before, -gap.y - length}, {after, -gap.y}},
    };
    // The top line stands last in the array so that taking three drops it.
    const auto lines = std::span(right_left_bottom_top).first(with_top_line ? 4 : 3);
    // All edges go down before any colour; otherwise, with a small gap, one line's edge would cut
    // across its neighbour.
    for (const Line& line : lines) {
        pen.list->AddRectFilled(pen.centre + line.min - ImVec2(1, 1), pen.centre + line.max + ImVec2(1, 1), pen.edge);
    }
    for (const Line& line : lines) {
        pen.list->AddRectFilled(pen.centre + line.min, pen.centre + line.max, pen.colour);
    }
}

void draw_ring(const Pen& pen, float radius) {
    const int segments = static_cast<int>(std::clamp(16 + 0.9f * radius, 24.0f, 96.0f));
    // The stroke straddles the radius, so 2 more pixels of thickness show as one on each side.
    pen.list->AddCircle(pen.centre, radius, pen.edge, segments, pen.thickness + 2);
    pen.list->AddCircle(pen.centre, radius, pen.colour, segments, pen.thickness);
}

void draw_dot(const Pen& pen, float radius) {
    pen.list->AddCircleFilled(pen.centre, radius + 1, pen.edge, dot_segments);
    pen.list->AddCircleFilled(pen.centre, radius, pen.colour, dot_segments);
}

}  // namespace

void draw_crosshair(ImDrawList* list, ImVec2 centre, float scale, const Crosshair& style, float spread, float factor) {
    const ImU32 colour = IM_COL32(style.red, style.green, style.blue, style.alpha);
    const Pen pen = {.list = list,
                     .centre = {snap(centre.x), snap(centre.y)},
                     .thickness = std::max(snap(scale * style.thickness), 1.0f),
                     .colour = colour,
                     .edge = black(style.outline ? alpha_of(colour) * 2 / 3 : 0)};
    const float gap = (style.gap + (style.dynamic ? spread : 0)) * scale;
    if (style.lines) {
        draw_lines(pen, {snap(gap * factor), snap(gap)}, std::max(snap(scale * style.length), 1.0f), style.top_line);
    }
    // The radius starts from the mean of the horizontal and vertical gaps: a gap of 12 with a
    // factor of 1.5 gives 18 and 12, hence 15.
    if (style.circle) draw_ring(pen, std::max((factor + 1) * gap / 2 + scale * style.circle_radius, 1.5f));
    if (style.dot) draw_dot(pen, std::max(scale * style.dot_size, 1.0f));
}

float crosshair_scale() {
    // A viewport 1080 pixels high gives 1.2; below 450 the scale stays at 0.5.
    return std::max(viewport_rect().w / 900, 0.5f);
}

}  // namespace brn::ui
