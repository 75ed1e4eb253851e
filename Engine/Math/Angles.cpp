/*
 * Converts between yaw and pitch in degrees and direction vectors, and wraps angles into a
 * half-open turn around 0.
 */
#include "Engine/Math/Angles.h"

namespace eng {

// Shifting by 180 puts the seam at the range's ends: 270 becomes 450, leaves 90 and returns -90.
float wrap_degrees(float angle) {
    float turn = std::fmod(angle + 180.0f, 360.0f);
    if (turn < 0) turn += 360.0f;
    // A remainder just below zero rounds up to a whole turn.
    return turn >= 360.0f ? -180.0f : turn - 180.0f;
}

Vec3 direction_from_angles(float yaw, float pitch) {
    const float around = radians(yaw);
    const float up = radians(pitch);
    return {std::sin(around) * std::cos(up), std::sin(up), std::cos(around) * std::cos(up)};
}

Vec3 ground_forward(float yaw) {
    return {std::sin(radians(yaw)), 0, std::cos(radians(yaw))};
}

Vec3 ground_right(float yaw) {
    return {std::cos(radians(yaw)), 0, -std::sin(radians(yaw))};
}

float yaw_of(const Vec3& direction) {
    return degrees(std::atan2(direction.x, direction.z));
}

// Measures height against horizontal length, so the direction need not be normalised.
float pitch_of(const Vec3& direction) {
    return degrees(std::atan2(direction.y, length(flat(direction))));
}

}  // namespace eng
