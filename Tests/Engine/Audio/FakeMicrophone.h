// A capture device that hears what the test tells it to.
#pragma once

#include <gtest/gtest.h>

#include <mutex>

#include "Engine/Audio/CaptureSource.h"
#include "Engine/Audio/SpeechResampler.h"
#include "Tests/Support/WaitUntil.h"

namespace test {

// Must outlive the Microphone that it is given to.
class FakeMicrophone {
public:
    std::string refusal;  // when not empty, opening fails with it
    int rate = eng::audio::speech_rate;

    eng::audio::CaptureOpener opener() {
        return [this](std::string& error) -> std::unique_ptr<eng::audio::CaptureSource> {
            error = refusal;
            return refusal.empty() ? std::make_unique<Source>(*this) : nullptr;
        };
    }

    // Returns once the samples are in the microphone's queue, which they are when it comes back for more.
    void hear(std::vector<float> samples) {
        {
            std::lock_guard guard(lock_);
            waiting_ = std::move(samples);
            drained_ = false;
        }
        ASSERT_TRUE(wait_until([this] {
            std::lock_guard guard(lock_);
            return drained_;
        }));
    }

    void set_plugged_in(bool plugged_in) {
        std::lock_guard guard(lock_);
        plugged_in_ = plugged_in;
    }

private:
    struct Source : eng::audio::CaptureSource {
        explicit Source(FakeMicrophone& owner) : device(owner) {}

        int sample_rate() const override { return device.rate; }

        bool read(std::vector<float>& mono) override {
            std::lock_guard guard(device.lock_);
            device.drained_ = device.waiting_.empty();
            mono.insert(mono.end(), device.waiting_.begin(), device.waiting_.end());
            device.waiting_.clear();
            return device.plugged_in_;
        }

        FakeMicrophone& device;
    };

    std::mutex lock_;
    std::vector<float> waiting_;
    bool drained_ = true;
    bool plugged_in_ = true;
};

}  // namespace test
