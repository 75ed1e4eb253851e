// Between float samples, whose full scale is 1, and 16-bit ones.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

namespace eng::audio {

// The magnitude of the lowest 16-bit sample.
constexpr float full_scale = 32768;

// Clamped, and cut toward zero.
inline int16_t to_int16(float sample) {
    return std::isnan(sample) ? int16_t{0} : static_cast<int16_t>(std::clamp(sample, -1.0f, 1.0f) * INT16_MAX);
}

// The largest magnitude, 0..1.
inline float peak_of(std::span<const int16_t> samples) {
    int peak = 0;
    for (const int sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    return static_cast<float>(peak) / full_scale;
}

}  // namespace eng::audio
