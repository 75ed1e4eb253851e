// The parts that the shop sells, by what their model names end with: "cap_beret", "legs_suit".
#pragma once

#include <optional>
#include <string_view>

#include "Tools/SampleData/Models/Soldiers/Body.h"

namespace sample::models {

// An object that is worn on top of a soldier of this girth; it is skinned.
std::optional<Mesh> worn_object(std::string_view design, float girth);

// The piece that such a design replaces: the one that its name begins with.
const BodyPiece* replaced_piece(std::string_view design);

// That piece of the outfit, done over.
std::optional<Mesh> worn_piece(std::string_view design, Outfit outfit);

}  // namespace sample::models
