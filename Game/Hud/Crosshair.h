// The crosshair, opened up by the aim spread, and the marker that flashes round it after an own hit.
#pragma once

#include <optional>

#include "Game/Hud/HudView.h"

namespace brn {

constexpr float max_crosshair_spread = 30;  // degrees

// The opening in design units for a spread in degrees, a field of view across 16:9, and the design height.
float crosshair_opening(float spread_degrees, float fov_degrees, float height);
// How much wider than tall the picture is stretched on the window.
float crosshair_aspect_factor(ImVec2 viewport, ImVec2 picture);

struct HitMarker {
    float reach = 0;  // from the centre to the inner end of each arm, design units
    ImU32 colour = 0;
};
std::optional<HitMarker> hit_marker(const RoundState& round, double now);

void draw_aim_marks(const HudView& view);

}  // namespace brn
