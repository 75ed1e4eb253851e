// A rectangle of light samples over one surface. Light is kept in a Vec3, as red, green and blue.
#pragma once

#include <vector>

#include "Engine/Math/Vec3.h"

namespace sample::maps {

class LightGrid {
public:
    LightGrid() = default;
    LightGrid(int width, int height) : width_(width), height_(height), cells_(width * height) {}

    int width() const { return width_; }
    int height() const { return height_; }

    // Beyond the edges, these give the nearest cell.
    const eng::Vec3& light(int x, int y) const { return cells_[index(x, y)].light; }
    bool is_buried(int x, int y) const { return cells_[index(x, y)].buried; }

    void set(int x, int y, const eng::Vec3& light) { cells_[index(x, y)].light = light; }

    // Marks a cell that lies inside a solid. Its darkness must not show, though filtering reaches it.
    void bury(int x, int y) { cells_[index(x, y)].buried = true; }

    // Calls `visit(x, y)` for each cell that is not buried.
    template <class Visit>
    void for_each_open(Visit visit) const {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                if (!is_buried(x, y)) visit(x, y);
            }
        }
    }

    // Evens the open cells out with their open neighbours.
    void smooth();

    // Gives buried cells the light of the nearest open ones, or `fallback` when there is none nearby.
    void fill_buried(const eng::Vec3& fallback);

    // Filtered; both coordinates run from 0 to 1 across the whole grid.
    eng::Vec3 at(float across, float down) const;

private:
    struct Cell {
        eng::Vec3 light;
        bool buried = false;
    };

    int index(int x, int y) const;

    // The weighted mean of the open cells among nine; false when there are none.
    bool mean_around(int x, int y, eng::Vec3& mean) const;

    int width_ = 0, height_ = 0;
    std::vector<Cell> cells_;
};

inline int LightGrid::index(int x, int y) const {
    return (y < 0 ? 0 : y < height_ ? y : height_ - 1) * width_ + (x < 0 ? 0 : x < width_ ? x : width_ - 1);
}

}  // namespace sample::maps
