// The picture that points towards whoever last hurt the player.
#pragma once

#include <optional>
#include <string>

#include "Game/Hud/HudView.h"

namespace brn {

// 0 ahead, going round clockwise in eighths; empty when the attacker stands where the soldier does.
std::optional<int> damage_sector(const eng::Vec3& own, float own_yaw, const eng::Vec3& attacker);
std::string damage_direction_picture(int sector);

void draw_damage_direction(const HudView& view);

}  // namespace brn
