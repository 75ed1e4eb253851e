// The parts that the sample sounds are made of: mono takes at one rate, repeatable noise, one- and two-pole filters,
// oscillators, envelopes, and the levelled WAV file a take ends as.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "Tools/SampleData/Kit/Collector.h"

namespace sample::synth {

constexpr int rate = 22050;
constexpr float pi = 3.14159265f;
constexpr float turn = 2 * pi;

// A mono take, -1..1 once it is levelled.
using Take = std::vector<float>;

// White noise in -1..1 that repeats for the same seed.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed * 2654435761u | 1) {}

    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1;
    }

    float share() { return (next() + 1) / 2; }

private:
    uint32_t state_;
};

// One pole: follows its input the more slowly the lower the corner. Input minus output is the bright half.
struct Smooth {
    float y = 0;
    float operator()(float x, float corner_hz) {
        const float a = 1 - std::exp(-turn * corner_hz / rate);
        return y += a * (x - y);
    }
};

// Two poles at one pitch, ringing on for about `ring` seconds: the body of a struck thing, a formant of a voice.
struct Ring {
    float y1 = 0, y2 = 0;
    float operator()(float x, float hz, float ring) {
        const float r = std::exp(-1 / (ring * rate));
        const float y = x * (1 - r) + 2 * r * std::cos(turn * hz / rate) * y1 - r * r * y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// A tone whose pitch may change as it plays.
struct Oscillator {
    float phase = 0;
    float sine(float hz) {
        phase = std::fmod(phase + turn * hz / rate, turn);
        return std::sin(phase);
    }
    // Bright and buzzy, like vocal cords or a reed.
    float pulse(float hz) {
        sine(hz);
        return phase / pi - 1 - std::sin(phase) * 0.3f;
    }
};

inline float decay(float t, float seconds) {
    return std::exp(-t / seconds);
}

inline float rise(float t, float seconds) {
    return std::min(1.0f, t / seconds);
}

template <class Voice>
Take render(float seconds, Voice voice) {
    Take take(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < take.size(); ++i) {
        take[i] = voice(static_cast<float>(i) / rate);
    }
    return take;
}

// Adds `part` into `into` from `at_seconds` on, lengthening `into` where it is short.
void mix(Take& into, const Take& part, float at_seconds, float gain = 1);

// The same seed for the same name, so that a file comes out the same on every run.
uint32_t seed_of(std::string_view name);

// Levelled to `peak`, with the last few milliseconds faded so that nothing clicks at the end.
Bytes wav(Take take, float peak);

}  // namespace sample::synth
