// One register of a constant buffer, and colours in the forms that the renderer takes.
#pragma once

#include <cstdint>

#include "Engine/Math/Vec3.h"

namespace brn {

struct Float4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr Float4() = default;
    constexpr Float4(float first, float second, float third, float fourth) : x(first), y(second), z(third), w(fourth) {}
    constexpr Float4(const eng::Vec3& v, float fourth) : x(v.x), y(v.y), z(v.z), w(fourth) {}

    constexpr eng::Vec3 xyz() const { return {x, y, z}; }
    constexpr bool operator==(const Float4&) const = default;
};

// Red, green and blue multiply a model's colour; below an alpha of 1 it is see-through.
constexpr Float4 no_tint{1, 1, 1, 1};

// A shader's true or false.
constexpr float flag(bool set) {
    return set ? 1.0f : 0.0f;
}

// The colour of a sprite or a line: red in the low byte.
constexpr uint32_t rgba(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255) {
    return uint32_t{red} | uint32_t{green} << 8 | uint32_t{blue} << 16 | uint32_t{alpha} << 24;
}

constexpr uint32_t opaque_white = rgba(255, 255, 255);

// From the ARGB words of a map.
constexpr Float4 from_argb(uint32_t argb) {
    const auto channel = [argb](int shift) { return static_cast<float>(argb >> shift & 0xFF) / 255; };
    return {channel(16), channel(8), channel(0), channel(24)};
}

}  // namespace brn
