// What is worn on the head and before the face, placed on the resting skeleton but not yet skinned.
// All hats are built on the same dome, so that one of them, a size larger, covers any other.
#pragma once

#include "Tools/SampleData/Models/Mesh.h"

namespace sample::models {

constexpr float eye_level = 169.5f;
constexpr float face_front = 10.2f;

// The bare shape of the head, `thickness` further out.
Mesh skull(Colour colour, float thickness = 0);

// The same, but only up to the cheekbones.
Mesh jaw_cover(Colour colour, float thickness);

Mesh eyes(Colour white_of_eye, Colour pupil);

Mesh dome(Colour colour);
Mesh hat_band(Colour colour);
Mesh brim(Colour colour, float width, float droop);
Mesh a_size_larger(const Mesh& hat);

Mesh hair_under_hat(Colour colour);
Mesh short_hair(Colour colour);
Mesh long_hair(Colour colour);
Mesh helmet(Colour colour);
Mesh helmet_with_goggles(Colour colour);
Mesh helmet_with_visor(Colour colour);
Mesh peaked_cap(Colour colour);
Mesh field_cap(Colour colour);
Mesh beret(Colour colour);
Mesh beanie(Colour colour);
Mesh hood(Colour colour);
Mesh bandana(Colour colour);
Mesh boonie(Colour colour);

Mesh beard(Colour colour);
Mesh face_paint(Colour colour);
Mesh scarf(Colour colour);
Mesh sunglasses(Colour lens);
Mesh goggles(Colour lens);
Mesh gas_mask(Colour lens);
Mesh headset(Colour colour);

// Leaves a slit, which shows the colour of `skin`.
Mesh balaclava(Colour colour, Colour skin);

}  // namespace sample::models
