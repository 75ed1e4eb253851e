// Gains move to their targets in a straight line, so that no change is heard as a click.
#pragma once

#include <algorithm>
#include <cmath>

namespace eng::audio {

constexpr int output_rate = 48000;  // stereo frames a second

// The output frames that a fade of so many seconds lasts; a millisecond at least.
inline float fade_frames(float fade_seconds) {
    constexpr float shortest_fade_seconds = 0.001f;
    return std::fmax(fade_seconds, shortest_fade_seconds) * output_rate;
}

// A gain moved toward its target by `distance`, never past it.
inline float moved_toward(float gain, float target, float distance) {
    return gain < target ? std::min(gain + distance, target) : std::max(gain - distance, target);
}

}  // namespace eng::audio
