// A one-pole low-pass filter against aliasing, then linear interpolation.
#include "Engine/Audio/SpeechResampler.h"

#include <numbers>

#include "Engine/Audio/Samples.h"

namespace eng::audio {
namespace {

constexpr float cutoff_hz = 7000;

}  // namespace

void SpeechResampler::convert(std::span<const float> input, std::vector<int16_t>& out) {
    if (input_rate_ == speech_rate) {
        std::ranges::transform(input, std::back_inserter(out), to_int16);
        return;
    }
    const float smoothing = std::min(2 * std::numbers::pi_v<float> * cutoff_hz / static_cast<float>(input_rate_), 1.0f);
    const double step = static_cast<double>(input_rate_) / speech_rate;
    for (const float sample : input) {
        const float previous = filter_;
        filter_ += (sample - previous) * smoothing;
        for (; phase_ <= 1; phase_ += step) {
            out.push_back(to_int16(previous + (filter_ - previous) * static_cast<float>(phase_)));
        }
        phase_ -= 1;
    }
}

}  // namespace eng::audio
