// A gain that moves to its target in a straight line, so that no change is heard as a click.
#pragma once

#include <algorithm>
#include <cmath>

namespace eng::audio {

constexpr int output_rate = 48000;  // stereo frames a second

struct Fader {
    float value = 1;
    float target = 1;
    float step = 0;  // an output frame

    static float frames_in(float fade_seconds) {
        constexpr float shortest_fade_seconds = 0.001f;
        return std::fmax(fade_seconds, shortest_fade_seconds) * output_rate;
    }

    void fade_to(float gain, float seconds) {
        target = std::fmax(gain, 0.0f);
        step = std::abs(target - value) / frames_in(seconds);
    }

    void advance(float frames) {
        value = value < target ? std::min(value + frames * step, target) : std::max(value - frames * step, target);
    }
};

}  // namespace eng::audio
