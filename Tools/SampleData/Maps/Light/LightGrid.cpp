// Filters over a grid of light samples.
#include "Tools/SampleData/Maps/Light/LightGrid.h"

namespace sample::maps {

using eng::Vec3;

// Smooths light samples, fills the buried ones and reads between cells. Smoothing and filling
// share one weighted mean, which skips buried cells and leaves its result untouched when it finds
// none open.
bool LightGrid::mean_around(int x, int y, Vec3& mean) const {
    Vec3 sum;
    float total = 0;
    for (int down = -1; down <= 1; ++down) {
        for (int right = -1; right <= 1; ++right) {
            const Cell& cell = cells_[index(x + right, y + down)];
            if (cell.buried) continue;
            // The middle weighs 4, the cells beside it 2 and the diagonal ones 1.
            const float weight = (right == 0 ? 2 : 1) * (down == 0 ? 2 : 1);
            sum += cell.light * weight;
            total += weight;
        }
    }
    if (total > 0) mean = sum / total;
    return total > 0;
}

void LightGrid::smooth() {
    // Reads come from a copy, or cells already smoothed would spread into later ones.
    const LightGrid rough = *this;
    for_each_open([&](int x, int y) { rough.mean_around(x, y, cells_[index(x, y)].light); });
}

void LightGrid::fill_buried(const Vec3& fallback) {
    constexpr int reach_in_cells = 3;
    std::vector<int> waiting;
    for (int cell = 0; cell < width_ * height_; ++cell) {
        if (!cells_[cell].buried) continue;
        cells_[cell].light = fallback;
        waiting.push_back(cell);
    }
    for (int ring = 0; ring < reach_in_cells; ++ring) {
        std::vector<int> filled;
        std::erase_if(waiting, [&](int cell) {
            const bool reached = mean_around(cell % width_, cell / width_, cells_[cell].light);
            if (reached) filled.push_back(cell);
            return reached;
        });
        // Cells open only after the whole ring is done, so that those filled in one ring do not
        // feed each other.
        for (const int cell : filled) {
            cells_[cell].buried = false;
        }
    }
}

Vec3 LightGrid::at(float across, float down) const {
    const float x = across * width_ - 0.5f;
    const float y = down * height_ - 0.5f;
    // A cast cuts towards zero, so adding 1 first rounds down just below zero as well: -0.3 gives
    // -1, not 0.
    const int left = static_cast<int>(x + 1) - 1;
    const int top = static_cast<int>(y + 1) - 1;
    return eng::lerp(eng::lerp(light(left, top), light(left + 1, top), x - left),
                     eng::lerp(light(left, top + 1), light(left + 1, top + 1), x - left), y - top);
}

}  // namespace sample::maps
