// A stroke is one ribbon of cross-sections, each of four vertices:
//
//   clear edge | solid edge ... centre ... solid edge | clear edge
//
// A round or bevelled corner is a fan of sections that share their inner side, and a round cap is sections that close
// in on the tip, so nothing is drawn twice and a translucent line has no dark knots.
#include <algorithm>
#include <numbers>

#include "Engine/Ui/Colours.h"
#include "Engine/Ui/Geometry.h"
#include "Engine/Ui/Paths.h"

namespace eng::ui {
namespace {

// Turns a path into sections in their order along it, then joins each section to the next with
// triangles. draw_path tidies the points, cuts out the wanted stretch and picks the open or the
// closed trace; the trace fills the ribbon's list through the caps and joins, and draw writes it
// out. Tracing therefore comes first, and the order in the list decides what is connected.
constexpr float quarter_turn = std::numbers::pi_v<float> / 2;
constexpr float roundness_error = 0.15f;  // pixels that a chord may fall short of its arc
// Has to match the four vertices that draw writes for a section, as the reservation and the
// indices are reckoned from it.
constexpr int vertices_across = 4;

// The sides need not have a length of 1: at a mitred corner they reach further, and in a round cap
// they swing forward until they meet.
struct Section {
    ImVec2 centre;
    ImVec2 left, right;  // from the centre to each side, for a half-width of 1
    ImU32 colour;
};

// Leaves out the edge from the last point back to the first, so trace_closed adds that itself.
float path_length(std::span<const ImVec2> points) {
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        total += length(points[i] - points[i - 1]);
    }
    return total;
}

// The part of an open path between two fractions of its length.
std::vector<ImVec2> stretch_of(std::span<const ImVec2> points, float start, float end) {
    // With two edges of 10 and the fractions 0.25 and 0.75, the first edge gives 0.5 to 1 and the
    // second 0 to 0.5. Edges are divided by their length, so neighbouring points must differ.
    const float total = path_length(points);
    std::vector<ImVec2> stretch;
    float travelled = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        const ImVec2 edge = points[i] - points[i - 1];
        const float edge_length = length(edge);
        const float from = std::max((start * total - travelled) / edge_length, 0.0f);
        const float to = std::min((end * total - travelled) / edge_length, 1.0f);
        // An edge that ends before the stretch has a `from` of at least 1, and one that begins
        // after it has a `to` of at most 0, so both drop out here.
        if (from < to) {
            if (stretch.empty()) stretch.push_back(points[i - 1] + edge * from);
            stretch.push_back(points[i - 1] + edge * to);
        }
        travelled += edge_length;
    }
    return distinct_points(stretch, false);
}

class Ribbon {
public:
    // A line thinner than the fringe is drawn as wide as that, and fainter.
    explicit Ribbon(const PathStyle& style)
        : style_(style), half_width_(std::max(style.thickness, fringe) / 2), opacity_(style.thickness / fringe) {}

    void trace_open(std::span<const ImVec2> points) {
        const ImVec2 first_normal = points.size() > 1 ? left_normal(points[0], points[1]) : ImVec2(0, -1);
        add_cap(points.front(), first_normal, -1, colour_at(0));
        // add_cap works from the path outward, but the ribbon must run from the tip inward. This
        // has to happen while the list holds nothing but the first cap.
        std::reverse(sections_.begin(), sections_.end());

        // Zero for a single point, but then the loop below does not run and nothing is divided by
        // it.
        const float total = path_length(points);
        float travelled = 0;
        for (size_t i = 1; i + 1 < points.size(); ++i) {
            travelled += length(points[i] - points[i - 1]);
            add_join(points[i - 1], points[i], points[i + 1], colour_at(travelled / total));
        }
        const ImVec2 last_normal =
            points.size() > 1 ? left_normal(points[points.size() - 2], points.back()) : first_normal;
        add_cap(points.back(), last_normal, 1, colour_at(1));
    }

