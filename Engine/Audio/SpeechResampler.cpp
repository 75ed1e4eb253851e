// A one-pole low-pass filter against aliasing, then linear interpolation.
#include "Engine/Audio/SpeechResampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Engine/Audio/Samples.h"

namespace eng::audio {
namespace {

constexpr float cutoff_hz = 7000;

class SpeechWriter {
public:
    explicit SpeechWriter(std::vector<int16_t>& out) : out_(out) {}

    void append(float sample) {
        const float clamped = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
        peak_ = std::max(peak_, std::abs(clamped));
        out_.push_back(to_int16(clamped));
    }

    float peak() const { return peak_; }

private:
    std::vector<int16_t>& out_;
    float peak_ = 0;
};

}  // namespace

float SpeechResampler::convert(std::span<const float> input, std::vector<int16_t>& out) {
    SpeechWriter writer(out);
    if (input_rate_ <= 0) return 0;  // no rate, no speech; the microphone refuses such a device
    if (input_rate_ == speech_rate) {
        for (const float sample : input) {
            writer.append(sample);
        }
        return writer.peak();
    }
    const float smoothing = std::min(2 * std::numbers::pi_v<float> * cutoff_hz / static_cast<float>(input_rate_), 1.0f);
    const double step = static_cast<double>(input_rate_) / speech_rate;
    for (const float sample : input) {
        // A device's NaN or infinity, once in the filter, would silence everything after it.
        const float heard = std::isfinite(sample) ? sample : 0.0f;
        const float previous = filter_;
        filter_ += (heard - previous) * smoothing;
        for (; phase_ <= 1; phase_ += step) {
            writer.append(previous + (filter_ - previous) * static_cast<float>(phase_));
        }
        phase_ -= 1;
    }
    return writer.peak();
}

}  // namespace eng::audio
