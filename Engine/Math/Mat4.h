// The 4x4 matrix, row by row, for row vectors: the translation is the last row, and A * B applies A first.
#pragma once

#include "Engine/Math/Vec3.h"

namespace eng {

// A new matrix is the identity.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 from_rows(const Vec3& x_axis, const Vec3& y_axis, const Vec3& z_axis, const Vec3& origin);
    static Mat4 translation(const Vec3& offset);
    static Mat4 scaling(const Vec3& factors);
    static Mat4 rotation_x(float radians);  // turns +y towards +z
    static Mat4 rotation_y(float radians);  // turns +z towards +x, as yaw does
    static Mat4 rotation_z(float radians);  // turns +x towards +y

    constexpr float at(int row, int column) const { return m[4 * row + column]; }
    constexpr float& at(int row, int column) { return m[4 * row + column]; }
    constexpr Vec3 row(int index) const { return {at(index, 0), at(index, 1), at(index, 2)}; }
    constexpr void set_row(int index, const Vec3& v) {
        at(index, 0) = v.x;
        at(index, 1) = v.y;
        at(index, 2) = v.z;
    }

    // Neither looks at the last column.
    constexpr Vec3 transform_vector(const Vec3& v) const { return row(0) * v.x + row(1) * v.y + row(2) * v.z; }
    constexpr Vec3 transform_point(const Vec3& p) const { return transform_vector(p) + row(3); }

    Mat4 mul(const Mat4& other) const;
    Mat4 operator*(const Mat4& other) const { return mul(other); }
    Mat4 transposed() const;
    // The identity when the matrix is singular.
    Mat4 inverse() const;
};

}  // namespace eng
