/*
 * Builds the own soldier's camera anew on each call of place: angles first, then the field of
 * view, then the eye, and camera.update last, once all of them are set. Kick and shake go into the
 * camera alone, so the aim in own.yaw and own.pitch is left as it is.
 */
#include "Game/World/OwnCamera.h"

#include <algorithm>
#include <cmath>

#include "Common/Rules/Weapons.h"
#include "Data/Movement/Stance.h"
#include "Engine/Math/Angles.h"
#include "Game/Render/Camera.h"
#include "Game/Settings/Settings.h"
#include "Game/World/ThirdPersonCamera.h"
#include "Game/World/WorldState.h"

namespace brn {
namespace {

constexpr float third_person_distance = 180;
constexpr float test_camera_distance = 230;
constexpr float third_person_rise = 30;
constexpr double death_sink_seconds = 6;
constexpr float death_eye_floor = 30;

}  // namespace

void OwnCamera::place(double time, const MoveState& drawn, float eye_lift, float aspect) {
    const OwnSoldier& own = world_.own;
    Camera& camera = world_.camera;
    camera.yaw = own.yaw + own.kick_yaw;
    camera.pitch = own.pitch + own.kick_pitch;
    const float shake = world_.effects.shake;
    if (shake > 0) {
        // Two unequal frequencies keep yaw and pitch from swinging in step.
        camera.yaw += static_cast<float>(std::sin(time * 61)) * shake * 1.6f;
        camera.pitch += static_cast<float>(std::sin(time * 47 + 1.3)) * shake * 1.2f;
    }
    camera.fov = settings_.fov;
    if (const WeaponDef* weapon = slot_weapon(own, own.slot); weapon && own.scoped) {
        float zoom = weapon->zoom > 0 ? weapon->zoom : 1;
        if (own.scope_level == 1) zoom = weapon->first_zoom_step();
        const float half = eng::radians(camera.fov / 2);
        // Zoom divides the tangent of the half angle, not the angle: 90 degrees at zoom 2 gives 2
        // * atan(0.5), about 53. A zoom below 1 counts as 1, so a scope never widens the view.
        camera.fov = 2 * eng::degrees(std::atan(std::tan(half) / std::max(zoom, 1.0f)));
    }
    eng::Vec3 eye = eye_position(world_.move, drawn) + eng::Vec3{0, eye_lift, 0};
    if (!own.own_alive) {
        const double since = time - own.death_time;
        if (since < death_sink_seconds) {
            // The sink is complete after two thirds of a second; 0.2 s after death it stands at
            // 0.3.
            const float sink = static_cast<float>(std::min(since * 1.5, 1.0));
            eye.y -= sink * (world_.move.stand_eye - death_eye_floor);
        }
    }
    camera.eye = eye;
    if (world_.third_person && own.own_alive && !own.scoped) {
        float distance = third_person_distance;
        if (world_.test.test_camera_yaw != 0) {
            camera.yaw = world_.test.test_camera_yaw + own.yaw;
            camera.pitch = world_.test.test_camera_pitch;
            distance = test_camera_distance;
        }
        // Backs away along the camera's angles, so the test camera's override has to come before
        // it.
        eng::Vec3 point = eye - camera.forward() * distance + eng::Vec3{0, third_person_rise, 0};
        if (collision_) point = third_person_camera_point(*collision_, eye, point);
        camera.eye = point;
    }
    camera.update(aspect);
}

}  // namespace brn
