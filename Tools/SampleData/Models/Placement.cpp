// Rigid transforms and the curves that drive them.
#include "Tools/SampleData/Models/Placement.h"

#include <cmath>

#include "Engine/Math/Angles.h"

namespace sample::models {

// Vectors are rows here, so the leftmost factor acts first: roll, then pitch, then yaw. Changing
// the order would change every hand placement written with two or more angles.
Mat4 turned(Turn turn) {
    return Mat4::rotation_z(eng::radians(-turn.roll)) * Mat4::rotation_x(eng::radians(-turn.pitch)) *
           Mat4::rotation_y(eng::radians(turn.yaw));
}

// The turn comes before the shift, so it never moves the origin: row 3 of the result is exactly
// `position`, which nudged and mix rely on.
Mat4 place(Vec3 position, Turn turn) {
    return turned(turn) * Mat4::translation(position);
}

Mat4 turned_about(Vec3 pivot, Turn turn) {
    return Mat4::translation(-pivot) * place(pivot, turn);
}

// The shift comes last and so runs along the outer axes, not along those of `from`: {0, 0, -10}
// goes back even if `from` is turned.
Mat4 nudged(const Mat4& from, Vec3 shift, Turn turn) {
    return from * turned_about(from.row(3), turn) * Mat4::translation(shift);
}

// Mirroring on both sides keeps this a proper rotation. The x position, yaw and roll change sign
// while pitch stays: a hand at {27, 86, 8} goes to {-27, 86, 8}.
Mat4 mirrored(const Mat4& placement) {
    const Mat4 mirror = Mat4::scaling({-1, 1, 1});
    return mirror * placement * mirror;
}

// Each row below is the quaternion times four times one of its components; the longest is the most exact.
qv::Quat rotation_of(const Mat4& placement) {
    const Vec3 x = placement.row(0);
    const Vec3 y = placement.row(1);
    const Vec3 z = placement.row(2);
    // A half turn about y has the diagonal -1, 1, -1, so its w is 0 and the third case serves it
    // with {0, 4, 0, 0}.
    if (x.x + y.y + z.z > 0) return qv::normalize_quat({y.z - z.y, z.x - x.z, x.y - y.x, 1 + x.x + y.y + z.z});
    if (x.x >= y.y && x.x >= z.z) return qv::normalize_quat({1 + x.x - y.y - z.z, x.y + y.x, z.x + x.z, y.z - z.y});
    if (y.y >= z.z) return qv::normalize_quat({x.y + y.x, 1 - x.x + y.y - z.z, y.z + z.y, z.x - x.z});
    return qv::normalize_quat({z.x + x.z, y.z + z.y, 1 - x.x - y.y + z.z, x.y - y.x});
}

// Rotation and position are blended apart, because blending the matrices number by number would
// shrink and skew whatever is halfway between two turns.
Mat4 mix(const Mat4& from, const Mat4& to, float share) {
    return qv::transform_matrix({1, 1, 1}, qv::slerp(rotation_of(from), rotation_of(to), share),
                                eng::lerp(from.row(3), to.row(3), share));
}

float wave(float phase) {
    return std::sin(2 * eng::pi * phase);
}

// The edges of smoothstep are swapped to make it fall. With a peak of 0.25 the result is 0.5 at
// phase 0.125, 1 at 0.25 and 0 at 1. The peak must stay below 1.
float jolt(float phase, float peak) {
    return phase < peak ? phase / peak : smoothstep(1, peak, phase);
}

}  // namespace sample::models
