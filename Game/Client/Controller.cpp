/*
 * Polls the pads, decides whether one may be used and turns rumble requests into motor strengths.
 * rumble only records a strength and an end time; update, called regularly, sends them and stops
 * the motors when the time is over.
 */
#include "Game/Client/Controller.h"

#include "Game/Client/FrameClock.h"
#include "Game/Settings/Settings.h"

namespace brn {
namespace {

constexpr float low_motor_share = 0.6f;

}  // namespace

Controller::Controller(const Settings& settings, const FrameClock& clock, std::unique_ptr<eng::PadDevices> devices)
    : pads(std::move(devices)), settings_(settings), clock_(clock) {}

void Controller::update(bool window_focused) {
    pads.poll();
    pad_active = settings_.pad && state().connected && (window_focused || pads.test_controller_on());

    const float strength = pad_active && settings_.pad_vibration ? running_strength() : 0;
    // Motors are told only of changes, including the drop to 0 when focus is lost.
    if (strength == rumble_sent_) return;
    pads.rumble(strength * low_motor_share, strength);
    rumble_sent_ = strength;
}

void Controller::rumble(float strength, float seconds) {
    if (!pad_active || !settings_.pad_vibration) return;
    rumble_strength = std::max(running_strength(), std::clamp(strength, 0.0f, 1.0f));
    rumble_until = std::max(clock_.now + seconds, rumble_until);
}

float Controller::running_strength() const {
    return rumble_until > clock_.now ? rumble_strength : 0;
}

}  // namespace brn
