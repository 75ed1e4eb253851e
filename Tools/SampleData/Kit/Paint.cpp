// Gradients and picture fills.
#include "Tools/SampleData/Kit/Paint.h"

#include <cmath>

namespace sample {
namespace {

// Mixes with each colour weighted by its alpha, so that fading to `clear` does not pass through grey.
Colour mix_by_alpha(Colour from, Colour to, float share) {
    const float alpha = mix(from.a, to.a, share);
    // Halfway from opaque red to `clear`, alpha is 0.5 and the share of `clear` is 0 * 0.5 / 0.5 =
    // 0, so the colour stays pure red. When both ends are transparent the plain share is used,
    // which avoids dividing 0 by 0.
    return mix(from, to, alpha > 0 ? to.a * share / alpha : share).with_alpha(alpha);
}

Colour pixel_of(const eng::Image& image, float x, float y) {
    const auto clamped = [](float position, uint32_t size) {
        // Places outside the picture take its nearest border pixel. The size must be at least 1,
        // which picture() ensures by turning away empty images.
        return static_cast<uint32_t>(std::clamp(position, 0.0f, static_cast<float>(size - 1)));
    };
    const uint8_t* pixel = image.at(clamped(x, image.width), clamped(y, image.height));
    const auto share = [pixel](int channel) { return static_cast<float>(pixel[channel]) / 255; };
    return {share(0), share(1), share(2), share(3)};
}

}  // namespace

// Expects the stops in ascending order; places before the first or after the last take that stop's
// colour.
Colour gradient_at(const std::vector<Stop>& stops, float at) {
    if (stops.empty()) return clear;
    if (at <= stops.front().at) return stops.front().colour;
    for (size_t index = 1; index < stops.size(); ++index) {
        const Stop& from = stops[index - 1];
        const Stop& to = stops[index];
        // Here `at` has already reached from.at, so the divisor is above 0. Two stops at the same
        // place are never mixed with each other and make a hard edge.
        if (at < to.at) return mix_by_alpha(from.colour, to.colour, (at - from.at) / (to.at - from.at));
    }
    return stops.back().colour;
}

Paint Paint::linear(Point from, Point to, std::vector<Stop> stops) {
    const Point along = to - from;
    // Dividing by the squared length makes the product below run from 0 at `from` to 1 at `to`, so
    // the two must differ. From (0, 0) to (10, 0) the rate is 0.1, and x = 5 gives 0.5.
    const Point rate = along * (1 / (along.x * along.x + along.y * along.y));
    return Paint([=, stops = std::move(stops)](Point point) {
        return gradient_at(stops, (point.x - from.x) * rate.x + (point.y - from.y) * rate.y);
    });
}

Paint Paint::radial(Point centre, float radius, std::vector<Stop> stops) {
    return Paint([=, stops = std::move(stops)](Point point) {
        const Point offset = point - centre;
        return gradient_at(stops, std::sqrt(offset.x * offset.x + offset.y * offset.y) / radius);
    });
}

Paint Paint::vertical(Rect over, Colour top, Colour bottom) {
    return linear({0, over.top}, {0, over.bottom}, {{0, top}, {1, bottom}});
}

Paint Paint::horizontal(Rect over, Colour left, Colour right) {
    return linear({over.left, 0}, {over.right, 0}, {{0, left}, {1, right}});
}

Paint Paint::picture(const eng::Image& image, Rect over) {
    if (image.empty()) return clear;
    // The image is held by reference and must outlive the paint; the rectangle is copied.
    return Paint([&image, over](Point point) {
        // Subtracting 0.5 puts whole numbers on pixel centres. For an image 4 wide over a width of
        // 8, a point 3 from the left gives 1.5 - 0.5 = 1, exactly pixel 1.
        const float x = (point.x - over.left) / over.width() * static_cast<float>(image.width) - 0.5f;
        const float y = (point.y - over.top) / over.height() * static_cast<float>(image.height) - 0.5f;
        const float left = std::floor(x);
        const float top = std::floor(y);
        const auto row = [&](float row_y) {
            return mix_by_alpha(pixel_of(image, left, row_y), pixel_of(image, left + 1, row_y), x - left);
        };
        // Blends the four surrounding pixels, first along both rows and then between them,
        // weighted by alpha so that hidden colours of transparent pixels do not bleed in.
        return mix_by_alpha(row(top), row(top + 1), y - top);
    });
}

}  // namespace sample
