// What a surface is made of, as far as the ear can tell. Maps store these codes with their textures.
#pragma once

#include <cstdint>

namespace qv {

enum class Material : uint8_t {
    soil = 0,
    metal = 1,
    grass = 2,
    water = 3,
    rock = 4,
    wood = 5,
    snow = 6,
    mud = 7,
    concrete = 8,
    glass = 9,
    unspecified = 10,
    fabric = 11,
    sand = 12,
};

// The name that the sound list files a material's sounds under: "Soil", "Metal" and so on, else "Default".
const char* material_name(unsigned code);
inline const char* material_name(Material material) {
    return material_name(static_cast<unsigned>(material));
}

}  // namespace qv
