// The drawings of the icons, as polylines on the design grid.
#pragma once

#include <vector>

#include "Engine/Ui/Icons.h"

namespace eng::ui {

constexpr float icon_grid = 24;

struct Polyline {
    std::vector<ImVec2> points;
    bool closed = false;
};

struct Glyph {
    std::vector<Polyline> body;    // the closed ones are the shapes that the filled variant fills
    std::vector<Polyline> detail;  // the lines inside those shapes
};

// Null for a code without an icon.
const Glyph* find_glyph(Icon code);

}  // namespace eng::ui
