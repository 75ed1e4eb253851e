// Where a world point lies on the HUD: the one projection that every marker, number and prompt over the 3-D picture
// goes through.
#pragma once

#include <optional>

#include "Engine/Math/Vec3.h"
#include "Game/Render/Camera.h"

namespace brn {

// In design units of a `width` by `height` space, with the point's depth in z. Empty when the point lies behind or
// within 5 cm of the eye, or more than a tenth of the screen beyond its edge.
std::optional<eng::Vec3> to_screen(const Camera& camera, const eng::Vec3& point, float width, float height);

}  // namespace brn
