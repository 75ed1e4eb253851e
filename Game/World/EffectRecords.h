// The short-lived things of a match that only this client shows: tracers, grenades in the air, cannon balls, spent
// cases, marks on surfaces, puffs, blasts, smoke clouds and sprays. Nothing here goes to the server.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "Common/Rules/Loadout.h"
#include "Engine/Math/Vec3.h"

namespace brn {

struct TextureEntry;

using Rgba = std::array<uint8_t, 4>;

// A shot of another soldier, or of the own one, drawn as a streak.
struct Tracer {
    eng::Vec3 from;
    eng::Vec3 to;
    double time = 0;
    uint32_t muzzle_pending = 0;  // frames until the shooter's muzzle flash has been drawn at his gun
    uint32_t soldier = 0;
};

// Flown, bounced and burst by the world itself, the own ones and everybody else's.
struct Grenade {
    eng::Vec3 position;
    eng::Vec3 velocity;
    float fuse = 2;  // seconds left
    uint16_t weapon = no_weapon;
    uint8_t own = 0;  // 1 when the own soldier threw it, so that its burst is told to the server
    double last_bounce = -10;
    float spin = 0;  // radians
};

// A cannon ball is shown this long after it was fired, and then forgotten.
constexpr double cannon_ball_life_s = 10;

struct CannonBall {
    eng::Vec3 position;  // where it left the cannon
    eng::Vec3 velocity;
    double launch_time = 0;
};

struct SpentCase {
    eng::Vec3 position;
    eng::Vec3 velocity;
    float tumble = 0;
    float yaw = 0;
    float tumble_spin = 0;  // radians a second
    float yaw_spin = 0;
    double thrown_at = 0;
    bool shotgun = false;  // a shell rather than a rifle case
    bool resting = false;
};

struct SurfaceMark {
    eng::Vec3 point;
    eng::Vec3 normal;
    const TextureEntry* texture = nullptr;  // null: the picture is missing and the effect hidden
    float size = 0;                         // cm
    float rotation = 0;
    Rgba colour{255, 255, 255, 255};
};

// A small picture that faces the camera, drifts and fades.
struct Puff {
    eng::Vec3 position;
    eng::Vec3 velocity;
    const TextureEntry* texture = nullptr;  // null: the picture is missing and the effect hidden
    double birth = 0;                       // may lie a little ahead: the puff waits
    float life = 1;
    float start_size = 0;
    float end_size = 0;
    float rotation = 0;
    float spin = 0;
    Rgba colour{255, 255, 255, 255};
    bool alpha_blended = true;
};

struct Blast {
    eng::Vec3 position;
    double time = 0;
    bool full = true;  // false for a flash grenade's short flash
};

struct SmokeCloud {
    eng::Vec3 position;
    double end = 0;  // when it is gone
    double start = 0;
};

struct SprayMark {
    eng::Vec3 point;
    eng::Vec3 normal;
    uint16_t spray = 0;
    uint32_t soldier = 0;
    double time = 0;
};

}  // namespace brn
