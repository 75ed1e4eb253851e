// Gives the game one pad to read, whatever is plugged in: the Xbox-style or Sony pad that was touched last.
// Main thread only.
#pragma once

#include <memory>
#include <optional>

#include "Engine/Platform/PadState.h"

namespace eng {

// The system's pads, in two families: XInput and raw HID on Windows, SDL's controllers on Linux.
class PadDevices {
public:
    struct Readings {
        std::optional<PadInput> xbox;
        std::optional<PadInput> sony;  // of several, the one that changed last
    };

    virtual ~PadDevices() = default;
    virtual Readings read() = 0;
    // Strengths in 0..1. False when no Xbox-style pad is held to take it.
    virtual bool rumble_xbox(float low, float high) = 0;
    virtual void rumble_sony(float low, float high) = 0;
};

std::unique_ptr<PadDevices> open_pad_devices();

class GamePads {
public:
    explicit GamePads(std::unique_ptr<PadDevices> devices = open_pad_devices());

    // Once a frame.
    void poll();
    const PadState& state() const { return state_; }

    // The lowest button that went down at the last poll, or 0.
    uint32_t first_new_button() const;

    // `low` drives the strong left motor and `high` the weak right one, each 0..1, until the next call.
    void rumble(float low, float high);

    // Replaces the hardware with a copy of this reading; null goes back to the hardware. Returns test_controller_on().
    bool set_test_state(const PadInput* reading);
    bool test_controller_on() const { return test_reading_.has_value(); }

private:
    void poll_test_controller();
    void poll_devices();
    void show(const PadInput& reading, const char* name, bool touched);

    std::unique_ptr<PadDevices> devices_;
    PadState state_;
    std::optional<PadInput> test_reading_;
    float last_low_ = 0;
    float last_high_ = 0;
};

}  // namespace eng
