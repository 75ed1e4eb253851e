// Building figures out of polygons. Curves are cut into pieces too short to see.
#include "Tools/SampleData/Kit/Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sample {
namespace {

// A full circle takes 60 steps and a quarter 15. arc() rounds the count up, so a step may be
// shorter than this but not longer.
constexpr float degrees_per_arc_step = 6;
constexpr int curve_steps = 12;

Point between(Point from, Point to, float share) {
    return from + (to - from) * share;
}

// Positive for an outline that runs clockwise.
float doubled_area(const Points& outline) {
    float sum = 0;
    for (size_t index = 0; index < outline.size(); ++index) {
        const Point from = outline[index];
        // The last point pairs with the first, so an outline need not repeat it. A box 2 wide and
        // 1 high, run clockwise, sums to 4.
        const Point to = outline[(index + 1) % outline.size()];
        sum += from.x * to.y - to.x * from.y;
    }
    return sum;
}

// The band along one segment of a line, and the step from the line to its side.
struct Band {
    Point from, to, side;
};

std::vector<Band> bands_along(const Points& line, float width) {
    std::vector<Band> bands;
    for (size_t index = 1; index < line.size(); ++index) {
        const Point along = line[index] - line[index - 1];
        const float length = std::hypot(along.x, along.y);
        // Dividing by the length needs this check: closed outlines can repeat a point, and such a
        // segment gets no band. The side is the segment turned a quarter and brought to half the
        // width.
        if (length > 1e-4f)
            bands.push_back({line[index - 1], line[index], Point{-along.y, along.x} * (width / 2 / length)});
    }
    return bands;
}

// What closes the gap at the bend between two bands: two slivers where it is slight, else a disc.
Shape joint(const Band& before, const Band& after, float radius) {
    // Both sides are `radius` long, so the product below is the bend's cosine times the radius
    // squared. 0.95 is a bend of about 18 degrees.
    constexpr float slight_bend_cosine = 0.95f;
    const Point at = after.from;
    if (before.side.x * after.side.x + before.side.y * after.side.y < slight_bend_cosine * radius * radius) {
        return Shape::circle(at, radius);
    }
    // One sliver fills the gap and the other falls on the bands, so it doesn't matter which way
    // the line turns.
    return Shape::polygon({at, at + before.side, at + after.side}) +
           Shape::polygon({at, at - before.side, at - after.side});
}

}  // namespace

Point polar(float degrees, float distance) {
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    return Point{std::cos(radians), std::sin(radians)} * distance;
}

