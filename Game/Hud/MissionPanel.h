// The panel the mission key holds up: the mode and the map, what the own side must do, and the match's goal.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Game/Hud/HudView.h"

namespace brn {

// The mode's own text, else the map's text for the own side; Team Battle falls back to a sentence of its own.
std::string mission_text(const HudView& view);

// The text's lines with their tops below the first line's, wrapped at `max_width` by `measure` (design units).
// Paragraphs follow one another until the next line's top would pass `last_top`; a paragraph is never cut.
struct WrappedLine {
    std::string text;
    float top = 0;
};
std::vector<WrappedLine> wrap_paragraphs(std::string_view text, float max_width, float line_step, float last_top,
                                         const std::function<float(std::string_view)>& measure);

// "Rounds to win: 5     3 minutes a round".
std::string goal_line(GameMode mode, unsigned goal, unsigned minutes);

void draw_mission_panel(const HudView& view);

}  // namespace brn
