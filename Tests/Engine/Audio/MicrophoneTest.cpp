// From a device's packets to the queue of speech.
#include "Engine/Audio/Microphone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Tests/Engine/Audio/FakeMicrophone.h"

namespace eng::audio {
namespace {

// The 100 samples and the 2 * speech_rate - 1 after them are 99 more than the queue holds, so the
// 99 oldest go and a single clamped one stays at the front.
TEST(Microphone, KeepsTheNewestTwoSeconds) {
    test::FakeMicrophone device;
    Microphone microphone(device.opener());
    ASSERT_TRUE(microphone.start());
    device.hear(std::vector<float>(100, -2));
    EXPECT_EQ(microphone.level(), 1);  // the clamped sample, not its 16 bits
    device.hear(std::vector<float>(2 * speech_rate - 1, 0.5f));
    EXPECT_EQ(microphone.available(), 2u * speech_rate);
    // The loudest new sample is 0.5, but the level falls only to 0.85 of what it was. Packets with
    // no samples must leave it alone, since the device hands those over too.
    EXPECT_EQ(microphone.level(), 0.85f);

    int16_t first[2];
    EXPECT_EQ(microphone.read(first, 2), 2u);
    // -2 is clamped to -1, which gives -32767 and not -32768. 0.5 * 32767 is 16383.5, cut to
    // 16383.
    EXPECT_EQ(std::pair(first[0], first[1]), (std::pair<int16_t, int16_t>(-32767, 16383)));
}

TEST(Microphone, StartsAgainAfterARefusalOrALostDevice) {
    test::FakeMicrophone device;
    Microphone microphone(device.opener());
    device.refusal = "No microphone is connected.";
    EXPECT_FALSE(microphone.start());
    EXPECT_EQ(microphone.error(), device.refusal);
    EXPECT_FALSE(microphone.stop());

    device.refusal.clear();
    ASSERT_TRUE(microphone.start());
    device.set_plugged_in(false);
    // The loss is noticed only when a read returns false on the capturing side, so it has to be
    // waited for.
    ASSERT_TRUE(test::wait_until([&] { return !microphone.capturing(); }));
    device.set_plugged_in(true);
    // No stop() came after the loss: start() itself has to clear up what the ended capture left.
    EXPECT_TRUE(microphone.start());
    EXPECT_EQ(microphone.error(), "");
    EXPECT_TRUE(microphone.stop());

    // A device that reports no rate would never make a sample of speech.
    device.rate = 0;
    // The opener succeeds here, as the refusal is empty, so the rate alone makes start() fail.
    EXPECT_FALSE(microphone.start());
    EXPECT_EQ(microphone.error(), "The microphone's format cannot be read.");
    EXPECT_FALSE(microphone.capturing());
}

TEST(Microphone, TheTestToneBurstsAreSilentInOddSeconds) {
    test::FakeMicrophone device;
    // Had start() asked the opener, this refusal would have made it fail.
    device.refusal = "the tone needs no device";
    Microphone microphone(device.opener());
    microphone.test_tone = true;
    microphone.bursts = true;
    ASSERT_TRUE(microphone.start());
    ASSERT_TRUE(test::wait_until([&] { return microphone.available() > speech_rate + 100; }));
    std::vector<int16_t> samples(speech_rate + 100);
    ASSERT_EQ(microphone.read(samples.data(), samples.size()), samples.size());
    EXPECT_NEAR(samples[speech_rate - 9], -0.4 * 32767, 40);  // a quarter of a period before the second's end
    EXPECT_EQ(samples[speech_rate + 9], 0);
    EXPECT_TRUE(microphone.stop());
}

TEST(SpeechResampler, KeepsTheRateWithNoSeamBetweenPackets) {
    for (const int rate : {8000, 44100, 48000}) {
        std::vector<float> second(rate);
        for (int i = 0; i < rate; ++i) {
            second[i] = 0.5f * std::sin(2000.0f * static_cast<float>(i) / static_cast<float>(rate));
        }
        std::vector<int16_t> at_once, in_packets;
        SpeechResampler(rate).convert(second, at_once);
        SpeechResampler resampler(rate);
        // The three rates are multiples of 100, so the last packet is a full one and subspan stays
        // within the second.
        for (size_t start = 0; start < second.size(); start += 100) {
            resampler.convert(std::span(second).subspan(start, 100), in_packets);
        }
        // Equal to the last bit, which needs the resampler to carry its place between two input
        // samples from one packet to the next.
        EXPECT_EQ(in_packets, at_once);
        std::vector<int16_t> whisper;  // too quiet for 16 bits, yet the meter sees it
        EXPECT_NEAR(SpeechResampler(rate).convert(std::vector<float>(rate / 100, 1e-5f), whisper), 1e-5f, 1e-7f);
        EXPECT_NEAR(at_once.size(), speech_rate, 1);
        EXPECT_NEAR(std::ranges::max(at_once), 16383, 100);
    }
}

TEST(SpeechResampler, ASampleThatIsNoNumberIsSilenceAndNoMore) {
    // One rate that needs no conversion and one that does.
    for (const int rate : {speech_rate, 48000}) {
        SpeechResampler resampler(rate);
        std::vector<int16_t> speech;
        resampler.convert(std::vector{NAN, INFINITY, -INFINITY}, speech);
        // An infinity becomes 0 and is not clamped to full scale.
        EXPECT_EQ(std::ranges::max(speech), 0) << rate;
        speech.clear();
        // The same resampler goes on, so a NaN kept in its state would spoil these samples too.
        EXPECT_NEAR(resampler.convert(std::vector<float>(rate / 100, 0.5f), speech), 0.5f, 0.01f) << rate;
        EXPECT_NEAR(speech.back(), 16383, 100) << rate;
    }
}

TEST(CaptureFormat, ChannelsAreAveragedAndUnknownWidthsAreSilent) {
    const auto mono_of = [](const auto& packet, CaptureFormat format) {
        std::vector<float> mono;
        // One frame is read. A width that is not known must still append a sample for it, or at(0)
        // would throw.
        append_mono(reinterpret_cast<const uint8_t*>(packet.data()), 1, format, mono);
        return mono.at(0);
    };
    // 16384 / 32768 is 0.5, and the mean with the silent channel is 0.25.
    EXPECT_EQ(mono_of(std::array<int16_t, 2>{16384, 0}, {2, 16, false}), 0.25f);
    EXPECT_EQ(mono_of(std::array<int32_t, 2>{INT32_MIN, 0}, {2, 32, false}), -0.5f);
    EXPECT_EQ(mono_of(std::array{0.25f, 0.75f}, {2, 32, true}), 0.5f);
    EXPECT_EQ(mono_of(std::array<uint8_t, 3>{1, 2, 3}, {1, 24, false}), 0);
}

}  // namespace
}  // namespace eng::audio
