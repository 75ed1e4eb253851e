// What lives in the world itself from frame to frame: tracers in flight, smoke clouds, and grenades that fly, bounce
// and burst. Every client bursts every grenade when its fuse ends; only the thrower tells the server what it hurt.
#pragma once

#include <vector>

#include "Common/Protocol/MatchActions.h"
#include "Game/World/EffectRecords.h"

namespace eng {
class CollisionWorld;
}

namespace brn {

struct WorldState;
class WorldHooks;

constexpr float tracer_speed = 16000;  // cm/s
constexpr float tracer_length = 260;   // cm, as drawn
constexpr double tracer_life = 1.5;    // seconds at most
constexpr float gravity = 980;         // cm/s²
constexpr float bounce_keep = 0.4f;    // of the speed
constexpr float bounce_sound_speed = 150;
constexpr double bounce_sound_gap = 0.12;

// Drops the tracers that have flown past their end, the smoke that has cleared and the cannon balls long fired.
void expire_tracers_and_smoke(WorldState& world, double now);

// Moves every grenade one frame and returns those whose fuse ran out, taking them out of the world.
std::vector<Grenade> fly_grenades(WorldState& world, const eng::CollisionWorld* collision, WorldHooks& hooks, float dt,
                                  double now);

// Where a grenade would be `after_fuse` seconds after its fuse runs out, flown as `fly_grenades` flies it (a frame
// that ends after the fuse bursts it where it has got to by then), in silence and changing nothing.
eng::Vec3 burst_point(Grenade grenade, const eng::CollisionWorld* collision, float after_fuse = 0);

// How long a flash burst at `burst` blinds an eye looking along yaw and pitch: 0 beyond its reach, when it is not
// faced or when something stands between.
float flash_blind_seconds(const eng::Vec3& eye, float yaw, float pitch, const eng::Vec3& burst, float radius,
                          const eng::CollisionWorld* collision);

// A flash grenade's burst blinds the own soldier when he faces it within its reach and nothing stands between.
void flash_own_soldier(WorldState& world, const eng::CollisionWorld* collision, const Grenade& grenade, double now);

// The claims of the own grenade's burst: whoever stands within its reach and is seen from it, the own soldier too.
proto::Shoot burst_report(const WorldState& world, const eng::CollisionWorld* collision, const Grenade& grenade);

}  // namespace brn
