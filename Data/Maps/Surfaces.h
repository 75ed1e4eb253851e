// What a map's surfaces are made of and sound like, where the map itself does not say.
#pragma once

#include <optional>
#include <string_view>

#include "Data/Collision/SurfaceKind.h"
#include "Data/Sounds/Materials.h"

namespace qv {

// Guesses from the words in a texture's name.
SurfaceKind surface_kind_of(std::string_view texture_name);

// From the first word of an object's "Object_Type".
SurfaceKind surface_kind_of_type(std::string_view object_type);

bool is_ladder_name(std::string_view name);

// The material that a texture table's code stands for; none for 10 and for anything above 12.
std::optional<Material> material_of_code(uint32_t code);

Material material_of_surface(SurfaceKind surface);

}  // namespace qv
