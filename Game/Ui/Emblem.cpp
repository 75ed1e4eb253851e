// Placing emblem shapes on their canvas and drawing them.
#include "Game/Ui/Emblem.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "Engine/Ui/Icons.h"
#include "Engine/Ui/Paths.h"
#include "Game/Ui/Colours.h"
#include "Game/Ui/EmblemGeometry.h"

namespace brn::ui {
namespace {

using eng::ui::Icon;

// Draws an emblem shape by shape, each as an icon or as geometric paths. A Layer holds what one
// shape needs, and its pixel() carries points from the shape's own square through the transform to
// the screen. Paths are moved before they are drawn, icons afterwards, as vertices. The static
// path buffers are shared by all calls, so drawing must stay on one thread at a time.
constexpr float half_canvas = emblem_canvas_size / 2.0f;
constexpr ImVec2 canvas_centre{half_canvas, half_canvas};
constexpr float icon_grid = 24;

// The shape types that follow the geometric ones.
constexpr Icon emblem_icons[emblem_shape_count - emblem_geometry_count] = {
    Icon::skull,  Icon::flame,     Icon::bomb,        Icon::knife,   Icon::rifle, Icon::sniper_rifle,
    Icon::pistol, Icon::shotgun,   Icon::machine_gun, Icon::grenade, Icon::c4,    Icon::crosshair,
    Icon::scope,  Icon::explosion, Icon::helmet,      Icon::vest,    Icon::medal, Icon::trophy,
    Icon::flag,   Icon::rocket,    Icon::globe,       Icon::sun,     Icon::moon,  Icon::cloud,
    Icon::tree,   Icon::gem,       Icon::key,         Icon::eye,     Icon::mask,  Icon::compass,
};

// Between a shape's own square and the canvas, both taken from -1 to 1.
struct EmblemTransform {
    ImVec2 size;  // x is negative for a mirrored shape
    ImVec2 turn;  // cosine and sine
    ImVec2 offset;

    ImVec2 place(ImVec2 own) const {
        // Scaling comes before turning, so the sides stretch along the shape's own axes. With a
        // size of (0.5, 0.25), a quarter turn (0, 1) and an offset of (0.1, 0), the point (1, 0)
        // becomes (0.5, 0), then (0, 0.5), then (0.1, 0.5).
        const ImVec2 sized = own * size;
        return ImVec2(turn.x * sized.x - turn.y * sized.y, turn.y * sized.x + turn.x * sized.y) + offset;
    }

    // Undoes place() in reverse order: offset, turn, then size. The turn is undone by flipping the
    // sign of the sine, which needs a direction of length 1. Neither side of the size may be 0,
    // since it is divided by.
    ImVec2 own_point(ImVec2 placed) const {
        const ImVec2 sized = placed - offset;
        return ImVec2(turn.x * sized.x + turn.y * sized.y, turn.x * sized.y - turn.y * sized.x) / size;
    }
};

EmblemTransform emblem_transform(const EmblemShape& shape) {
    const float mirror = shape.flags & emblem_mirrored ? -1.0f : 1.0f;
    // A scale is a whole side in canvas units, so one equal to the canvas size gives 1 and spans
    // -1 to 1. The position is that of the shape's middle; the centre of the canvas gives an
    // offset of 0.
    return {.size = ImVec2(mirror * shape.scale_x, shape.scale_y) / emblem_canvas_size,
            .turn = emblem_direction(shape.turn),
            .offset = (ImVec2(shape.x, shape.y) - canvas_centre) / half_canvas};
}

// A shape with everything that drawing it takes.
struct Layer {
    ImDrawList* list;
    // A reference, so a Layer must not outlive the shape that it was made from.
    const EmblemShape& shape;
    EmblemTransform transform;
    ImVec2 centre;
    float half;
    ImU32 colour;

