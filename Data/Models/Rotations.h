// Quaternions, the turn from file axes into model axes, and the sampling of a motion file's key lists.
#pragma once

#include <span>
#include <vector>

#include "Engine/Math/Mat4.h"
#include "Engine/Math/Vec3.h"

namespace qv {

struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;
};

// Model units (centimetres) per file unit, for everything but the first-person gun.
constexpr float model_scale = 0.5f;

// The identity when `q` has no length to speak of.
Quat normalize_quat(Quat q);

// Interpolates along the shorter arc; the result has unit length.
Quat slerp(Quat a, Quat b, float fraction);

// The rotation as a matrix for row vectors. `q` is not normalised first.
eng::Mat4 rotation_matrix(Quat q);

// Scales, then rotates, then translates.
eng::Mat4 transform_matrix(eng::Vec3 scale, Quat rotation, eng::Vec3 position);

// Files and models differ by a quarter turn about the vertical axis: (x, y, z) becomes (-z, y, x).
eng::Vec3 file_position(eng::Vec3 position, float scale);
Quat file_rotation(Quat rotation);

// The value at `time`, held at the first and the last key. `values` is not empty and as long as `times`.
eng::Vec3 sample_positions(std::span<const float> times, std::span<const eng::Vec3> values, float time);
Quat sample_rotations(std::span<const float> times, std::span<const Quat> values, float time);

// The same answers for a run of ascending times, in one pass over the keys. Key times as stored need not ascend:
// the key after a moment is the first whose time reaches it, which is the first at which the running maximum of the
// times reaches it, and that maximum never falls.
template <class Value>
class KeySweep {
public:
    KeySweep(std::span<const float> times, std::span<const Value> values);

    // `time` is not below that of the call before.
    Value at(float time);

private:
    std::span<const float> times_;
    std::span<const Value> values_;
    std::vector<float> reach_;
    std::size_t next_ = 1;
};

extern template class KeySweep<eng::Vec3>;
extern template class KeySweep<Quat>;

}  // namespace qv
