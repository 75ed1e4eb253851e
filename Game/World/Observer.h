// The camera of a watcher: in a replay it follows a soldier through his eyes or from behind, or flies freely; in a
// live match it follows another soldier while the own one is down in a mode that brings nobody back.
#pragma once

#include <cstdint>
#include <vector>

namespace eng {
class CollisionWorld;
class InputState;
}  // namespace eng

namespace brn {

struct WorldState;

// What the player did this frame to the view while he is down: steps through the soldiers (+1 or -1, in order) and
// switches between the soldier's eyes and the view from behind him. Empty while an overlay, the menu or the chat has
// the keys.
struct DownViewInput {
    std::vector<int> steps;
    int toggles = 0;
};

class Observer {
public:
    Observer(WorldState& world, const eng::CollisionWorld* const& collision) : world_(world), collision_(collision) {}

    void cycle_observed(int step);
    // False when he is not in the table.
    bool follow_camera(uint32_t soldier, bool behind, float aspect);
    // `pointer_busy`: the menus have the mouse. `keyboard_busy`: they have the keys.
    void update_observer(float dt, const eng::InputState& keys, float sensitivity, float aspect, bool pointer_busy,
                         bool keyboard_busy);
    // While the own soldier is down in a mode that brings nobody back, from 2.5 s after his death: follows a living
    // soldier, of his own side in a team mode. True while it placed the camera on somebody.
    bool update_down_view(double now, float aspect, const DownViewInput& input);
    // Steps to the next (+1) or previous (-1) living soldier with a body; none when there is nobody.
    void cycle_spectated(int step);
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