    bool outlined() const { return shape.flags & emblem_outline; }
    float weight() const { return static_cast<float>((shape.flags & emblem_weight_mask) >> emblem_weight_shift); }
    ImVec2 pixel(ImVec2 own) const { return centre + transform.place(own) * half; }
};

// Drawn square and upright at the size of the shape's longer side; then its vertices are moved into place.
void draw_icon(const Layer& layer, Icon icon) {
    // A mirrored shape has a negative width, hence the absolute value.
    const float reach = layer.half * std::max(std::abs(layer.transform.size.x), layer.transform.size.y);
    // The vertices are divided by this below.
    if (reach <= 0) return;
    const EmblemShape& shape = layer.shape;
    // The second colour is two sevenths of the first, with the same alpha: 140 gives 40. The
    // stroke is reckoned in units of the icon's grid: a weight of 2 is 1.9 units, which at a reach
    // of 48 is 1.9 * 96 / 24 = 7.6 pixels.
    const eng::ui::IconStyle style = {
        .primary = layer.colour,
        .secondary = IM_COL32(shape.r * 2 / 7, shape.g * 2 / 7, shape.b * 2 / 7, alpha_of(layer.colour)),
        .stroke_width = std::max((1.2f + 0.35f * layer.weight()) * 2 * reach / icon_grid, 1.0f),
        .variant = layer.outlined() ? eng::ui::IconVariant::lines : eng::ui::IconVariant::filled};

    ImVector<ImDrawVert>& vertices = layer.list->VtxBuffer;
    // An index and not a pointer, because adding the icon may reallocate the buffer. Vertices
    // before it belong to earlier drawing and must not move.
    const int first = vertices.Size;
    eng::ui::icon_ex(layer.list, icon, layer.centre, 2 * reach, style);
    for (int index = first; index < vertices.Size; ++index) {
        // Strokes are stretched along with the shape: at half the height, level lines come out
        // half as thick.
        vertices[index].pos = layer.pixel((vertices[index].pos - layer.centre) / reach);
    }
}

// The paths in pixels. They lie in buffers that the next call takes over, so that drawing seldom allocates.
std::span<const EmblemPath> place_emblem_paths(const Layer& layer, const std::vector<EmblemPath>& paths) {
    static std::vector<EmblemPath> placed;
    // The buffer only grows, so after a larger shape it holds leftover paths, which the span
    // returned below cuts off.
    if (placed.size() < paths.size()) placed.resize(paths.size());
    for (size_t index = 0; index < paths.size(); ++index) {
        placed[index].resize(paths[index].size());
        std::ranges::transform(paths[index], placed[index].begin(), [&](ImVec2 own) { return layer.pixel(own); });
    }
    return std::span(placed).first(paths.size());
}

void stroke_paths(const Layer& layer, const std::vector<EmblemPath>& paths, const eng::ui::PathStyle& style,
                  bool closed) {
    for (const EmblemPath& path : place_emblem_paths(layer, paths)) {
        eng::ui::draw_path(layer.list, path.data(), static_cast<int>(path.size()), style, closed);
    }
}

void fill_paths(const Layer& layer, const std::vector<EmblemPath>& paths) {
    static std::vector<const ImVec2*> starts;
    static std::vector<int> counts;
    // The pointers collected here lead into the shared path buffers and hold only until the next
    // placement, so they are gathered afresh each time.
    starts.clear();
    counts.clear();
    for (const EmblemPath& path : place_emblem_paths(layer, paths)) {
        starts.push_back(path.data());
        counts.push_back(static_cast<int>(path.size()));
    }
    // A single path is filled solid where it winds over itself in one direction; with several, a
    // path inside another cuts a hole.
    const auto rule = paths.size() == 1 ? eng::ui::FillRule::non_zero : eng::ui::FillRule::even_odd;
    eng::ui::fill_polygons(layer.list, starts.data(), counts.data(), static_cast<int>(counts.size()), layer.colour,
                           rule);
}

void draw_geometry(const Layer& layer, const EmblemGeometry& geometry) {
    // The shorter side in pixels, taken from the unmirrored scales so that it does not turn
    // negative. An outline of weight 3 on a side of 100 is 100 * (0.05 + 0.066) = 11.6 pixels
    // wide.
    const float shorter_side = std::min(layer.shape.scale_x, layer.shape.scale_y) / half_canvas * layer.half;
    const auto line_width = [&](float thinnest, float per_weight) {
        return std::max(shorter_side * (thinnest + per_weight * layer.weight()), 1.0f);
    };
    // Geometry with lines is stroked open whether or not the outline flag is set, and its fills
    // are then not drawn.
    if (!geometry.lines.empty()) {
        stroke_paths(layer, geometry.lines,
                     {layer.colour, line_width(0.035f, 0.014f), eng::ui::LineCap::round, eng::ui::LineJoin::round},
                     false);
    } else if (layer.outlined()) {
        stroke_paths(layer, geometry.fills, {layer.colour, line_width(0.05f, 0.022f)}, true);
    } else {
        fill_paths(layer, geometry.fills);
    }
}

}  // namespace

void draw_emblem(ImDrawList* list, const ClanMark& mark, ImVec2 min, ImVec2 max, float opacity) {
    if (mark.emblem.empty()) return;
    list->PushClipRect(min, max, true);
    for (const EmblemShape& shape : mark.emblem) {
        // The canvas stays square and centred: a box of 200 x 100 gives a half of 50. Later shapes
        // cover earlier ones.
        draw_emblem_shape(list, shape, (min + max) / 2, std::min(max.x - min.x, max.y - min.y) / 2, opacity);
    }
    list->PopClipRect();
}

void draw_emblem_shape(ImDrawList* list, const EmblemShape& shape, ImVec2 centre, float half, float opacity) {
    const ImU32 colour = faded(IM_COL32(shape.r, shape.g, shape.b, shape.alpha), opacity);
    if (alpha_of(colour) == 0) return;  // an icon would take a colour of 0 to mean its default
    const Layer layer = {list, shape, emblem_transform(shape), centre, half, colour};
    // The range check keeps the index inside the icon table; types on either side of it go to the
    // geometry library.
    if (shape.type >= emblem_geometry_count && shape.type < emblem_shape_count) {
        draw_icon(layer, emblem_icons[shape.type - emblem_geometry_count]);
    } else {
        draw_geometry(layer, emblem_library(shape.type));
    }
}

ImVec2 emblem_shape_point(const EmblemShape& shape, float u, float v) {
    // u and v run from -1 to 1 across the shape, and (0, 0) gives its position on the canvas.
    return canvas_centre + emblem_transform(shape).place({u, v}) * half_canvas;
}

ImVec2 emblem_canvas_point(const EmblemShape& shape, float x, float y) {
    // The inverse of the function above: the point lies in the shape's square when both results
    // are between -1 and 1.
    return emblem_transform(shape).own_point((ImVec2(x, y) - canvas_centre) / half_canvas);
}

}  // namespace brn::ui
