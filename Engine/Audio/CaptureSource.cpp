// A device's packets as mono.
#include "Engine/Audio/CaptureSource.h"

#include "Engine/Audio/Samples.h"
#include "Engine/Core/LittleEndian.h"

namespace eng::audio {
namespace {

// Brings device samples of several formats to floats and averages the channels of a frame into
// one. Integers are scaled by their full range, so the lowest 32-bit value becomes -1, while
// floats pass unchanged. An unsupported width reads as 0 but still yields one sample a frame, so
// the stream keeps its length.
float read_sample(ByteSpan packet, size_t offset, const CaptureFormat& format) {
    if (format.bits == 16) return load_little_endian<int16_t>(packet, offset) / full_scale;
    if (format.bits != 32) return 0;
    if (format.is_float) return load_little_endian<float>(packet, offset);
    return static_cast<float>(load_little_endian<int32_t>(packet, offset)) * 0x1p-31f;
}

}  // namespace

void append_mono(const uint8_t* packet, size_t frames, const CaptureFormat& format, std::vector<float>& mono) {
    const size_t width = format.bits / 8;
    // The packet must hold frames * channels * width bytes: 480 stereo frames of 16 bits are 1920.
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
