// One triangle of a collision world, and the tests of a box against it.
#pragma once

#include <cstdint>
#include <optional>

#include "Engine/Math/Vec3.h"

namespace eng {

// The gap that a swept box keeps from every triangle, so that the next sweep starts clear of it.
constexpr float sweep_skin = 0.25f;

struct CollisionTriangle {
    Vec3 a, b, c;
    Vec3 normal;          // (b - a) x (c - a), of unit length
    uint8_t surface = 0;  // means what the world's builder wants it to
};

struct SweepContact {
    float time = 0;  // a fraction of the motion
    Vec3 normal;     // when it started inside, the shortest way out
    bool started_inside = false;
};

// A box that only touches the triangle does not overlap it.
bool box_overlaps_triangle(const Vec3& centre, const Vec3& half_extents, const CollisionTriangle& triangle);

// None when the box misses the triangle, or starts inside it and is on its way out.
std::optional<SweepContact> sweep_box_triangle(const Vec3& centre, const Vec3& motion, const Vec3& half_extents,
                                               const CollisionTriangle& triangle);

}  // namespace eng
