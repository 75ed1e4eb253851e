// Lays charts over surfaces and packs them on shelves.
#include "Tools/SampleData/Maps/Light/Lightmap.h"

namespace sample::maps {
namespace {

// Fits rectangles round surfaces, finds the place of a point on them and packs their grids into
// one picture. The rectangle comes first, then a grid sized from its edges. Once the grids are
// filled, the constructor of the lightmap gives each chart its position and settles the height of
// the picture. Texture coordinates and the image both rest on these, so they agree on where a
// sample lies.
constexpr int picture_width = 1024;
constexpr int border = 1;  // repeats a chart's edge, so that filtering never reaches a neighbour
constexpr int height_step = 32;

Vec3 longest_edge(const Polygon& polygon) {
    Vec3 longest;
    // Starting from the last corner makes the closing edge count too.
    Vec3 previous = polygon.corners.back().position;
    for (const Corner& corner : polygon.corners) {
        if (eng::distance(previous, corner.position) > eng::length(longest)) longest = corner.position - previous;
        previous = corner.position;
    }
    return longest;
}

uint8_t byte_of(float light) {
    return static_cast<uint8_t>(std::clamp(light, 0.0f, 1.0f) * 255 + 0.5f);
}

}  // namespace

Chart Chart::round(const Surface& surface) {
    // The longest edge sets the direction, so a wall that stands askew in the world still gets a
    // tight rectangle. The extent is measured from one corner, and its minimum, which may be
    // negative, then moves the origin.
    const Vec3 right = eng::normalize(longest_edge(surface.polygons.front()));
    const Vec3 down = eng::cross(surface.normal, right);
    const Vec3 first = surface.polygons.front().corners.front().position;
    eng::Box extent;
    for (const Polygon& polygon : surface.polygons) {
        for (const Corner& corner : polygon.corners) {
            extent.add({eng::dot(corner.position - first, right), eng::dot(corner.position - first, down), 0});
        }
    }
    return {first + right * extent.min.x + down * extent.min.y, right * extent.size().x, down * extent.size().y};
}

LightGrid Chart::grid_of(float cell_cm, int most_cells_a_side) const {
    const auto cells = [&](const Vec3& edge) {
        // Rounding up gives an edge of 95 cm, with cells of 10, ten cells of 9.5 cm. An edge
        // without length still gets one cell, and at the cap the cells grow larger instead.
        return std::clamp(static_cast<int>(std::ceil(eng::length(edge) / cell_cm)), 1, most_cells_a_side);
    };
    return {cells(across), cells(down)};
}

Point Chart::place_of(const Vec3& point) const {
    const auto share = [&](const Vec3& edge) {
        // Dividing by the squared length turns the projection into a share of the edge. The small
        // floor prevents a division by zero for an edge without length.
        return std::clamp(eng::dot(point - origin, edge) / std::max(eng::length_squared(edge), 1e-6f), 0.0f, 1.0f);
    };
    return {share(across), share(down)};
}

Vec3 Chart::light_at(const Vec3& point) const {
    const Point place = place_of(point);
    return grid.at(place.x, place.y);
}

Lightmap::Lightmap(std::vector<Chart> charts) : charts_(std::move(charts)) {
    std::vector<Chart*> tallest_first;
    for (Chart& chart : charts_) {
        if (chart.grid.width() > 0) tallest_first.push_back(&chart);
    }
    // With the tallest first, the chart that opens a shelf makes it high enough for those that
    // follow.
    std::ranges::stable_sort(tallest_first, std::greater(), [](const Chart* chart) { return chart->grid.height(); });

    // A shelf is filled in columns, so that low charts stack up beside a tall one.
    int shelf_top = 0, column_left = 0, column_right = 0, column_filled = 0;
    for (Chart* chart : tallest_first) {
        const int width = chart->grid.width() + 2 * border;
        const int height = chart->grid.height() + 2 * border;
        // Tries the next column, then a new shelf. After a chart of height 50, two of 20 share the
        // second column, as 20 + 20 fits within 50. The first chart finds height_ at 0 and so
        // opens the first shelf.
        if (column_filled + height > height_ || column_left + width > picture_width) {
            column_left = column_right;
            column_filled = shelf_top;
        }
        if (column_filled + height > height_ || column_left + width > picture_width) {
            column_left = column_right = 0;
            column_filled = shelf_top = height_;
            height_ += height;
        }
        chart->left = column_left + border;
        chart->top = column_filled + border;
        column_filled += height;
        column_right = std::max(column_right, column_left + width);
    }
    // Rounds up to a multiple of 32: 70 becomes 96.
    height_ = (height_ + height_step - 1) / height_step * height_step;
}

Point Lightmap::coordinates_of(size_t surface, const Vec3& point) const {
    const Chart& chart = charts_[surface];
    const Point place = chart.place_of(point);
    return {(chart.left + place.x * chart.grid.width()) / picture_width,
            (chart.top + place.y * chart.grid.height()) / height_};
}

eng::Image Lightmap::image() const {
    constexpr uint8_t unused = 84;  // between sun and shade, for when the game averages far-off charts with their gaps
    eng::Image image = eng::Image::blank(picture_width, height_);
    for (size_t byte = 0; byte < image.pixels.size(); ++byte) {
        image.pixels[byte] = byte % eng::Image::bytes_per_pixel == 3 ? 255 : unused;
    }
    for (const Chart& chart : charts_) {
        if (chart.grid.width() == 0) continue;
        for (int y = -border; y < chart.grid.height() + border; ++y) {
            for (int x = -border; x < chart.grid.width() + border; ++x) {
                for (int channel = 0; channel < 3; ++channel) {
                    image.at(chart.left + x, chart.top + y)[channel] = byte_of(chart.grid.light(x, y)[channel]);
                }
            }
        }
    }
    return image;
}

}  // namespace sample::maps
