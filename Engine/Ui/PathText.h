// The little language that icons are drawn in. Each command is a letter and its numbers; y grows downward.
//
//   M x y ...            begins a line, through any number of points
//   L x y ...            goes on through more points
//   Q cx cy x y ...      goes on along quadratic curves, each a control point and an end
//   A cx cy r from to    goes on along an arc, in degrees clockwise from three o'clock
//   O cx cy r            a circle on its own
//   Z                    closes the line
//
// An M without points lets a line begin with an arc.
#pragma once

#include <string_view>

#include "Engine/Ui/IconGlyphs.h"

namespace eng::ui {

std::vector<Polyline> parse_path_text(std::string_view text);

}  // namespace eng::ui
