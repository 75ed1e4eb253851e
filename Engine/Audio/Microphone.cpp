// The capture thread and its queue.
#include "Engine/Audio/Microphone.h"

#include <cmath>
#include <numbers>
#include <system_error>

#include "Engine/Audio/Samples.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"

namespace eng::audio {
namespace {

// Runs one capture thread, fed by a device or by a generated tone, that resamples to speech and
// queues it under a lock. start() waits until the thread has reported whether the device opened,
// and stop() asks the thread to end and joins it. The flags and the level are atomics, so they are
// read without the lock. When a device is lost the thread ends by itself, and its handle stays
// joinable until the next stop().
constexpr size_t most_queued = 2 * speech_rate;
constexpr float level_decay = 0.85f;  // a packet
constexpr std::chrono::milliseconds idle_wait{5};
constexpr std::chrono::milliseconds tone_wait{10};
constexpr double tone_hz = 440;
constexpr double tone_level = 0.4;

}  // namespace

Microphone::Microphone(CaptureOpener open_device) : open_device_(std::move(open_device)) {}

Microphone::~Microphone() {
    stop();
}

bool Microphone::start() {
    if (capturing_) return true;
    // Joins a thread that ended by itself, since assigning to a joinable std::thread ends the
    // process. It also sets stop_requested_, so the reset below has to come after it.
    stop();
    error_.clear();
    clear();
    stop_requested_ = false;

    // A process out of threads is told like any other failure to start, not by an exception through the frame.
    try {
        if (test_tone) {
            capturing_ = true;
            thread_ = std::thread([this] { capture_tone(); });
            return true;
        }
        // The thread opens the device itself, since COM is set up for each thread.
        std::promise<bool> opening;
        std::future<bool> opened = opening.get_future();
        thread_ = std::thread([this, opening = std::move(opening)]() mutable { capture_device(opening); });
        // Waits for the device to open. A failing thread fills error_ before it sets the promise,
        // so the text is complete when this returns.
        if (opened.get()) return true;
    } catch (const std::system_error&) {
        capturing_ = false;
        error_ = "The microphone cannot be started.";
        return false;
    }
    stop();
    return false;
}

bool Microphone::stop() {
    // Read before the join, because the thread clears the flag on its way out.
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

void Microphone::capture_device(std::promise<bool>& opening) {
    auto source = open_device_(error_);
    // A rate of 0 would make no speech of any number of samples.
    if (source && source->sample_rate() <= 0) {
        log_print(LogLevel::warn, "Microphone: the device reports a sample rate of %d Hz", source->sample_rate());
        error_ = "The microphone's format cannot be read.";
        source.reset();
    }
    // Set before the promise is answered; otherwise start() could return true while capturing()
    // still says false.
    capturing_ = source != nullptr;
    opening.set_value(source != nullptr);
    if (!source) return;

    SpeechResampler resampler(source->sample_rate());
    std::vector<float> mono;
    while (!stop_requested_ && source->read(mono)) {
        // An empty read means no packet is waiting yet, so the thread sleeps instead of spinning.
        if (mono.empty()) {
            std::this_thread::sleep_for(idle_wait);
            continue;
        }
        deliver(mono, resampler);
        mono.clear();
    }
    level_ = 0;
    capturing_ = false;
}

// Keeps pace with the clock, as a device would.
void Microphone::capture_tone() {
    SpeechResampler resampler(speech_rate);
    const double started_at = now_seconds();
    int64_t made = 0;
    std::vector<float> tone;
    while (!stop_requested_) {
        std::this_thread::sleep_for(tone_wait);
        // Counts from the start of the tone, so a late wake-up is made good and errors do not add
        // up. After 12 ms, 192 samples are due at 16 kHz.
        const auto due = static_cast<int64_t>((now_seconds() - started_at) * speech_rate);
        tone.clear();
        for (; made < due; ++made) {
            // Whole seconds by integer division: samples 0 to 15999 sound, 16000 to 31999 are
            // silent. Silence is delivered too, so the queue keeps filling.
            const bool pause = bursts && made / speech_rate % 2 == 1;
            const double angle = static_cast<double>(made) * 2 * std::numbers::pi * tone_hz / speech_rate;
            tone.push_back(pause ? 0 : static_cast<float>(tone_level * std::sin(angle)));
        }
        deliver(tone, resampler);
    }
    level_ = 0;
    capturing_ = false;
}

void Microphone::deliver(std::span<const float> mono, SpeechResampler& resampler) {
    if (mono.empty()) return;
    std::vector<int16_t> speech;
    const float peak = resampler.convert(mono, speech);
    // Rises to a new peak at once and sinks by 15 percent a packet: 1, 0.85, 0.72.
    level_ = std::max(level_ * level_decay, peak);
    // Taken after the resampling, so a reader waits only while the queue is changed.
    std::lock_guard guard(lock_);
    queue_.insert(queue_.end(), speech.begin(), speech.end());
    // Drops the oldest samples when nobody reads: at 32160 queued, the first 160 go and 32000
    // stay.
    if (queue_.size() > most_queued) queue_.erase(queue_.begin(), queue_.end() - most_queued);
}

}  // namespace eng::audio
