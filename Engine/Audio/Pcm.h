// A decoded sound. The mixer only reads it, so any number of voices can share one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng::audio {

struct Pcm {
    int channels = 1;
    int sample_rate = 22050;
    std::vector<int16_t> samples;  // interleaved, channel 0 first

    size_t frames() const { return channels < 1 ? 0 : samples.size() / static_cast<size_t>(channels); }
    double seconds() const { return sample_rate < 1 ? 0.0 : static_cast<double>(frames()) / sample_rate; }
};

}  // namespace eng::audio
