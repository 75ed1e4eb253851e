/*
 * Builds the mark from plain ImGui shapes, back to front: the dark plate with its border, the
 * joints between the bricks, the burst of spokes, and the hole over their inner ends. Measures are
 * shares of the given size in design units, turned into pixels as each shape is drawn.
 */
#include "Game/Hud/WallShotMark.h"

#include <algorithm>
#include <cmath>

#include "Game/Ui/DesignSpace.h"

namespace brn {
namespace {

constexpr int courses = 4;
constexpr int spokes = 10;
// A tenth of a full turn in radians, so it has to change together with the number of spokes.
constexpr float spoke_step = 0.6283185f;
constexpr int circle_segments = 20;

}  // namespace

void draw_wall_shot_mark(ImDrawList* list, float x, float y, float size, float alpha) {
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    // For a size of 100 the wall is 74 high and about 63.6 wide, with courses of 18.5.
    const float height = 0.74f * size;
    const float width = 0.86f * height;
    const ImU32 line = IM_COL32(247, 203, 30, static_cast<int>(a * 255));
    const ImU32 fill = IM_COL32(20, 16, 4, static_cast<int>(a * 215));
    const ImU32 hole = IM_COL32(10, 8, 2, static_cast<int>(a * 255));
    const float left = x - width / 2;
    const float top = y - height / 2;
    // Small marks keep lines of at least 1.5 pixels, which would otherwise fade out.
    const float thickness = std::max(ui::scaled(0.035f * size), 1.5f);
    const float rounding = ui::scaled(0.05f * size);
    const ImVec2 min = ui::to_screen(left, top);
    const ImVec2 max = ui::to_screen(left + width, top + height);
    list->AddRectFilled(min, max, fill, rounding);
    list->AddRect(min, max, line, rounding, 0, 1.4f * thickness);

    const float course = height / courses;
    // Starts at 1 and stops short of courses because the border already draws the top and bottom
    // edges.
    for (int joint = 1; joint < courses; ++joint) {
        const float row = top + course * static_cast<float>(joint);
        list->AddLine(ui::to_screen(left, row), ui::to_screen(left + width, row), line, thickness);
    }
    for (int c = 0; c < courses; ++c) {
        const bool even = c % 2 == 0;
        const float shift = even ? 0.1f * width : 0;
        const float s = even ? 0 : 0.5f;
        for (int j = 1; j <= 2; ++j) {
            // Even courses get joints at 0.5 and 0.9 of the width, odd ones at 0.2 and 0.6, which
            // gives the staggered brick pattern.
            const float joint_x = left + (static_cast<float>(j) - s) * width / 2.5f + shift;
            // A joint within 2 units of a side would merge with the border; at a size of 30 this
            // drops the one at 0.9.
            if (joint_x <= left + 2 || joint_x >= left + width - 2) continue;
            const float row = top + course * static_cast<float>(c);
            list->AddLine(ui::to_screen(joint_x, row), ui::to_screen(joint_x, row + course), line, thickness);
        }
    }

    const ImVec2 centre = ui::to_screen(x, y);
    const float d = ui::scaled(0.15f * size);
    for (int k = 0; k < spokes; ++k) {
        const float angle = 0.2f + static_cast<float>(k) * spoke_step;
        // Short and long spokes alternate. For a size of 100, d is 15 units, so the long ones
        // reach 43.5 and stick out past the wall's sides, 31.8 from the centre.
        const float reach = (k % 2 == 0 ? 2.1f : 2.9f) * d;
        const ImVec2 direction(std::cos(angle), std::sin(angle));
        list->AddLine({centre.x + direction.x * 1.1f * d, centre.y + direction.y * 1.1f * d},
                      {centre.x + direction.x * reach, centre.y + direction.y * reach}, line, 1.2f * thickness);
    }
    // The disc's radius of 1.25 d covers the spokes' start at 1.1 d, and the dark hole on top
    // leaves a ring 0.45 d wide.
    list->AddCircleFilled(centre, 1.25f * d, line, circle_segments);
    list->AddCircleFilled(centre, 0.8f * d, hole, circle_segments);
}

}  // namespace brn