    void trace_closed(std::span<const ImVec2> points) {
        const size_t count = points.size();
        const float total = path_length(points) + length(points.front() - points.back());
        float travelled = 0;
        for (size_t i = 0; i < count; ++i) {
            const ImVec2 next = points[(i + 1) % count];
            add_join(points[(i + count - 1) % count], points[i], next, colour_at(travelled / total));
            travelled += length(next - points[i]);
        }
        // Repeating the first section joins the last corner back to the first. It takes the final
        // colour, so a gradient reaches its end there instead of running back to the start colour
        // along the last edge.
        Section closing = sections_.front();
        closing.colour = colour_at(1);
        sections_.push_back(closing);
    }

    void draw(ImDrawList& list) const {
        const int count = static_cast<int>(sections_.size());
        // Three bands of two triangles join two sections, so 2 sections need 18 indices and 8
        // vertices. The writes below must come to just these counts.
        list.PrimReserve((count - 1) * (vertices_across - 1) * 6, count * vertices_across);
        // Read after the reservation, which may restart the numbering, and before the first vertex
        // is written, which moves it on.
        const unsigned first = list._VtxCurrentIdx;
        const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
        // The fade lies half inside and half outside the nominal edge. The half-width is at least
        // half a fringe, so the solid part cannot become negative.
        const float solid = half_width_ - fringe / 2;
        const float clear = half_width_ + fringe / 2;
        for (const Section& section : sections_) {
            list.PrimWriteVtx(section.centre + section.left * clear, white, faded(section.colour, 0));
            list.PrimWriteVtx(section.centre + section.left * solid, white, section.colour);
            list.PrimWriteVtx(section.centre + section.right * solid, white, section.colour);
            list.PrimWriteVtx(section.centre + section.right * clear, white, faded(section.colour, 0));
        }
        for (int section = 0; section + 1 < count; ++section) {
            for (int band = 0; band + 1 < vertices_across; ++band) {
                // For section 1 and band 2 these are first + 6 and first + 10, which gives the
                // triangles 6, 7, 11 and 6, 11, 10 counted from `first`.
                const unsigned here = first + section * vertices_across + band;
                const unsigned ahead = here + vertices_across;
                for (const unsigned index : {here, here + 1, ahead + 1, here, ahead + 1, ahead}) {
                    list.PrimWriteIdx(static_cast<ImDrawIdx>(index));
                }
            }
        }
    }

private:
    ImU32 colour_at(float fraction) const {
        return faded(style_.end_colour ? blended(style_.colour, style_.end_colour, fraction) : style_.colour, opacity_);
    }

    int arc_steps(float radians) const {
        // A chord over an angle a falls short of its arc by r * (1 - cos(a / 2)); this solves that
        // for a at the outer edge. A radius of 10 gives about 0.35 radians, so a quarter turn
        // takes 5 steps.
        const float step = 2 * std::acos(1 - roundness_error / (half_width_ + fringe / 2));
        // The floor of 0.05 keeps a half turn to 63 steps on very wide lines, and the minimum of 1
        // lets callers divide by the result.
        return std::max(static_cast<int>(std::ceil(std::abs(radians) / std::max(step, 0.05f))), 1);
    }

    // From the path's end outward; `way` is 1 when that is along the path and -1 when against it.
    void add_cap(ImVec2 end, ImVec2 normal, float way, ImU32 colour) {
        const ImVec2 outward = ImVec2(-normal.y, normal.x) * way;
        if (style_.cap == LineCap::round) {
            const int steps = arc_steps(quarter_turn);
            for (int step = 0; step <= steps; ++step) {
                const float angle = quarter_turn * static_cast<float>(step) / static_cast<float>(steps);
                // At angle 0 the sides are the plain normals; at a quarter turn both point outward
                // and meet at the tip.
                const ImVec2 ahead = outward * std::sin(angle);
                const ImVec2 aside = normal * std::cos(angle);
                sections_.push_back({end, ahead + aside, ahead - aside, colour});
            }
            return;
        }
        const ImVec2 edge = style_.cap == LineCap::square ? end + outward * half_width_ : end;
        // Two sections a fringe apart, the outer one clear, soften the end just as draw softens
        // the sides.
        sections_.push_back({edge - outward * (fringe / 2), normal, -normal, colour});
        sections_.push_back({edge + outward * (fringe / 2), normal, -normal, faded(colour, 0)});
    }

