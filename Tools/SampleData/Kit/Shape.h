// Flat figures for the canvas to fill. Y runs down, and angles are degrees, clockwise from +x.
#pragma once

#include <vector>

namespace sample {

struct Point {
    float x = 0, y = 0;
};

constexpr Point operator+(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Point operator-(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Point operator*(Point point, float factor) {
    return {point.x * factor, point.y * factor};
}

// The point at this angle and distance from the origin.
Point polar(float degrees, float distance);

struct Rect {
    float left = 0, top = 0, right = 0, bottom = 0;

    constexpr float width() const { return right - left; }
    constexpr float height() const { return bottom - top; }
    constexpr Point centre() const { return {(left + right) / 2, (top + bottom) / 2}; }

    // A negative amount grows it.
    constexpr Rect inset(float x, float y) const { return {left + x, top + y, right - x, bottom - y}; }
    constexpr Rect inset(float amount) const { return inset(amount, amount); }
    constexpr Rect moved(Point by) const { return {left + by.x, top + by.y, right + by.x, bottom + by.y}; }
};

// A run of points: an outline for Shape::polygon, or a line for Shape::stroke. Runs are joined with +.
struct Points : std::vector<Point> {
    using std::vector<Point>::vector;
};
Points operator+(Points first, const Points& second);

Points arc(Point centre, float radius, float from_degrees, float to_degrees);
Points curve(Point from, Point control, Point to);
Points curve(Point from, Point first_control, Point second_control, Point to);

enum class Cap { round, flat };

// A sum of outlines. Adding two shapes covers what either covers; subtracting cuts a hole through one layer.
class Shape {
public:
    static Shape polygon(Points outline);  // either way round
    static Shape box(Rect rect, float corner_radius = 0);
    static Shape chamfered_box(Rect rect, float cut);  // the top left and bottom right corners cut off
    static Shape circle(Point centre, float radius);
    static Shape ellipse(Rect rect);
    static Shape star(Point centre, float outer_radius, float inner_radius, int points = 5);  // one point up
    static Shape regular_polygon(Point centre, float radius, int sides);                      // one corner up

    // These three lie inside the given rectangle or radius, and along both sides of the given line.
    static Shape frame(Rect rect, float thickness, float corner_radius = 0);
    static Shape ring(Point centre, float radius, float thickness);
    static Shape stroke(const Points& line, float width, Cap cap = Cap::round);

    // Clockwise outlines add and the others cut, as they are given.
    static Shape from_outlines(std::vector<Points> outlines);

    Shape& operator+=(const Shape& other);
    Shape& operator-=(const Shape& other);
    friend Shape operator+(Shape first, const Shape& second) { return first += second; }
    friend Shape operator-(Shape first, const Shape& second) { return first -= second; }

    Shape moved(Point by) const;
    Shape scaled(float factor, Point about = {}) const;
    Shape stretched(float x_factor, float y_factor, Point about = {}) const;  // a negative factor mirrors
    Shape rotated(float degrees, Point about = {}) const;
    Shape slanted(float lean, float about_y) const;  // 0.2 leans like italics
    Shape mirrored(float about_x) const { return stretched(-1, 1, {about_x, 0}); }

    // As large as fits, in the middle of the rectangle, keeping its proportions.
    Shape fitted(Rect into) const;

    // A line along every outline. Fill it first and the shape over it for a border on the outside.
    Shape outlined(float width) const;

    Rect bounds() const;
    const std::vector<Points>& outlines() const { return outlines_; }

private:
    Shape transformed(Point x_axis, Point y_axis, Point about) const;

    std::vector<Points> outlines_;
};

}  // namespace sample
