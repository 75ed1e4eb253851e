// Where the cannons stand, how far they turn, and what their balls do.
#include "Common/Rules/Cannons.h"

#include <algorithm>
#include <cmath>

namespace brn {
namespace {

using eng::Vec3;

// Holds the cannons of each map, limits an aim to what a cannon can reach, and works out a
// projectile's flight and damage. Y points up. clamp_cannon_aim splits the aim into a pitch and a
// level direction, limits each and joins them again.
constexpr Vec3 east{1, 0, 0};
constexpr Vec3 west{-1, 0, 0};
constexpr Vec3 up{0, 1, 0};

// Two on the ship's deck, and two on either shore.
constexpr Cannon pirate_ship_cannons[] = {
    {{-1400, 1032, -2050}, west}, {{1400, 1032, -2050}, east}, {{-5500, 2.5f, -225}, east},
    {{-5500, 2.5f, -3500}, east}, {{5500, 2.5f, -225}, west},  {{5500, 2.5f, -3500}, west},
};

constexpr float lowest_pitch = -0.43633232f;  // radians
constexpr float highest_pitch = 1.3962634f;
constexpr float too_short_squared = 1e-6f;

constexpr float projectile_gravity = 400;

constexpr float burst_core_radius = 37.5f;
constexpr float burst_core_damage = 75;
constexpr float burst_edge_damage = 20;

Vec3 direction_or(Vec3 vector, Vec3 fallback) {
    // Normalizing a vector of almost no length would divide by about zero.
    return eng::length_squared(vector) > too_short_squared ? eng::normalize(vector) : fallback;
}

}  // namespace

std::span<const Cannon> map_cannons(std::string_view map) {
    if (map == "pirateship") return pirate_ship_cannons;
    return {};
}

Vec3 clamp_cannon_aim(const Cannon& cannon, Vec3 aim) {
    aim = direction_or(aim, cannon.facing);
    // Rounding can leave aim.y just past 1, where asin gives NaN, hence the inner clamp.
    const float pitch = std::clamp(std::asin(std::clamp(aim.y, -1.0f, 1.0f)), lowest_pitch, highest_pitch);

    Vec3 level = direction_or(eng::flat(aim), cannon.facing);
    const float ahead = eng::dot(level, cannon.facing);
    // Taking out the backward part leaves a quarter turn to the same side: facing east, level
    // (-0.6, 0, 0.8) becomes (0, 0, 1). Straight backwards has no side, so the cross product picks
    // one.
    if (ahead < 0) level = direction_or(level - cannon.facing * ahead, eng::cross(up, cannon.facing));

    return eng::normalize(level * std::cos(pitch) + up * std::sin(pitch));
}

Vec3 throw_arc_point(Vec3 origin, Vec3 velocity, float seconds) {
    return origin + velocity * seconds - up * (projectile_gravity / 2 * seconds * seconds);
}

int burst_damage(float distance) {
    if (distance > burst_radius) return 0;
    const float outwards = std::max(0.0f, distance - burst_core_radius) / (burst_radius - burst_core_radius);
    // Halfway between core and edge, at 168.75, this is 75 - 0.5 * 55 = 47.5, rounded to 48.
    return static_cast<int>(std::lround(burst_core_damage - outwards * (burst_core_damage - burst_edge_damage)));
}

}  // namespace brn
