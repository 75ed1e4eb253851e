// The own soldier's body: his spawn, his fixed movement steps (the same steps as the server's), and the drawn state
// between two steps. The camera is placed from what this leaves in the world.
#pragma once

#include <cstdint>

#include "Common/Rules/Modes.h"
#include "Common/Rules/Sides.h"
#include "Data/Movement/MoveState.h"
#include "Engine/Math/Vec3.h"

namespace eng {
class CollisionWorld;
}

namespace qv {
struct Map;
}

namespace brn {

namespace proto {
struct SpawnRecord;
}

struct WorldState;

constexpr float own_step_seconds = 1.0f / 64;
constexpr int most_steps_a_frame = 8;

// Where a soldier of that side enters the map; the map's centre when it has no spawn point, the origin without one.
struct SpawnPlace {
    eng::Vec3 position;
    float yaw = 0;
};
SpawnPlace choose_spawn(const qv::Map* map, GameMode mode, Side side, unsigned index);

// How fast the own soldier runs and how high he jumps, as factors of the match's tuning: his force, the weapon in his
// hand and the parts he wears, or his undead kind; and what the mode's boosts add.
struct OwnPace {
    float speed = 1;
    float jump = 1;
};
OwnPace own_pace(const WorldState& world);

class OwnMovement {
public:
    // Both may be null until the match is loaded.
    OwnMovement(WorldState& world, const qv::Map* const& map, const eng::CollisionWorld* const& collision)
        : world_(world), map_(map), collision_(collision) {}

    // Puts the own soldier where the server spawned him, with full rounds. The caller then selects his weapon.
    void spawn(const proto::SpawnRecord& spawn, double now);

    // What one frame of fixed steps did.
    struct Steps {
        int taken = 0;
        bool landed = false;
    };
    // Steps the soldier by the frame's time with this input. `speed_factor` and `jump_factor` come from his force,
    // weapon, parts and mode.
    Steps step(float dt, const MoveInput& input, float speed_factor, float jump_factor);

    // Between the last two steps, where he is drawn.
    MoveState drawn_state() const;
    float drawn_eye_lift() const;

    // The test run's: on the ground under the point, still.
    void teleport(const eng::Vec3& point, float yaw, float pitch);

private:
    WorldState& world_;
    const qv::Map* const& map_;
    const eng::CollisionWorld* const& collision_;
};

}  // namespace brn
