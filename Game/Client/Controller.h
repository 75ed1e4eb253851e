// The game pad as the match and the menus use it: whether it is in play, and its rumble.
#pragma once

#include "Engine/Platform/GamePads.h"

namespace brn {

struct FrameClock;
struct Settings;

class Controller {
public:
    Controller(const Settings& settings, const FrameClock& clock,
               std::unique_ptr<eng::PadDevices> devices = eng::open_pad_devices());

    // Once a frame: reads the pads and drives their motors.
    void update(bool window_focused);

    // At least this strength, 0..1, for at least this long. Nothing without a pad in play, or with vibration off.
    void rumble(float strength, float seconds);

    const eng::PadState& state() const { return pads.state(); }

    eng::GamePads pads;
    bool pad_active = false;  // switched on, connected, and the window has the focus

private:
    float running_strength() const;

    const Settings& settings_;
    const FrameClock& clock_;
    double rumble_until = -1;
    float rumble_strength = 0;
    float rumble_sent_ = 0;
};

}  // namespace brn
