// Chooses which pad the game reads.
#include "Engine/Platform/GamePads.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Log.h"
#include "Engine/Platform/PadReadings.h"

namespace eng {
namespace {

// Merges the Xbox-style pad, the Sony pad and an optional test reading into the one state that the
// game sees. Each poll() saves the old buttons, takes a reading from the test controller or from
// choose(), and has show() copy it into the state. Presses are found by comparing the two button
// sets, so poll() must run once a frame, before the state is asked.
constexpr float test_controller_touched_beyond = 0.2f;
constexpr float least_sony_rumble_change = 0.01f;  // each report can hold up the frame
constexpr PadInput no_pad{.kind = PadKind::none};

// The pad in use; while both are idle, the one that was in use before.
PadInput choose(const PadDevices::Readings& readings, PadKind last_kind) {
    // A touched Sony pad wins even when the Xbox pad is touched too. With both idle, the Xbox pad
    // stays only if it was the last in use; at the start, when there was none, the Sony pad is
    // taken.
    const auto& [xbox, sony] = readings;
    if (sony && is_touched(*sony)) return *sony;
    if (xbox && (is_touched(*xbox) || last_kind == PadKind::xbox)) return *xbox;
    return sony.value_or(xbox.value_or(no_pad));
}

}  // namespace

GamePads::GamePads(std::unique_ptr<PadDevices> devices) : devices_(std::move(devices)) {}

void GamePads::poll() {
    state_.previous_buttons = state_.buttons;
    if (test_reading_) {
        poll_test_controller();
    } else {
        poll_devices();
    }
}

void GamePads::poll_test_controller() {
    PadInput reading = *test_reading_;
    set_trigger_bits(reading);
    // The limit applies to the sum of all six axes, so two sticks at 0.15 each count as touched.
    show(reading, "Test controller", axis_distance(reading, no_pad) > test_controller_touched_beyond);
    state_.connected = true;
}

void GamePads::poll_devices() {
    const PadInput reading = choose(devices_->read(), state_.kind);
    const bool connected = reading.kind != PadKind::none;
    // Must come before show(), which overwrites the kind that this compares with.
    if (connected && reading.kind != state_.kind) {
        log_print(LogLevel::info, "Pad: reading the %s",
                  reading.kind == PadKind::xbox ? "Xbox (XInput) pad" : pad_kind_name(reading.kind));
    }
    show(reading, pad_kind_name(reading.kind), is_touched(reading));
    state_.connected = connected;
    // Unplugging a pad with a button held changes the buttons to none, which show() takes for
    // activity; this undoes it.
    if (!connected) state_.active = false;
}

void GamePads::show(const PadInput& reading, const char* name, bool touched) {
    state_.kind = reading.kind;
    state_.name = name;
    state_.buttons = reading.buttons;
    state_.lx = reading.lx;
    state_.ly = reading.ly;
    state_.rx = reading.rx;
    state_.ry = reading.ry;
    state_.lt = reading.lt;
    state_.rt = reading.rt;
    state_.active = touched || state_.buttons != state_.previous_buttons;
}

uint32_t GamePads::first_new_button() const {
    for (uint32_t button = pad::dpad_up; button <= pad::right_trigger; button <<= 1) {
        if (state_.was_pressed(button)) return button;
    }
    return pad::none;
}

void GamePads::rumble(float low, float high) {
    // Measured against the previous call before that is overwritten. Going from 0.5 to 0.505 sends
    // nothing to a Sony pad, while going from 0.5 to 0 does; an Xbox pad in use gets every call.
    const float change = std::max(std::abs(low - last_low_), std::abs(high - last_high_));
    last_low_ = low;
    last_high_ = high;
    if (test_reading_) return;

    low = std::clamp(low, 0.0f, 1.0f);
    high = std::clamp(high, 0.0f, 1.0f);
    // An Xbox-style pad let go since the last poll hands the rumble on to the Sony pads at once.
    if (state_.kind == PadKind::xbox && devices_->rumble_xbox(low, high)) return;
    if (change > least_sony_rumble_change) {
        devices_->rumble_sony(low, high);
    }
}

bool GamePads::set_test_state(const PadInput* reading) {
    test_reading_ = reading ? std::optional(*reading) : std::nullopt;
    return test_controller_on();
}

}  // namespace eng
