// What a colliding triangle is made of. A match's collision worlds carry one of these with each triangle.
#pragma once

#include <cstdint>

namespace qv {

enum class SurfaceKind : uint8_t {
    plain = 0,
    metal = 1,
    wood = 2,
    dirt = 3,
    grass = 4,
    sand = 5,
    water = 6,
    glass = 7,  // stops soldiers and shots, but not sight
    tile = 8,
    snow = 9,
    ladder = 10,
};

}  // namespace qv
