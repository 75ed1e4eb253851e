// Pictures of soldiers for the HUD, and of their parts for the shop.
#pragma once

#include <string_view>

#include "Engine/Core/Image.h"
#include "Tools/SampleData/Models/Soldiers/Body.h"
#include "Tools/SampleData/Models/Soldiers/Skeleton.h"

namespace sample::models {

// With a rifle, twice as high as wide. The ground is at the same height in every posture.
eng::Image portrait(const Outfit& outfit, const Posture& posture);

// `slot_name` is that of the part's row: "Head", "Arms" and so on.
eng::Image part_icon(std::string_view design, std::string_view slot_name);

}  // namespace sample::models
