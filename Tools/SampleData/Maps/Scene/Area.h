// A rectangle of the ground plan. North is +z and east is +x.
#pragma once

#include "Engine/Math/Vec3.h"

namespace sample::maps {

using eng::Vec3;

struct Area {
    float west = 0, south = 0, east = 0, north = 0;

    constexpr float width() const { return east - west; }
    constexpr float depth() const { return north - south; }
    constexpr bool empty() const { return width() <= 0 || depth() <= 0; }
    constexpr Vec3 centre(float y = 0) const { return {(west + east) / 2, y, (south + north) / 2}; }
    constexpr bool contains(const Vec3& p) const { return p.x >= west && p.x <= east && p.z >= south && p.z <= north; }

    // A negative margin shrinks it.
    constexpr Area grown(float margin) const { return {west - margin, south - margin, east + margin, north + margin}; }
};

// With its middle on the origin.
constexpr Area centred(float width, float depth) {
    return {-width / 2, -depth / 2, width / 2, depth / 2};
}

}  // namespace sample::maps
