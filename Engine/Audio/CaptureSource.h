// Where the microphone's samples come from: WASAPI on Windows, SDL elsewhere, or a stand-in in the tests.
// A source is made, read and destroyed on the capture thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng::audio {

class CaptureSource {
public:
    virtual ~CaptureSource() = default;
    virtual int sample_rate() const = 0;
    // Appends the next packet, in mono, when one is waiting. False when the device is gone.
    virtual bool read(std::vector<float>& mono) = 0;
};

// The failure that means the machine has no capture device at all, rather than one that will not open.
inline constexpr const char* no_capture_device = "No microphone is connected.";

// Null on failure, with a sentence for the player in `error`.
using CaptureOpener = std::function<std::unique_ptr<CaptureSource>(std::string& error)>;

std::unique_ptr<CaptureSource> open_capture_device(std::string& error);

struct CaptureFormat {
    size_t channels = 1;
    size_t bits = 16;
    bool is_float = false;
};

// Appends the mean of each frame's channels. Samples other than 32-bit floats and 16- or 32-bit integers are silence.
void append_mono(const uint8_t* packet, size_t frames, const CaptureFormat& format, std::vector<float>& mono);

}  // namespace eng::audio
