// Brings a microphone's samples to the 16 kHz and 16 bits of voice chat, packet by packet with no seam between them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace eng::audio {

constexpr int speech_rate = 16000;

class SpeechResampler {
public:
    explicit SpeechResampler(int input_rate) : input_rate_(input_rate) {}

    // Appends to `out`, and gives back the largest magnitude of what it appended (0..1), taken before the samples were
    // cut to 16 bits, so that a meter sees a quiet microphone too.
    float convert(std::span<const float> input, std::vector<int16_t>& out);

private:
    int input_rate_;
    double phase_ = 0;  // of the next output sample, in input samples
    float filter_ = 0;  // the last low-passed input
};

}  // namespace eng::audio
