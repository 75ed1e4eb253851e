// Angles are degrees. Yaw 0 faces +z and yaw 90 faces +x; pitch is positive upwards.
#pragma once

#include "Engine/Math/Vec3.h"

namespace eng {

constexpr float pi = 3.14159265f;
constexpr float radians_per_degree = 0.017453292f;
constexpr float degrees_per_radian = 57.295776f;

constexpr float radians(float angle_degrees) {
    return angle_degrees * radians_per_degree;
}

constexpr float degrees(float angle_radians) {
    return angle_radians * degrees_per_radian;
}

// The same angle in -180 <= a < 180.
float wrap_degrees(float angle);

Vec3 direction_from_angles(float yaw, float pitch);
Vec3 ground_forward(float yaw);
Vec3 ground_right(float yaw);

// The angles that look along a direction of any length.
float yaw_of(const Vec3& direction);
float pitch_of(const Vec3& direction);

}  // namespace eng
