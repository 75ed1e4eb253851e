// The test tone, and a device's packets as mono.
#include "Engine/Audio/CaptureSource.h"

#include <cmath>
#include <numbers>

#include "Engine/Audio/Samples.h"
#include "Engine/Audio/SpeechResampler.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/LittleEndian.h"

namespace eng::audio {
namespace {

constexpr double tone_hz = 440;
constexpr double tone_level = 0.4;
constexpr int64_t tone_packet = speech_rate / 100;  // 10 ms

// Keeps pace with the clock, as a device would.
class TestTone final : public CaptureSource {
public:
    explicit TestTone(bool bursts) : bursts_(bursts) {}

    int sample_rate() const override { return speech_rate; }

    bool read(std::vector<float>& mono) override {
        const auto due = static_cast<int64_t>((now_seconds() - started_at_) * speech_rate);
        if (due - made_ < tone_packet) return true;
        for (; made_ < due; ++made_) {
            const bool pause = bursts_ && made_ / speech_rate % 2 == 1;
            const double angle = static_cast<double>(made_) * 2 * std::numbers::pi * tone_hz / speech_rate;
            mono.push_back(pause ? 0 : static_cast<float>(tone_level * std::sin(angle)));
        }
        return true;
    }

private:
    bool bursts_;
    double started_at_ = now_seconds();
    int64_t made_ = 0;
};

float read_sample(ByteSpan packet, size_t offset, const CaptureFormat& format) {
    if (format.bits == 16) return load_little_endian<int16_t>(packet, offset) / full_scale;
    if (format.bits != 32) return 0;
    if (format.is_float) return load_little_endian<float>(packet, offset);
    return static_cast<float>(load_little_endian<int32_t>(packet, offset)) * 0x1p-31f;
}

}  // namespace

std::unique_ptr<CaptureSource> make_test_tone(bool bursts) {
    return std::make_unique<TestTone>(bursts);
}

void append_mono(const uint8_t* packet, size_t frames, const CaptureFormat& format, std::vector<float>& mono) {
    const size_t width = format.bits / 8;
    const ByteSpan bytes(packet, frames * format.channels * width);
    for (size_t frame = 0; frame < frames; ++frame) {
        float sum = 0;
        for (size_t channel = 0; channel < format.channels; ++channel) {
            sum += read_sample(bytes, (frame * format.channels + channel) * width, format);
        }
        mono.push_back(sum / static_cast<float>(format.channels));
    }
}

}  // namespace eng::audio
