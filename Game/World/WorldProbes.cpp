#include "Game/World/WorldProbes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Common/Rules/Weapons.h"
#include "Data/Collision/CollisionWorld.h"
#include "Data/Movement/Stance.h"
#include "Game/World/LocalInput.h"
#include "Game/World/OwnMovement.h"
#include "Game/World/WorldState.h"

namespace brn {
namespace {

constexpr float pi = 3.14159265f;
constexpr int view_directions = 24;            // looked at round the soldier
constexpr float view_step_degrees = 15;        // between two of them
constexpr float view_reach_cm = 4000;          // beyond this every direction counts as open
constexpr float chest_height_cm = 110;         // aimed at, above a soldier's feet
constexpr float wall_test_height_cm = 120;     // a wall between two soldiers is looked for at this height
constexpr float wall_margin = 0.1f;            // of the way to the wall, kept free in front of it
constexpr float nearest_stop = 0.25f;          // of the way to the chosen spot, at the least
constexpr double drawn_muzzle_seconds = 0.25;  // since his gun's flame point was last placed

float radians(float degrees) {
    return degrees * pi / 180;
}

float degrees(float radians) {
    return radians * 180 / pi;
}

eng::Vec3 level_direction(float yaw_degrees) {
    const float yaw = radians(yaw_degrees);
    return {std::sin(yaw), 0, std::cos(yaw)};
}

}  // namespace

void WorldProbes::face_open_view() {
    if (!collision_) return;
    const eng::Vec3 eye = eye_position(world_.move, world_.own.state);
    float best_yaw = 0;
    float best = -1;
    for (int step = 0; step < view_directions; ++step) {
        const float yaw = static_cast<float>(step) * view_step_degrees;
        const eng::Vec3 end = eye + level_direction(yaw) * view_reach_cm;
        const float free = collision_->raycast(eye, end).fraction * view_reach_cm;
        if (free > best) {
            best = free;
            best_yaw = yaw;
        }
    }
    world_.own.yaw = wrap_yaw(best_yaw);
    world_.own.pitch = 0;
}

bool WorldProbes::face_nearest_soldier() {
    const eng::Vec3 eye = eye_position(world_.move, world_.own.state);
    float best = 0;
    world_.observed = 0;
    for (const auto& [id, soldier] : world_.soldiers) {
        if (world_.is_own(id) || !soldier.alive) continue;
        const float distance = eng::length(soldier.position - eye);
        if (world_.observed == 0 || distance < best) {
            best = distance;
            world_.observed = id;
        }
    }
    const WorldSoldier* target = world_.find(world_.observed);
    if (!target) return false;
    const eng::Vec3 to = target->position + eng::Vec3{0, chest_height_cm, 0} - eye;
    world_.own.yaw = wrap_yaw(degrees(std::atan2(to.x, to.z)));
    world_.own.pitch = degrees(std::atan2(to.y, std::hypot(to.x, to.z)));
    return true;
}

bool WorldProbes::step_near_soldier(float distance, float yaw_offset) {
    if (!face_nearest_soldier() || !world_.own.alive || !collision_) return false;
    const WorldSoldier& target = *world_.find(world_.observed);
    eng::Vec3 spot = target.position + level_direction(target.yaw + yaw_offset) * distance;
    const eng::Vec3 rise{0, wall_test_height_cm, 0};
    const eng::CollisionHit wall = collision_->raycast(target.position + rise, spot + rise);
    if (wall.blocked()) {
        spot = target.position + (spot - target.position) * std::max(wall.fraction - wall_margin, nearest_stop);
    }
    mover_.teleport(spot, world_.own.yaw, world_.own.pitch);
    return face_nearest_soldier();
}

uint32_t WorldProbes::nearest_soldier_id() const {
    uint32_t nearest = 0;
    float best = 0;
    for (const auto& [id, soldier] : world_.soldiers) {
        if (world_.is_own(id) || !soldier.alive || soldier.hidden) continue;
        const float distance = eng::length(soldier.position - world_.own.state.position);
        if (nearest == 0 || distance < best) {
            best = distance;
            nearest = id;
        }
    }
    return nearest;
}

std::string WorldProbes::describe_observed(double now) const {
    const WorldSoldier* soldier = world_.find(world_.observed);
    if (!soldier) return "nobody";
    const WeaponDef* weapon = weapon_def(soldier->weapon);
    const bool drawn = now - soldier->muzzle_time < drawn_muzzle_seconds;
    char text[256];
    std::snprintf(text, sizeof text,
                  "%s plays %s + %s at %d cm/s, legs %d degrees off his aim, %s in hand%s, %zu snapshots buffered, "
                  "%.0f cm away",
                  soldier->name.c_str(), soldier->clip.c_str(), soldier->clip2.c_str(),
                  static_cast<int>(std::hypot(soldier->velocity.x, soldier->velocity.z)),
                  static_cast<int>(soldier->leg_turn), weapon ? weapon->display_name.c_str() : "nothing",
                  drawn ? " (drawn)" : " (NOT drawn)", soldier->history.size(),
                  eng::length(soldier->position - world_.own.state.position));
    return text;
}

}  // namespace brn