    void add_join(ImVec2 before, ImVec2 corner, ImVec2 after, ImU32 colour) {
        const ImVec2 normal_in = left_normal(before, corner);
        const ImVec2 normal_out = left_normal(corner, after);
        // Signed: above 0 the path bends to the right, which puts the outside of the corner on the
        // left.
        const float turn = std::atan2(cross(normal_in, normal_out), dot(normal_in, normal_out));
        const float outer_side = turn > 0 ? 1.0f : -1.0f;  // 1 is the left

        // The inner corner must not slide past the far end of a short edge.
        const float room = std::min(length(corner - before), length(after - corner)) / half_width_;
        // A point 1 to the side and `room` along the edge lies hypot(1, room) from the corner.
        // With a half-width of 10 and a shorter edge of 30 that is about 3.16.
        const ImVec2 inner = miter(normal_in, normal_out, std::hypot(1.0f, room)) * -outer_side;
        const auto add = [&](ImVec2 outer_normal) {
            const ImVec2 outer = outer_normal * outer_side;
            sections_.push_back(turn > 0 ? Section{corner, outer, inner, colour}
                                         : Section{corner, inner, outer, colour});
        };

        // How far the mitre's tip reaches, in half-widths: 1.41 for a right-angled turn, 2 for a
        // turn of 120 degrees. The floor avoids a division by zero where the path doubles back.
        const float tip = 1 / std::max(std::cos(turn / 2), 1e-4f);
        const bool hardly_a_corner = (tip - 1) * half_width_ < roundness_error;
        if (hardly_a_corner || (style_.join == LineJoin::miter && tip <= style_.miter_limit)) {
            add(miter(normal_in, normal_out, tip));
            return;
        }
        // One step gives two sections, square to the incoming and the outgoing edge, which is a
        // bevel. A mitre beyond its limit ends up here too.
        const int steps = style_.join == LineJoin::round ? arc_steps(turn) : 1;
        for (int step = 0; step <= steps; ++step) {
            add(rotated(normal_in, turn * static_cast<float>(step) / static_cast<float>(steps)));
        }
    }

    // Held by reference, so the style must outlive the ribbon.
    const PathStyle& style_;
    float half_width_;
    float opacity_;
    std::vector<Section> sections_;
};

}  // namespace

void draw_path(ImDrawList* list, const ImVec2* points, int count, const PathStyle& style, bool closed) {
    // Written as a negation so that a NaN thickness is turned away as well.
    if (!list || !points || count <= 0 || !(style.thickness > 0)) return;
    if (is_clear(style.colour) && is_clear(style.end_colour)) return;

    std::vector<ImVec2> path = distinct_points({points, static_cast<size_t>(count)}, closed);
    // Two points enclose nothing, so they are drawn as an open line with caps.
    closed = closed && path.size() > 2;
    if (style.start > 0 || style.end < 1) {
        // The first point is repeated so that the closing edge counts towards the length and can
        // be part of the stretch, which is then open and gets caps.
        if (closed) path.push_back(path.front());
        path = stretch_of(path, style.start, style.end);
        closed = false;
    }
    // A single point is a dot, when its caps give it a size.
    if (path.empty() || (path.size() == 1 && style.cap == LineCap::flat)) return;

    Ribbon ribbon(style);
    if (closed) {
        ribbon.trace_closed(path);
    } else {
        ribbon.trace_open(path);
    }
    ribbon.draw(*list);
}

}  // namespace eng::ui
