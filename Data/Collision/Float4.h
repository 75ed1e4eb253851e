// Four floats worked on at once, with the SSE instructions that every 64-bit x86 processor has. Each lane rounds as
// plain float arithmetic does, so every machine gets the same answers.
#pragma once

#include <xmmintrin.h>

#include "Data/Collision/CollisionTree.h"

namespace eng {

// The outcome of a comparison in each lane.
struct Mask4 {
    __m128 value;

    Mask4 operator&(Mask4 other) const { return {_mm_and_ps(value, other.value)}; }
    unsigned bits() const { return static_cast<unsigned>(_mm_movemask_ps(value)); }
};

struct Float4 {
    __m128 value;

    Float4() = default;
    Float4(__m128 lanes) : value(lanes) {}
    Float4(float all) : value(_mm_set1_ps(all)) {}
    Float4(const Lanes& lanes) : value(_mm_load_ps(lanes.lane)) {}

    Float4 operator+(Float4 other) const { return _mm_add_ps(value, other.value); }
    Float4 operator-(Float4 other) const { return _mm_sub_ps(value, other.value); }
    Float4 operator*(Float4 other) const { return _mm_mul_ps(value, other.value); }
    Float4 operator/(Float4 other) const { return _mm_div_ps(value, other.value); }
    Mask4 operator<=(Float4 other) const { return {_mm_cmple_ps(value, other.value)}; }
    Mask4 operator>=(Float4 other) const { return {_mm_cmpge_ps(value, other.value)}; }

    // These two keep their own value in the lanes where `other` is NaN.
    Float4 at_least(Float4 other) const { return _mm_max_ps(other.value, value); }
    Float4 at_most(Float4 other) const { return _mm_min_ps(other.value, value); }

    Float4 magnitude() const { return _mm_andnot_ps(_mm_set1_ps(-0.0f), value); }
    Float4 square_root() const { return _mm_sqrt_ps(value); }
    void store(Lanes& lanes) const { _mm_store_ps(lanes.lane, value); }
};

// Four vectors.
struct Vec3x4 {
    Float4 x, y, z;

    Vec3x4(Float4 xs, Float4 ys, Float4 zs) : x(xs), y(ys), z(zs) {}
    explicit Vec3x4(const Vec3& all) : x(all.x), y(all.y), z(all.z) {}
    explicit Vec3x4(const Lanes (&axes)[3]) : x(axes[0]), y(axes[1]), z(axes[2]) {}

    Vec3x4 operator-(const Vec3x4& v) const { return {x - v.x, y - v.y, z - v.z}; }
};

inline Float4 dot(const Vec3x4& a, const Vec3x4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline Vec3x4 cross(const Vec3x4& a, const Vec3x4& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

}  // namespace eng
