// The centre kill effect: for up to four seconds after an own kill, the effect's main and caption pictures from the
// kill effects table, placed, animated and faded as the table says, with the "WALL SHOT" caption for a kill through a
// wall.
#pragma once

#include <optional>

#include "Game/Hud/HudView.h"
#include "Game/World/KillEffects.h"

namespace brn {

constexpr double kill_effect_seconds = 4;

// The picture's opacity `t` seconds into the effect; empty once it is gone.
std::optional<float> kill_picture_alpha(const KillPicture& picture, float t);
// Which of its textures shows; -1 for none.
int kill_picture_frame(const KillPicture& picture, float t);

void draw_kill_effect(const HudView& view);

}  // namespace brn
