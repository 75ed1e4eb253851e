// Records the default microphone on a thread of its own and queues it as 16 kHz mono samples.
// Call it from one thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <future>
#include <mutex>
#include <span>
#include <string>
#include <thread>

#include "Engine/Audio/CaptureSource.h"
#include "Engine/Audio/SpeechResampler.h"

namespace eng::audio {

class Microphone {
public:
    // Set while stopped: a 440 Hz tone takes the device's place, with `bursts` one second on and one off.
    bool test_tone = false;
    bool bursts = false;

    explicit Microphone(CaptureOpener open_device = open_capture_device);
    ~Microphone();

    // True when it is capturing afterwards; otherwise error() has a sentence for the player.
    bool start();
    // Returns whether it was capturing.
    bool stop();

    bool capturing() const { return capturing_; }  // goes false by itself when the device is lost
    float level() const { return level_; }         // a decaying peak, 0..1, for a meter
    const std::string& error() const { return error_; }

    // The queue keeps the newest two seconds.
    size_t available() const;
    size_t read(int16_t* out, size_t count);
    void clear();

private:
    // The two bodies of the capture thread. The device's says through `opening` whether it started.
    void capture_device(std::promise<bool>& opening);
    void capture_tone();
    // Mono samples at the resampler's rate, into the queue as speech.
    void deliver(std::span<const float> mono, SpeechResampler& resampler);

    CaptureOpener open_device_;
    std::thread thread_;
    std::atomic<bool> capturing_ = false;
    std::atomic<bool> stop_requested_ = false;
    std::atomic<float> level_ = 0;
    std::string error_;

    mutable std::mutex lock_;
    std::deque<int16_t> queue_;
};

}  // namespace eng::audio
