// Where the world is seen from.
#pragma once

#include "Engine/Math/Mat4.h"

namespace brn {

struct Camera {
    eng::Vec3 eye;
    float yaw = 0;    // degrees; 0 looks along +z
    float pitch = 0;  // degrees; positive looks up
    float fov = 80;   // degrees across a 16:9 picture; other shapes keep that picture's vertical angle
    float near_plane = 5;
    float far_plane = 60000;

    eng::Mat4 view;
    eng::Mat4 projection;
    eng::Mat4 view_proj;

    // Rebuilds the three matrices for a picture of this width / height.
    void update(float aspect);

    eng::Vec3 forward() const;
    eng::Vec3 right() const;
    eng::Vec3 up() const;
    // The tangent of half the vertical angle.
    float vertical_tangent() const;
};

// The view matrix of an eye that looks along a unit direction.
eng::Mat4 look_to(const eng::Vec3& eye, const eng::Vec3& forward, const eng::Vec3& up);

// Depth runs from 0 at the near plane to 1 at the far one.
eng::Mat4 perspective(float vertical_tangent, float aspect, float near_plane, float far_plane);

}  // namespace brn
