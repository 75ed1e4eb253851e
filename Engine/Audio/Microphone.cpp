// The capture thread and its queue.
#include "Engine/Audio/Microphone.h"

#include <future>

#include "Engine/Audio/Samples.h"

namespace eng::audio {
namespace {

constexpr size_t most_queued = 2 * speech_rate;
constexpr float level_decay = 0.85f;  // a packet
constexpr std::chrono::milliseconds idle_wait{5};

}  // namespace

Microphone::Microphone(CaptureOpener open_device) : open_device_(std::move(open_device)) {}

Microphone::~Microphone() {
    stop();
}

bool Microphone::start() {
    if (capturing_) return true;
    stop();
    error_.clear();
    clear();
    stop_requested_ = false;

    // The thread opens the device itself, since COM is set up for each thread.
    std::promise<bool> opening;
    std::future<bool> opened = opening.get_future();
    thread_ = std::thread([this, opening = std::move(opening)]() mutable {
        const auto source = test_tone ? make_test_tone(bursts) : open_device_(error_);
        capturing_ = source != nullptr;
        opening.set_value(source != nullptr);
        if (source) capture(*source);
    });
    if (opened.get()) return true;
    stop();
    return false;
}

bool Microphone::stop() {
    const bool was_capturing = capturing_;
    stop_requested_ = true;
    if (thread_.joinable()) thread_.join();
    return was_capturing;
}

size_t Microphone::available() const {
    std::lock_guard guard(lock_);
    return queue_.size();
}

size_t Microphone::read(int16_t* out, size_t count) {
    std::lock_guard guard(lock_);
    const auto taken = static_cast<ptrdiff_t>(std::min(count, queue_.size()));
    std::copy_n(queue_.begin(), taken, out);
    queue_.erase(queue_.begin(), queue_.begin() + taken);
    return static_cast<size_t>(taken);
}

void Microphone::clear() {
    std::lock_guard guard(lock_);
    queue_.clear();
}

void Microphone::capture(CaptureSource& source) {
    SpeechResampler resampler(source.sample_rate());
    std::vector<float> mono;
    std::vector<int16_t> speech;
    while (!stop_requested_ && source.read(mono)) {
        if (mono.empty()) {
            std::this_thread::sleep_for(idle_wait);
            continue;
        }
        const float peak = resampler.convert(mono, speech);
        deliver(speech, peak);
        mono.clear();
        speech.clear();
    }
    level_ = 0;
    capturing_ = false;
}

void Microphone::deliver(std::span<const int16_t> samples, float peak) {
    level_ = std::max(level_ * level_decay, peak);
    std::lock_guard guard(lock_);
    queue_.insert(queue_.end(), samples.begin(), samples.end());
    if (queue_.size() > most_queued) queue_.erase(queue_.begin(), queue_.end() - most_queued);
}

}  // namespace eng::audio
