// The view and projection matrices, left-handed and for row vectors.
#include "Game/Render/Camera.h"

#include <cmath>

#include "Engine/Math/Angles.h"

namespace brn {
namespace {

// Turns the camera's position and angles into matrices for row vectors, which is why update
// multiplies view before projection. The stored matrices follow a changed field only after the
// next update.
constexpr float reference_aspect = 16.0f / 9.0f;

}  // namespace

void Camera::update(float aspect) {
    view = look_to(eye, forward(), {0, 1, 0});
    projection = perspective(vertical_tangent(), aspect, near_plane, far_plane);
    view_proj = view * projection;
}

eng::Vec3 Camera::forward() const {
    return eng::direction_from_angles(yaw, pitch);
}

eng::Vec3 Camera::right() const {
    return eng::ground_right(yaw);
}

eng::Vec3 Camera::up() const {
    return cross(forward(), right());
}

float Camera::vertical_tangent() const {
    // At 80 degrees, tan 40 is 0.839, and over 16/9 that gives 0.472 for any aspect; perspective
    // multiplies the real aspect back in for x.
    return std::tan(eng::radians(fov) / 2) / reference_aspect;
}

eng::Mat4 look_to(const eng::Vec3& eye, const eng::Vec3& forward, const eng::Vec3& up) {
    eng::Vec3 right = normalize(cross(up, forward));
    // A forward parallel to up has no cross product, so +z stands in for up.
    if (right == eng::Vec3{}) right = normalize(cross(eng::Vec3{0, 0, 1}, forward));
    eng::Mat4 view = eng::Mat4::from_rows(right, cross(forward, right), forward, {}).transposed();
    view.set_row(3, -view.transform_vector(eye));
    return view;
}

eng::Mat4 perspective(float vertical_tangent, float aspect, float near_plane, float far_plane) {
    // After the division by w, which is z, depth is depth_scale * (z - near_plane) / z.
    const float depth_scale = far_plane / (far_plane - near_plane);
    eng::Mat4 projection = eng::Mat4::scaling({1 / (vertical_tangent * aspect), 1 / vertical_tangent, depth_scale});
    projection.at(2, 3) = 1;
    projection.at(3, 2) = -near_plane * depth_scale;
    projection.at(3, 3) = 0;
    return projection;
}

}  // namespace brn
