/*
 * Builds the basic transforms and works out products, transposes and inverses. The builders all go
 * through from_rows, which writes only the first three columns and relies on a new matrix being
 * the identity for the last one, 0 0 0 1. The inverse comes from cofactors, so it also holds for
 * matrices with scale, shear or a different last column.
 */
#include "Engine/Math/Mat4.h"

namespace eng {
namespace {

// The determinant of the 3x3 matrix left without this row and column, as the triple product of its
// rows, negated where row + column is odd. For (0, 1) it takes rows 1, 2, 3 and columns 0, 2, 3,
// and flips the sign.
float cofactor(const Mat4& matrix, int row, int column) {
    constexpr int others[4][3] = {{1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}};
    const auto rest = [&](int index) {
        const int from = others[row][index];
        const int* columns = others[column];
        return Vec3{matrix.at(from, columns[0]), matrix.at(from, columns[1]), matrix.at(from, columns[2])};
    };
    const float determinant = dot(rest(0), cross(rest(1), rest(2)));
    return (row + column) % 2 == 0 ? determinant : -determinant;
}

}  // namespace

Mat4 Mat4::from_rows(const Vec3& x_axis, const Vec3& y_axis, const Vec3& z_axis, const Vec3& origin) {
    Mat4 result;
    result.set_row(0, x_axis);
    result.set_row(1, y_axis);
    result.set_row(2, z_axis);
    result.set_row(3, origin);
    return result;
}

Mat4 Mat4::translation(const Vec3& offset) {
    return from_rows({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, offset);
}

Mat4 Mat4::scaling(const Vec3& factors) {
    return from_rows({factors.x, 0, 0}, {0, factors.y, 0}, {0, 0, factors.z}, {});
}

Mat4 Mat4::rotation_x(float radians) {
    const float sine = std::sin(radians);
    const float cosine = std::cos(radians);
    return from_rows({1, 0, 0}, {0, cosine, sine}, {0, -sine, cosine}, {});
}

Mat4 Mat4::rotation_y(float radians) {
    const float sine = std::sin(radians);
    const float cosine = std::cos(radians);
    return from_rows({cosine, 0, -sine}, {0, 1, 0}, {sine, 0, cosine}, {});
}

Mat4 Mat4::rotation_z(float radians) {
    const float sine = std::sin(radians);
    const float cosine = std::cos(radians);
    return from_rows({cosine, sine, 0}, {-sine, cosine, 0}, {0, 0, 1}, {});
}

Mat4 Mat4::mul(const Mat4& other) const {
    // A separate result, because both operands are still read while it fills; m * m works too.
    Mat4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            result.at(row, column) = at(row, 0) * other.at(0, column) + at(row, 1) * other.at(1, column) +
                                     at(row, 2) * other.at(2, column) + at(row, 3) * other.at(3, column);
        }
    }
    return result;
}

Mat4 Mat4::transposed() const {
    Mat4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            result.at(row, column) = at(column, row);
        }
    }
    return result;
}

Mat4 Mat4::inverse() const {
    Mat4 adjugate;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Row and column are swapped here: the adjugate is the transpose of the cofactor
            // matrix.
            adjugate.at(column, row) = cofactor(*this, row, column);
        }
    }
    float determinant = 0;
    for (int column = 0; column < 4; ++column) {
        // Expands along row 0, whose cofactors now stand in column 0 of the adjugate.
        determinant += at(0, column) * adjugate.at(column, 0);
    }
    // The limit is absolute, and the determinant shrinks with the cube of a uniform scale: a
    // scaling by 0.00005 gives 1.25e-13 and counts as singular.
    if (std::fabs(determinant) < 1e-12f) return {};

    const float scale = 1.0f / determinant;
    for (float& value : adjugate.m) {
        value *= scale;
    }
    return adjugate;
}

}  // namespace eng
