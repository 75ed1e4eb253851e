// The system's sound output: XAudio2 on Windows, SDL on Linux. It plays for as long as the object lives.
#pragma once

#include <functional>
#include <memory>
#include <span>

namespace eng::audio {

class OutputDevice {
public:
    virtual ~OutputDevice() = default;
};

// Fills at most one block of stereo frames at the output rate. Runs on the device's thread.
using BlockFiller = std::function<void(std::span<float> block)>;

// Null, with a warning in the log, when there is no output.
std::unique_ptr<OutputDevice> open_output_device(BlockFiller fill);

}  // namespace eng::audio
