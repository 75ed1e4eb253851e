// The latest kills at the top right: killer, weapon, the wall and head marks, a team-kill tag and the victim.
#pragma once

#include "Game/Hud/HudView.h"

namespace brn {

constexpr double kill_line_seconds = 7;

// A line slides in from the right over its first quarter second and fades through its last second.
struct KillLineMotion {
    float slide = 0;  // design units right of its place
    float alpha = 0;
};
KillLineMotion kill_line_motion(const KillLine& line, double now);

void draw_kill_feed(const HudView& view);

}  // namespace brn
