// Each sample of speech becomes three output frames, by linear interpolation.
#include "Game/Audio/VoiceStream.h"

#include "Engine/Audio/Samples.h"
#include "Engine/Audio/SpeechResampler.h"

namespace brn {
namespace {

using eng::audio::speech_rate;

// Two voice frames of 40 ms each.
constexpr size_t queued_before_playing = speech_rate * 80 / 1000;
constexpr size_t most_queued = speech_rate;
constexpr int frames_per_sample = eng::audio::output_rate / speech_rate;

}  // namespace

void VoiceStream::push(std::span<const int16_t> samples) {
    std::lock_guard guard(lock_);
    for (const int16_t sample : samples) {
        queue_.push_back(sample / eng::audio::full_scale);
    }
    // Cutting from the front drops the oldest speech, which bounds the delay when frames arrive
    // faster than they are played.
    if (queue_.size() > most_queued) queue_.erase(queue_.begin(), queue_.end() - most_queued);
}

// May return fewer frames than asked. Emptying the queue clears playing_, so the next call waits
// for 80 ms again.
size_t VoiceStream::read(float* frames, size_t frame_count) {
    std::lock_guard guard(lock_);
    if (!playing_ && queue_.size() < queued_before_playing) return 0;
    size_t written = 0;
    for (; written < frame_count && !queue_.empty(); ++written) {
        const float next = queue_.front();
        // Between a last sample of 0 and a next of 0.3, the three frames are 0, 0.1 and 0.2; 0.3
        // then opens the next group. last_ and phase_ outlive the call, so a block may end inside
        // a group.
        frames[2 * written] = frames[2 * written + 1] =
            last_ + (next - last_) * static_cast<float>(phase_) / frames_per_sample;
        if (++phase_ < frames_per_sample) continue;
        phase_ = 0;
        last_ = next;
        queue_.pop_front();
    }
    playing_ = !queue_.empty();
    return written;
}

}  // namespace brn
