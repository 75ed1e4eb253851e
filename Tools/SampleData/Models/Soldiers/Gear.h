// What is strapped to the trunk and the limbs. Each is skinned, and made for a soldier of the usual build.
#pragma once

#include "Tools/SampleData/Models/Mesh.h"

namespace sample::models {

// The bare shape of the trunk between two heights, `thickness` further out. It is not skinned.
Mesh trunk_shell(float bottom, float top, float thickness, Colour colour);

Mesh pouch(Vec3 centre, Vec3 size, Colour colour);

Mesh belt(Colour colour);
Mesh harness(Colour colour);
Mesh plate_carrier(Colour colour);
Mesh heavy_vest(Colour colour);
Mesh magazine_pouches(Colour colour);
Mesh backpack(Colour colour);
Mesh radio(Colour colour);
Mesh knee_pads(Colour colour);
Mesh holster(Colour colour);

}  // namespace sample::models
