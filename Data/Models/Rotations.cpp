// Quaternion arithmetic and key sampling.
#include "Data/Models/Rotations.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace qv {
namespace {

constexpr float least_length = 1e-8f;
constexpr float least_key_gap = 1e-8f;

// Closer than this, the sine of the angle is too small to divide by and a straight line is as good as the arc.
constexpr float nearly_parallel = 0.9995f;

float dot(Quat a, Quat b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

Quat weighted_sum(Quat a, float weight_a, Quat b, float weight_b) {
    return {a.x * weight_a + b.x * weight_b, a.y * weight_a + b.y * weight_b, a.z * weight_a + b.z * weight_b,
            a.w * weight_a + b.w * weight_b};
}

Quat blend(Quat a, Quat b, float fraction) {
    return slerp(a, b, fraction);
}

eng::Vec3 blend(eng::Vec3 a, eng::Vec3 b, float fraction) {
    return eng::lerp(a, b, fraction);
}

}  // namespace

Quat normalize_quat(Quat q) {
    const float length = std::sqrt(dot(q, q));
    // Written as a negated comparison so that a NaN length also ends in the identity; `length <=
    // least_length` would let it through.
    if (!(length > least_length)) return {};
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Quat slerp(Quat a, Quat b, float fraction) {
    const float signed_cosine = dot(a, b);
    // q and -q are the same rotation, so a negative cosine means that -b lies nearer to a. A dot
    // product of -0.6 gives side -1 and cosine 0.6, and the weight of b is negated below.
    const float side = signed_cosine < 0.0f ? -1.0f : 1.0f;
    const float cosine = signed_cosine * side;
    if (cosine > nearly_parallel) return normalize_quat(weighted_sum(a, 1.0f - fraction, b, side * fraction));

    const float angle = std::acos(cosine);
    const float sine = std::sin(angle);
    const float weight_a = std::sin((1.0f - fraction) * angle) / sine;
    const float weight_b = std::sin(fraction * angle) / sine;
    return normalize_quat(weighted_sum(a, weight_a, b, side * weight_b));
}

eng::Mat4 rotation_matrix(Quat q) {
    const auto [x, y, z, w] = q;
    // Each row is where one axis ends up. A quarter turn about y, (0, 0.707, 0, 0.707), has the
    // first row (0, 0, -1).
    return eng::Mat4::from_rows({1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)},
                                {2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)},
                                {2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)}, {});
}

eng::Mat4 transform_matrix(eng::Vec3 scale, Quat rotation, eng::Vec3 position) {
    const eng::Mat4 turn = rotation_matrix(rotation);
    // With row vectors, scaling a row stretches its axis before the turn; scaling columns would
    // stretch after it.
    return eng::Mat4::from_rows(turn.row(0) * scale.x, turn.row(1) * scale.y, turn.row(2) * scale.z, position);
}

eng::Vec3 file_position(eng::Vec3 position, float scale) {
    return eng::Vec3{-position.z, position.y, position.x} * scale;
}

Quat file_rotation(Quat rotation) {
    // The axis turns just as a position does, while w stays, because a change of axes without
    // mirroring keeps the angle.
    return normalize_quat({-rotation.z, rotation.y, rotation.x, rotation.w});
}

template <class Value>
KeySweep<Value>::KeySweep(std::span<const float> times, std::span<const Value> values)
    : times_(times), values_(values), reach_(times.size()) {
    // Times 0, 5, 3, 8 give a reach of 0, 5, 5, 8.
    std::partial_sum(times.begin(), times.end(), reach_.begin(), [](float a, float b) { return std::max(a, b); });
}

template <class Value>
Value KeySweep<Value>::at(float time) {
    if (values_.size() == 1 || time <= times_.front()) return values_.front();
    if (time >= times_.back()) return values_.back();
    // next_ starts at 1 so that a key before it exists, and it never moves back, hence the need
    // for ascending times. With keys at 0, 5, 3, 8, time 4 stays on the second key with fraction
    // 4/5; time 6 goes on to the fourth, with (6 - 3) / (8 - 3) = 0.6.
    while (next_ + 1 < times_.size() && reach_[next_] < time) {
        ++next_;
    }
    const float gap = times_[next_] - times_[next_ - 1];
    // Keys that almost coincide would make the division explode, so the earlier one is taken.
    const float fraction = gap > least_key_gap ? (time - times_[next_ - 1]) / gap : 0.0f;
    return blend(values_[next_ - 1], values_[next_], fraction);
}

// The bodies of the template are only in this file. Another value type needs a line here, an
// extern line in the header and a blend overload.
template class KeySweep<eng::Vec3>;
template class KeySweep<Quat>;

eng::Vec3 sample_positions(std::span<const float> times, std::span<const eng::Vec3> values, float time) {
    return KeySweep<eng::Vec3>(times, values).at(time);
}

Quat sample_rotations(std::span<const float> times, std::span<const Quat> values, float time) {
    return KeySweep<Quat>(times, values).at(time);
}

}  // namespace qv
