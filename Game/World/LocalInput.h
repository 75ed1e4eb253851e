// The player's keys, mouse and pad as the match reads them: the actions held and pressed, the menu and the mouse
// capture, the view turning, and the movement input of the next steps.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Data/Movement/MoveState.h"
#include "Game/Settings/Controls.h"

namespace eng {
class InputState;
struct PadState;
}  // namespace eng

namespace brn {

struct Settings;
struct WorldState;

float wrap_yaw(float degrees);

// How fast the view turns, 1 unscoped: a scope slows it by its magnification, within 0.05..1, times the player's own
// scope speed.
float scope_look_factor(const WorldState& world, const Settings& settings);

// What the frame tells the input besides the keys.
struct InputFrame {
    bool window_focused = true;
    bool overlay_open = false;  // an in-match window has the keys
    bool text_input = false;    // the UI layer takes typed text
};

class LocalInput {
public:
    LocalInput(WorldState& world, Settings& settings, const eng::InputState& keys, const eng::PadState& pad,
               const bool& pad_active)
        : world_(world), settings_(settings), keys_(keys), pad_(pad), pad_active_(pad_active) {}

    bool action_held(Action action) const;
    bool action_pressed(Action action) const;

    // The menu, the capture and the look. Returns whether the match may read the player's input this frame.
    bool update(float dt, double now, const InputFrame& frame);
    // Says a radio line; set by the owner.
    std::function<void(int menu, int line)> radio;
    // Sends a chat macro to everyone in the match; set by the owner.
    std::function<void(const std::string& text)> say_macro;
    // Keeps a toggle made in the match, such as the blood, in the settings file; set by the owner.
    std::function<void()> save_settings;

    // From the keys when `reading`, then with what the test run forces.
    MoveInput move_input(bool reading) const;

private:
    void turn(float dt);
    void chat_keys();
    void radio_keys();
    void macro_keys();
    void pad_radio();

    WorldState& world_;
    Settings& settings_;
    const eng::InputState& keys_;
    const eng::PadState& pad_;
    const bool& pad_active_;
};

}  // namespace brn
