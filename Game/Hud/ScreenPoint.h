// A point of the world as the HUD places it: design units of the fluid layout.
#pragma once

#include <optional>

#include <imgui.h>

#include "Engine/Math/Vec3.h"
#include "Game/Render/Camera.h"

namespace brn {

// Empty behind the eye or far off the screen. `width` and `height` are the design space.
std::optional<ImVec2> project_to_hud(const Camera& camera, const eng::Vec3& point, float width, float height);

}  // namespace brn