Points operator+(Points first, const Points& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Both ends are included: a sweep of 90 degrees gives 16 points. A negative sweep runs
// counterclockwise, and a sweep of 0 gives the same point twice.
Points arc(Point centre, float radius, float from_degrees, float to_degrees) {
    const float sweep = to_degrees - from_degrees;
    const float steps = std::max(1.0f, std::ceil(std::abs(sweep) / degrees_per_arc_step));
    Points points;
    for (float step = 0; step <= steps; ++step) {
        points.push_back(centre + polar(from_degrees + sweep * step / steps, radius));
    }
    return points;
}

Points curve(Point from, Point control, Point to) {
    // With its controls two thirds of the way to the single one, the cubic traces exactly the same
    // curve.
    return curve(from, between(from, control, 2.0f / 3), between(to, control, 2.0f / 3), to);
}

Points curve(Point from, Point first_control, Point second_control, Point to) {
    Points points;
    for (int step = 0; step <= curve_steps; ++step) {
        const float share = static_cast<float>(step) / curve_steps;
        const Point middle = between(first_control, second_control, share);
        points.push_back(between(between(between(from, first_control, share), middle, share),
                                 between(middle, between(second_control, to, share), share), share));
    }
    return points;
}

Shape Shape::from_outlines(std::vector<Points> outlines) {
    Shape shape;
    shape.outlines_ = std::move(outlines);
    return shape;
}

// Running clockwise makes the outline add, whichever way it was given. Subtraction relies on this,
// as it cuts by reversing.
Shape Shape::polygon(Points outline) {
    if (doubled_area(outline) < 0) std::ranges::reverse(outline);
    return from_outlines({std::move(outline)});
}

Shape Shape::box(Rect rect, float corner_radius) {
    if (rect.width() <= 0 || rect.height() <= 0) return {};
    // A radius over half the shorter side is cut down: 100 by 40 with radius 30 gets 20. A
    // negative one, which frame() can pass, gives square corners.
    const float radius = std::min({corner_radius, rect.width() / 2, rect.height() / 2});
    if (radius <= 0) {
        return polygon(
            {{rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}});
    }
    const Rect inner = rect.inset(radius);
    // Each arc starts where a straight edge ends, so the edges appear by themselves between one
    // arc and the next.
    return polygon(arc({inner.left, inner.top}, radius, 180, 270) + arc({inner.right, inner.top}, radius, 270, 360) +
                   arc({inner.right, inner.bottom}, radius, 0, 90) + arc({inner.left, inner.bottom}, radius, 90, 180));
}

Shape Shape::chamfered_box(Rect rect, float cut) {
    return polygon({{rect.left + cut, rect.top},
                    {rect.right, rect.top},
                    {rect.right, rect.bottom - cut},
                    {rect.right - cut, rect.bottom},
                    {rect.left, rect.bottom},
                    {rect.left, rect.top + cut}});
}

Shape Shape::circle(Point centre, float radius) {
    return radius > 0 ? polygon(arc(centre, radius, 0, 360)) : Shape();
}

Shape Shape::ellipse(Rect rect) {
    // Stretching is about the origin, so it has to come before the move, or the offset would be
    // stretched too.
    return circle({}, 1).stretched(rect.width() / 2, rect.height() / 2).moved(rect.centre());
}

Shape Shape::star(Point centre, float outer_radius, float inner_radius, int points) {
    Points outline;
    for (int corner = 0; corner < 2 * points; ++corner) {
        // Outer and inner corners take turns. Five points put them 36 degrees apart: -90 outer,
        // -54 inner, -18 outer.
        const float degrees = -90 + 180.0f * static_cast<float>(corner) / static_cast<float>(points);
        outline.push_back(centre + polar(degrees, corner % 2 == 0 ? outer_radius : inner_radius));
    }
    return polygon(std::move(outline));
}

Shape Shape::regular_polygon(Point centre, float radius, int sides) {
    // The inner corners land on the middles of the straight sides, at radius times the cosine of
    // half a side's angle: 0.87 of the radius for six sides.
    return star(centre, radius, polar(180.0f / static_cast<float>(sides), radius).x, sides);
}

Shape Shape::frame(Rect rect, float thickness, float corner_radius) {
    // Radius 10 and thickness 4 leave an inner radius of 6, so the band stays even round the
    // corner. Once the thickness reaches half the shorter side nothing is cut out.
    return box(rect, corner_radius) - box(rect.inset(thickness), corner_radius - thickness);
}

Shape Shape::ring(Point centre, float radius, float thickness) {
    return circle(centre, radius) - circle(centre, radius - thickness);
}

// Bands, joints and caps overlap and so lie in several layers there; subtracting a shape once
// doesn't clear those places. A line of one point gives a dot with round caps and nothing with
// flat ones.
Shape Shape::stroke(const Points& line, float width, Cap cap) {
    const std::vector<Band> bands = bands_along(line, width);
    Shape shape;
    for (size_t index = 0; index < bands.size(); ++index) {
        const Band& band = bands[index];
        shape += polygon({band.from + band.side, band.to + band.side, band.to - band.side, band.from - band.side});
        if (index > 0) shape += joint(bands[index - 1], band, width / 2);
    }
    if (cap == Cap::round && !line.empty()) shape += circle(line.front(), width / 2) + circle(line.back(), width / 2);
    return shape;
}

Shape& Shape::operator+=(const Shape& other) {
    outlines_.insert(outlines_.end(), other.outlines_.begin(), other.outlines_.end());
    return *this;
}

Shape& Shape::operator-=(const Shape& other) {
    for (const Points& outline : other.outlines_) {
        // The reversed copy counts against what is there. A hole in `other` turns into an outline
        // that adds.
        outlines_.emplace_back(outline.rbegin(), outline.rend());
    }
    return *this;
}

Shape Shape::transformed(Point x_axis, Point y_axis, Point about) const {
    // A mirror image runs the other way round, which would make solids cut and holes add, so its
    // outlines are reversed again. Factors of -1 and 1 mirror; -1 and -1 are only a half turn.
    const bool mirrors = x_axis.x * y_axis.y < x_axis.y * y_axis.x;
    Shape shape = *this;
    for (Points& outline : shape.outlines_) {
        for (Point& point : outline) {
            point = about + x_axis * (point.x - about.x) + y_axis * (point.y - about.y);
        }
        if (mirrors) std::ranges::reverse(outline);
    }
    return shape;
}

Shape Shape::moved(Point by) const {
    Shape shape = *this;
    for (Points& outline : shape.outlines_) {
        for (Point& point : outline) {
            point = point + by;
        }
    }
    return shape;
}

Shape Shape::scaled(float factor, Point about) const {
    return stretched(factor, factor, about);
}

Shape Shape::stretched(float x_factor, float y_factor, Point about) const {
    return transformed({x_factor, 0}, {0, y_factor}, about);
}

Shape Shape::rotated(float degrees, Point about) const {
    return transformed(polar(degrees, 1), polar(degrees + 90, 1), about);
}

Shape Shape::slanted(float lean, float about_y) const {
    return transformed({1, 0}, {-lean, 1}, {0, about_y});
}

Shape Shape::fitted(Rect into) const {
    const Rect own = bounds();
    // An empty or perfectly thin shape has no factor to fit by and comes back as it was, not even
    // moved.
    if (own.width() <= 0 || own.height() <= 0) return *this;
    const float factor = std::min(into.width() / own.width(), into.height() / own.height());
    return scaled(factor, own.centre()).moved(into.centre() - own.centre());
}

Shape Shape::outlined(float width) const {
    Shape shape;
    for (const Points& outline : outlines_) {
        // The first point is repeated to draw the closing edge, and the round caps of the stroke
        // fill the corner there. Holes get their line too.
        if (!outline.empty()) shape += stroke(outline + Points{outline.front()}, width);
    }
    return shape;
}

Rect Shape::bounds() const {
    Rect all = {INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const Points& outline : outlines_) {
        for (const Point point : outline) {
            all = {std::min(all.left, point.x), std::min(all.top, point.y), std::max(all.right, point.x),
                   std::max(all.bottom, point.y)};
        }
    }
    // Without a single point the limits are still infinite and the wrong way round, which gives an
    // empty rectangle at the origin.
    return all.left <= all.right ? all : Rect{};
}

}  // namespace sample
