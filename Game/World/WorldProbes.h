// What the built-in test run asks of a match: turn to the most open view or to the nearest soldier, step up to him,
// and describe how he is drawn. Nothing here runs in an ordinary match.
#pragma once

#include <cstdint>
#include <string>

namespace eng {
class CollisionWorld;
}

namespace brn {

class OwnMovement;
struct WorldState;

class WorldProbes {
public:
    WorldProbes(WorldState& world, OwnMovement& mover, const eng::CollisionWorld* const& collision)
        : world_(world), mover_(mover), collision_(collision) {}

    // Turns level, towards the direction with the most free floor.
    void face_open_view();
    // Makes the nearest living soldier the observed one and aims at his chest; false when there is nobody.
    bool face_nearest_soldier();
    // Moves the own soldier to `distance` from the nearest one, at `yaw_offset` degrees round from where he faces.
    bool step_near_soldier(float distance, float yaw_offset);
    uint32_t nearest_soldier_id() const;
    std::string describe_observed(double now) const;

private:
    WorldState& world_;
    OwnMovement& mover_;
    const eng::CollisionWorld* const& collision_;
};

}  // namespace brn
