/*
 * Moves thrown grenades, ages out short-lived effects in WorldState, and works out what a burst
 * does. Live grenades and foreseen throws go through the same step function, so both obey the same
 * gravity and bounces. fly_grenades returns the grenades whose fuses ran out; such a grenade can
 * then go to flash_own_soldier, which may extend the own blindness, and to burst_report, which
 * fills a shot message with claims. A null collision world is accepted throughout and means that
 * nothing blocks flight or sight.
 */
#include "Game/World/ThrownObjects.h"

#include <algorithm>

#include "Common/Rules/Weapons.h"
#include "Data/Collision/CollisionWorld.h"
#include "Engine/Math/Angles.h"
#include "Game/World/WorldHooks.h"
#include "Game/World/WorldState.h"

namespace brn {

namespace {

constexpr float flash_facing_dot = 0.2f;
constexpr float flash_seconds = 3;
constexpr float flight_step_seconds = 1.0f / 64;
constexpr float burst_eye_rise = 10;
constexpr float burst_body_rise = 90;
constexpr float bounce_clearance_cm = 2;  // off the wall that a grenade bounced from

bool line_clear(const eng::CollisionWorld* collision, const eng::Vec3& from, const eng::Vec3& to) {
    return !collision || !collision->raycast(from, to).blocked();
}

// Without hooks it flies in silence, as a foreseen throw does.
void fly_one_step(Grenade& grenade, const eng::CollisionWorld* collision, WorldHooks* hooks, float dt, double now) {
    grenade.fuse -= dt;
    // The move uses the velocity from before this step's gravity, so the arc depends slightly on
    // the step length; flight and forecast must keep to the same one.
    eng::Vec3 next = grenade.position + grenade.velocity * dt;
    grenade.velocity.y -= gravity * dt;
    if (collision) {
        const eng::CollisionHit hit = collision->raycast(grenade.position, next);
        if (hit.blocked()) {
            const float speed = eng::length(grenade.velocity);
            // The speed limit also keeps the division below away from zero. A quiet touch does not
            // restart the gap.
            if (speed > bounce_sound_speed && now - grenade.last_bounce > bounce_sound_gap) {
                if (hooks) hooks->grenade_bounce_sound(hit.point, grenade.velocity / speed);
                grenade.last_bounce = now;
            }
            next = hit.point + hit.normal * bounce_clearance_cm;
            const eng::Vec3& n = hit.normal;
            // Mirrors the velocity about the surface, then damps it. On a floor with normal (0, 1,
            // 0), (300, -500, 0) becomes (300, 500, 0) and then (120, 200, 0). The rest of this
            // step's travel is dropped.
            grenade.velocity = (grenade.velocity - n * (2 * eng::dot(grenade.velocity, n))) * bounce_keep;
        }
    }
    grenade.position = next;
}

}  // namespace

void expire_tracers_and_smoke(WorldState& world, double now) {
    std::erase_if(world.effects.tracers, [now](const Tracer& tracer) {
        const double age = now - tracer.time;
        // The tail must arrive too: a path of 3740 cm lasts (3740 + 260) / 16000 = 0.25 s.
        return age * tracer_speed > eng::length(tracer.to - tracer.from) + tracer_length || age > tracer_life;
    });
    std::erase_if(world.effects.smokes, [now](const SmokeCloud& cloud) { return cloud.end < now; });
    std::erase_if(world.effects.cannon_balls,
                  [now](const CannonBall& ball) { return now - ball.launch_time > cannon_ball_life_s; });
}

std::vector<Grenade> fly_grenades(WorldState& world, const eng::CollisionWorld* collision, WorldHooks& hooks, float dt,
                                  double now) {
    std::vector<Grenade>& grenades = world.effects.grenades;
    for (Grenade& grenade : grenades) {
        // In short steps, so that a grenade flies, bounces and comes to rest alike at any frame rate.
        for (float left = dt; left > 0; left -= flight_step_seconds) {
            // The last step is the remainder: a frame of 0.02 s takes one step of 1/64 s and one
            // of about 0.0044 s.
            const float step = std::min(left, flight_step_seconds);
            fly_one_step(grenade, collision, &hooks, step, now);
        }
    }
    std::vector<Grenade> burst;
    // Fuses are checked only after the whole frame is flown; one at exactly zero has burst.
    std::erase_if(grenades, [&](const Grenade& grenade) {
        if (grenade.fuse > 0) return false;
        burst.push_back(grenade);
        return true;
    });
    return burst;
}

eng::Vec3 burst_point(Grenade grenade, const eng::CollisionWorld* collision, float after_fuse) {
    // Works on the by-value copy. A fuse already below zero counts as zero, leaving only
    // after_fuse to fly.
    for (float left = std::max(grenade.fuse, 0.0f) + after_fuse; left > 0; left -= flight_step_seconds) {
        fly_one_step(grenade, collision, nullptr, std::min(left, flight_step_seconds), 0);
    }
    return grenade.position;
}

float flash_blind_seconds(const eng::Vec3& eye, float yaw, float pitch, const eng::Vec3& burst, float radius,
                          const eng::CollisionWorld* collision) {
    const eng::Vec3 towards = burst - eye;
    const float distance = eng::length(towards);
    if (distance >= radius) return 0;
    const eng::Vec3 direction = distance > 0 ? towards / distance : eng::Vec3{};
    // A dot of 0.2 is about 78 degrees off the line of sight. A burst exactly at the eye has a
    // zero direction, which counts as not faced.
    if (eng::dot(direction, eng::direction_from_angles(yaw, pitch)) <= flash_facing_dot) return 0;
    if (!line_clear(collision, eye, burst + eng::Vec3{0, burst_eye_rise, 0})) return 0;
    // Falls off linearly: at 250 of a radius of 1000, 0.75 * 3 = 2.25 seconds.
    return (1 - distance / radius) * flash_seconds;
}

void flash_own_soldier(WorldState& world, const eng::CollisionWorld* collision, const Grenade& grenade, double now) {
    const WeaponDef* weapon = weapon_def(grenade.weapon);
    if (!weapon || weapon->grenade != GrenadeKind::flash || !world.own.own_alive) return;
    const Camera& camera = world.camera;
    const float seconds =
        flash_blind_seconds(camera.eye, camera.yaw, camera.pitch, grenade.position, weapon->blast_radius, collision);
    if (seconds <= 0) return;
    // Taking the later end keeps a weaker second flash from cutting a longer one short.
    world.effects.flashed_until = std::max(world.effects.flashed_until, now + seconds);
}

proto::Shoot burst_report(const WorldState& world, const eng::CollisionWorld* collision, const Grenade& grenade) {
    proto::Shoot shoot;
    shoot.step = world.own.step_count;
    shoot.weapon = grenade.weapon;
    shoot.origin = grenade.position;
    shoot.direction = {0, 1, 0};
    shoot.end = grenade.position;
    const WeaponDef* weapon = weapon_def(grenade.weapon);
    if (!weapon || weapon->damage <= 0) return shoot;
    const eng::Vec3 centre = grenade.position + eng::Vec3{0, burst_eye_rise, 0};
    auto consider = [&](uint32_t id, const eng::Vec3& position) {
        // Once the claims are full, whoever is visited later is left out.
        if (shoot.claims.size() >= proto::max_hit_claims) return;
        if (eng::length(position - grenade.position) > weapon->blast_radius) return;
        // Reach is measured from the grenade itself, but sight runs between raised points, so that
        // the ground under either end does not block it.
        if (!line_clear(collision, centre, position + eng::Vec3{0, burst_body_rise, 0})) return;
        proto::HitClaim claim;
        claim.soldier = id;
        claim.zone = HitZone::chest;
        claim.point = position;
        shoot.claims.push_back(claim);
    };
    // The own soldier is placed by own_state, not by his entry in the map. The flag lets him be
    // added after the loop when he has no entry, without being claimed twice.
    bool own_listed = false;
    for (const auto& [id, soldier] : world.soldiers) {
        if (world.is_own(id)) {
            own_listed = true;
            consider(id, world.own.own_state.position);
        } else if (soldier.alive) {
            consider(id, soldier.position);
        }
    }
    if (!own_listed && world.own_id != 0) consider(world.own_id, world.own.own_state.position);
    return shoot;
}

}  // namespace brn
