// The column at the top of the screen that tells how the mode's objectives stand: the mission line, a bar for every
// action under way, the planted bomb's countdown, the strongholds of Pirate Mode, the recent notices; and in Team
// Slayer the rage bar at the bottom left.
#pragma once

#include <string>

#include "Game/Hud/HudView.h"

namespace brn {

constexpr double mode_notice_seconds = 6;

// "You" for the own soldier, his code name, or nothing for a soldier the world does not know.
std::string soldier_label(const WorldState& world, uint32_t id);

// A bar of the column: what it says and how far it has come.
struct ColumnBar {
    std::string label;
    float progress = 0;
    ImU32 colour = 0;
};
// The bars an object adds, with its countdown's seconds when it is a planted bomb (-1 otherwise).
struct ObjectColumn {
    std::vector<ColumnBar> bars;
    int countdown = -1;
};
ObjectColumn object_column(const WorldState& world, const proto::ModeObject& object);

// The countdown blinks over its last ten seconds, a quarter of a second on and off.
bool countdown_blinks(int seconds, double now);

void draw_mode_column(const HudView& view);
// Where the column ends this frame, so that a banner below it stays clear of it.
float mode_column_bottom(const HudView& view);

}  // namespace brn
