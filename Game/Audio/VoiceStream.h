// One talker's jitter buffer: takes speech as it arrives and gives it to the mixer at the output rate.
// It holds 80 ms back before it starts, and again whenever it has run dry.
#pragma once

#include <deque>
#include <mutex>

#include "Engine/Audio/Mixer.h"

namespace brn {

class VoiceStream final : public eng::audio::StreamSource {
public:
    // Keeps the newest second.
    void push(std::span<const int16_t> samples);

    size_t read(float* frames, size_t frame_count) override;
    bool finished() override { return false; }

private:
    std::mutex lock_;  // taken after the mixer's, never before
    std::deque<float> queue_;
    bool playing_ = false;
    float last_ = 0;  // the sample most recently taken from the queue
    int phase_ = 0;   // output frames made on the way from it to the queue's front
};

}  // namespace brn
