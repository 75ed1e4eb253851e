// A scene's baked light: a rectangular chart of samples for each drawn surface, all packed into one picture.
#pragma once

#include "Tools/SampleData/Kit/Shape.h"
#include "Tools/SampleData/Maps/Light/LightGrid.h"
#include "Tools/SampleData/Maps/Scene/Geometry.h"

namespace sample::maps {

// The game multiplies what a lightmap holds by this.
constexpr float lightmap_gain = 2;

struct Chart {
    Vec3 origin, across, down;  // a corner and two edges of the rectangle round the surface
    LightGrid grid;
    int left = 0, top = 0;  // of the grid's first cell in the picture

    static Chart round(const Surface& surface);

    // A grid over the chart whose cells are no larger than this.
    LightGrid grid_of(float cell_cm, int most_cells_a_side) const;

    // Between points of the surface and places that run from 0 to 1 across the chart.
    Vec3 point_at(Point place) const { return origin + across * place.x + down * place.y; }
    Point place_of(const Vec3& point) const;

    Vec3 light_at(const Vec3& point) const;
};

class Lightmap {
public:
    static constexpr int widest_chart = 1000;

    // One chart for each of the scene's surfaces; those of surfaces that are not drawn are empty.
    explicit Lightmap(std::vector<Chart> charts);

    const Chart& chart(size_t surface) const { return charts_[surface]; }
    Point coordinates_of(size_t surface, const Vec3& point) const;
    eng::Image image() const;

private:
    std::vector<Chart> charts_;
    int height_ = 0;
};

}  // namespace sample::maps
