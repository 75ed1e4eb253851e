// Sound that really leaves through the system's output and comes back in through its microphone.
// Run through scripts/with-desk.
#include <gtest/gtest.h>

#include <complex>
#include <cstdlib>
#include <numbers>

#include "Engine/Audio/Microphone.h"
#include "Engine/Audio/Mixer.h"
#include "Tests/Support/WaitUntil.h"

namespace eng::audio {
namespace {

constexpr double full_turn = 2 * std::numbers::pi;

// The amplitude of one frequency in the samples, 0..1.
double amplitude_at(std::span<const int16_t> samples, double hz) {
    std::complex<double> sum;
    for (size_t i = 0; i < samples.size(); ++i) {
        sum += std::polar(1.0, full_turn * hz * static_cast<double>(i) / speech_rate) * (samples[i] / 32768.0);
    }
    return 2 * std::abs(sum) / static_cast<double>(samples.size());
}

TEST(Sound, WhatTheMixerPlaysTheMicrophoneHears) {
    ASSERT_NE(std::getenv("BRANNOCH_DESK"), nullptr) << "run through scripts/with-desk";
    auto tone = std::make_shared<Pcm>();
    for (int i = 0; i <= tone->sample_rate; ++i) {
        tone->samples.push_back(static_cast<int16_t>(16384 * std::sin(full_turn * 600 * i / tone->sample_rate)));
    }
    Mixer mixer;
    ASSERT_TRUE(mixer.open());
    mixer.play(tone, {.loop = true});
    Microphone microphone;
    ASSERT_TRUE(microphone.start()) << microphone.error();

    // A busy machine drops out now and then; one clean stretch at the right pitch and level is proof enough.
    std::array<int16_t, 320> heard{};
    EXPECT_TRUE(test::wait_until([&] {
        if (microphone.available() < heard.size()) return false;
        microphone.read(heard.data(), heard.size());
        return std::abs(amplitude_at(heard, 600) - 0.5) < 0.03 && amplitude_at(heard, 700) < 0.02;
    })) << amplitude_at(heard, 600);
    EXPECT_TRUE(microphone.stop());
}

}  // namespace
}  // namespace eng::audio
