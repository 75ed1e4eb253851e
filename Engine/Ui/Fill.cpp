// Fills polygons by cutting them into horizontal slabs at every corner and every crossing of two edges. Within a slab
// no edges cross, so walking them from left to right and counting the winding gives trapezoids that are wholly inside
// or wholly outside, whatever the shape.
//
// For smooth edges the contours are first drawn in by half a pixel, and a fading band is laid round them.
#include <algorithm>

#include "Engine/Ui/Colours.h"
#include "Engine/Ui/Geometry.h"
#include "Engine/Ui/Paths.h"

namespace eng::ui {
namespace {

constexpr float least_area = 1e-3f;  // square pixels
constexpr float sharpest_miter = 3;
constexpr float probe_distance = 0.02f;  // pixels beside an edge

using Contour = std::vector<ImVec2>;

struct Edge {
    ImVec2 top, bottom;
    int winding;  // 1 where the contour runs down, -1 where it runs up

    bool spans(float y) const { return top.y <= y && y < bottom.y; }
    float x_at(float y) const { return std::lerp(top.x, bottom.x, (y - top.y) / (bottom.y - top.y)); }
};

struct Corner {
    ImVec2 position;
    ImU32 colour;
};

void add_quad(ImDrawList& list, const Corner (&corners)[4]) {
    list.PrimReserve(6, 4);
    for (const unsigned corner : {0, 1, 2, 0, 2, 3}) {
        list.PrimWriteIdx(static_cast<ImDrawIdx>(list._VtxCurrentIdx + corner));
    }
    for (const Corner& corner : corners) {
        list.PrimWriteVtx(corner.position, ImGui::GetFontTexUvWhitePixel(), corner.colour);
    }
}

// Unsigned, so that the two halves of a figure of eight do not cancel out.
bool has_area(const Contour& contour) {
    float twice_area = 0;
    for (size_t i = 2; i < contour.size(); ++i) {
        twice_area += std::abs(cross(contour[i - 1] - contour[0], contour[i] - contour[0]));
    }
    return twice_area > 2 * least_area;
}

// Level edges are left out: they never change the winding.
std::vector<Edge> edges_of(const std::vector<Contour>& contours) {
    std::vector<Edge> edges;
    for (const Contour& contour : contours) {
        ImVec2 from = contour.back();
        for (const ImVec2 to : contour) {
            if (from.y < to.y) edges.push_back({from, to, 1});
            if (from.y > to.y) edges.push_back({to, from, -1});
            from = to;
        }
    }
    return edges;
}

bool is_filled(int winding, FillRule rule) {
    return rule == FillRule::even_odd ? winding % 2 != 0 : winding != 0;
}

bool covers(const std::vector<Edge>& edges, FillRule rule, ImVec2 point) {
    int winding = 0;
    for (const Edge& edge : edges) {
        if (edge.spans(point.y) && edge.x_at(point.y) < point.x) winding += edge.winding;
    }
    return is_filled(winding, rule);
}

// 1 when the empty side is on the contour's left, -1 on its right, 0 when the contour bounds nothing.
float empty_side(const Contour& contour, const std::vector<Edge>& edges, FillRule rule) {
    ImVec2 from = contour.back();
    for (const ImVec2 to : contour) {
        const ImVec2 on_edge = from + (to - from) * 0.25f;
        const ImVec2 aside = left_normal(from, to) * probe_distance;
        const bool left_filled = covers(edges, rule, on_edge + aside);
        if (left_filled != covers(edges, rule, on_edge - aside)) return left_filled ? -1 : 1;
        from = to;
    }
    return 0;
}

// The contour moved to its left.
Contour offset(const Contour& contour, float distance) {
    const size_t count = contour.size();
    Contour moved(count);
    for (size_t i = 0; i < count; ++i) {
        const ImVec2 normal_in = left_normal(contour[(i + count - 1) % count], contour[i]);
        const ImVec2 normal_out = left_normal(contour[i], contour[(i + 1) % count]);
        moved[i] = contour[i] + miter(normal_in, normal_out, sharpest_miter) * distance;
    }
    return moved;
}

void draw_fringe(ImDrawList& list, const Contour& solid, const Contour& clear, ImU32 colour) {
    const ImU32 none = faded(colour, 0);
    for (size_t i = 0, before = solid.size() - 1; i < solid.size(); before = i++) {
        add_quad(list, {{solid[before], colour}, {solid[i], colour}, {clear[i], none}, {clear[before], none}});
    }
}

// The heights of all corners and crossings, ascending. The edges are sorted by their tops.
std::vector<float> slab_limits(const std::vector<Edge>& edges) {
    std::vector<float> limits;
    for (auto a = edges.begin(); a != edges.end(); ++a) {
        limits.push_back(a->top.y);
        limits.push_back(a->bottom.y);
        for (auto b = a + 1; b != edges.end() && b->top.y < a->bottom.y; ++b) {
            const float top = b->top.y;
            const float bottom = std::min(a->bottom.y, b->bottom.y);
            const float gap_at_top = a->x_at(top) - b->x_at(top);
            const float gap_at_bottom = a->x_at(bottom) - b->x_at(bottom);
            if (gap_at_top * gap_at_bottom >= 0) continue;
            limits.push_back(std::lerp(top, bottom, gap_at_top / (gap_at_top - gap_at_bottom)));
        }
    }
    std::ranges::sort(limits);
    limits.erase(std::unique(limits.begin(), limits.end()), limits.end());
    return limits;
}

// `active` holds the edges that run through the whole slab.
void draw_slab(ImDrawList& list, std::vector<Edge>& active, float top, float bottom, FillRule rule, ImU32 colour) {
    std::ranges::sort(active, {}, [middle = (top + bottom) / 2](const Edge& edge) { return edge.x_at(middle); });
    int winding = 0;
    const Edge* left = nullptr;
    for (const Edge& edge : active) {
        if (!is_filled(winding, rule)) left = &edge;
        winding += edge.winding;
        if (is_filled(winding, rule)) continue;
        add_quad(list, {{{left->x_at(top), top}, colour},
                        {{edge.x_at(top), top}, colour},
                        {{edge.x_at(bottom), bottom}, colour},
                        {{left->x_at(bottom), bottom}, colour}});
    }
}

void draw_interior(ImDrawList& list, std::vector<Edge> edges, FillRule rule, ImU32 colour) {
    std::ranges::sort(edges, {}, [](const Edge& edge) { return edge.top.y; });
    const std::vector<float> limits = slab_limits(edges);
    std::vector<Edge> active;
    auto next = edges.begin();
    for (size_t slab = 0; slab + 1 < limits.size(); ++slab) {
        const float top = limits[slab];
        while (next != edges.end() && next->top.y <= top) {
            active.push_back(*next++);
        }
        std::erase_if(active, [top](const Edge& edge) { return edge.bottom.y <= top; });
        draw_slab(list, active, top, limits[slab + 1], rule, colour);
    }
}

}  // namespace

void fill_polygons(ImDrawList* list, const ImVec2* const* contours, const int* counts, int contour_count, ImU32 colour,
                   FillRule rule) {
    if (!list || !contours || !counts || is_clear(colour)) return;
    std::vector<Contour> outlines;
    for (int i = 0; i < contour_count; ++i) {
        if (!contours[i] || counts[i] < 3) continue;
        Contour outline = distinct_points({contours[i], static_cast<size_t>(counts[i])}, true);
        if (has_area(outline)) outlines.push_back(std::move(outline));
    }

    const std::vector<Edge> true_edges = edges_of(outlines);
    for (Contour& outline : outlines) {
        const float outward = empty_side(outline, true_edges, rule) * fringe / 2;
        if (outward == 0) continue;
        Contour solid = offset(outline, -outward);
        draw_fringe(*list, solid, offset(outline, outward), colour);
        outline = std::move(solid);
    }
    draw_interior(*list, edges_of(outlines), rule, colour);
}

void fill_polygon(ImDrawList* list, const ImVec2* points, int count, ImU32 colour) {
    fill_polygons(list, &points, &count, 1, colour, FillRule::non_zero);
}

}  // namespace eng::ui
