// The camera of a watcher: in a replay it follows a soldier through his eyes or from behind, or flies freely; in a
// live match it follows another soldier while the own one is down in a mode that brings nobody back.
#pragma once

#include <cstdint>

namespace eng {
class CollisionWorld;
class InputState;
}  // namespace eng

namespace brn {

struct WorldState;

class Observer {
public:
    Observer(WorldState& world, const eng::CollisionWorld* const& collision) : world_(world), collision_(collision) {}

    void cycle_observed(int step);
    // False when he is not in the table.
    bool follow_camera(uint32_t soldier, bool behind, float aspect);
    // `pointer_busy`: the menus have the mouse. `keyboard_busy`: they have the keys.
    void update_observer(float dt, const eng::InputState& keys, float sensitivity, float aspect, bool pointer_busy,
                         bool keyboard_busy);
    // True while it placed the camera on somebody else.
    bool update_down_view(double now, float aspect, bool next_pressed);
    // Through whose eyes the camera looks; 0 for none.
    uint32_t observed_soldier() const;

    bool capture_mouse = false;  // the free camera is being turned

private:
    void fly(float dt, const eng::InputState& keys, float sensitivity, float aspect, bool pointer_busy,
             bool keyboard_busy);

    WorldState& world_;
    const eng::CollisionWorld* const& collision_;
};

// Empties what a jump backwards in a recording would show twice; the sprays and the soldiers stay.
void reset_for_seek(WorldState& world);
// While seeking, the skipped stretch's chat, hits, shots, throws and radio calls are not shown.
bool skipped_while_seeking(uint8_t message_kind);

}  // namespace brn
