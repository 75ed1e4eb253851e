// The own soldier's camera: at his eye as it is drawn, moved by his gun's kick and by a blast's shake, narrowed by a
// scope, sinking after his death, and standing behind him in the third-person view.
#pragma once

namespace eng {
class CollisionWorld;
}

namespace brn {

struct MoveState;
struct Settings;
struct WorldState;

class OwnCamera {
public:
    OwnCamera(WorldState& world, const Settings& settings, const eng::CollisionWorld* const& collision)
        : world_(world), settings_(settings), collision_(collision) {}

    // `drawn` is his movement state as it is drawn, `eye_lift` how far a step up still lifts his eye.
    void place(double now, const MoveState& drawn, float eye_lift, float aspect);

private:
    WorldState& world_;
    const Settings& settings_;
    const eng::CollisionWorld* const& collision_;  // null until the world is ready
};

}  // namespace brn
