// The body figure at the right edge that shows where the player's last hit landed.
#pragma once

#include <optional>
#include <string>

#include "Game/Hud/HudView.h"

namespace brn {

struct HitZoneFrame {
    std::string picture;
    float alpha = 0;
};
std::optional<HitZoneFrame> hit_zone_frame(const RoundState& round, double now);

void draw_hit_zone(const HudView& view);

}  // namespace brn
