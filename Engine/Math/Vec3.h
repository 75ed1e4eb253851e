// Positions, velocities and directions. Lengths are centimetres; y is up.
#pragma once

#include <cmath>

namespace eng {

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    // Any axis other than 0 or 1 gives z; there is no range check.
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }

    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator+(const Vec3& v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr Vec3 operator-(const Vec3& v) const { return {x - v.x, y - v.y, z - v.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(const Vec3& v) { return *this = *this + v; }
    constexpr Vec3& operator-=(const Vec3& v) { return *this = *this - v; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr Vec3& operator/=(float s) { return *this = *this / s; }
    // Exact, without tolerance: 0 equals -0, and a vector that holds a NaN does not even equal
    // itself.
    constexpr bool operator==(const Vec3&) const = default;
};

constexpr Vec3 operator*(float s, const Vec3& v) {
    return v * s;
}

constexpr float dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The order matters: +x with +y gives +z, and +y with +x gives -z. Parallel vectors give zero.
constexpr Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Component by component.
constexpr Vec3 scaled(const Vec3& a, const Vec3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

// A NaN in b fails the comparison and a's component stays, while a NaN in a is kept. Box::add
// passes its bounds first, so a NaN coordinate leaves them as they were.
constexpr Vec3 min_each(const Vec3& a, const Vec3& b) {
    return {b.x < a.x ? b.x : a.x, b.y < a.y ? b.y : a.y, b.z < a.z ? b.z : a.z};
}

constexpr Vec3 max_each(const Vec3& a, const Vec3& b) {
    return {b.x > a.x ? b.x : a.x, b.y > a.y ? b.y : a.y, b.z > a.z ? b.z : a.z};
}

// t is not clamped: 0 gives a, 0.5 the middle, and 1.5 goes half the way again past b.
constexpr Vec3 lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}

// The part of a vector that lies in the ground plane.
constexpr Vec3 flat(const Vec3& v) {
    return {v.x, 0, v.z};
}

// Spares the square root where only an order or a limit matters; compare it with a squared limit,
// such as 90000 for 300.
constexpr float length_squared(const Vec3& v) {
    return dot(v, v);
}

inline float length(const Vec3& v) {
    return std::sqrt(dot(v, v));
}

inline float distance(const Vec3& a, const Vec3& b) {
    return length(b - a);
}

// Height is left out: from the origin to (300, 700, 400) it is 500.
inline float flat_distance(const Vec3& a, const Vec3& b) {
    return length(flat(b - a));
}

// The zero vector for one too short to have a direction.
inline Vec3 normalize(const Vec3& v) {
    const float size = length(v);
    // A NaN length fails this test as well and gives the zero vector, but an infinite component
    // divides to NaN.
    return size > 1e-8f ? v / size : Vec3{};
}

inline bool is_finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace eng
