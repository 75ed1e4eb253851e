// What a shape is filled with: one colour, a gradient, a picture or any function of the place.
#pragma once

#include <functional>

#include "Engine/Core/Image.h"
#include "Tools/SampleData/Kit/Colour.h"
#include "Tools/SampleData/Kit/Shape.h"

namespace sample {

struct Stop {
    float at = 0;  // 0..1, rising through the list
    Colour colour;
};

Colour gradient_at(const std::vector<Stop>& stops, float at);

class Paint {
public:
    Paint(Colour colour) : colour_(colour) {}
    explicit Paint(std::function<Colour(Point)> shader) : shader_(std::move(shader)) {}

    static Paint linear(Point from, Point to, std::vector<Stop> stops);
    static Paint radial(Point centre, float radius, std::vector<Stop> stops);
    static Paint vertical(Rect over, Colour top, Colour bottom);
    static Paint horizontal(Rect over, Colour left, Colour right);

    // The picture stretched over the rectangle, filtered. It must outlive the paint.
    static Paint picture(const eng::Image& image, Rect over);

    Colour at(Point point) const { return shader_ ? shader_(point) : colour_; }

private:
    Colour colour_;
    std::function<Colour(Point)> shader_;
};

}  // namespace sample
