// The mixer, judged by its own recording.
#include "Engine/Audio/Mixer.h"

#include <gtest/gtest.h>

#include "Engine/Audio/SoundFile.h"
#include "Engine/Core/Files.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/WaitUntil.h"

namespace eng::audio {
namespace {

// One moment of the recording, scaled back to -1 to 1.
struct Frame {
    float left, right;
};

std::shared_ptr<Pcm> sound(std::vector<int16_t> samples, int rate = output_rate, int channels = 1) {
    return std::make_shared<Pcm>(Pcm{channels, rate, std::move(samples)});
}

// A second at half of full scale.
std::shared_ptr<Pcm> steady(int channels = 1) {
    // The samples of the channels are interleaved, so a second needs output_rate of them for each
    // channel.
    return sound(std::vector<int16_t>(output_rate * channels, 16384), output_rate, channels);
}

// Lets a test hear the mixer through the WAV file that it records. Voices, gains and fades live on
// between recordings, so each one goes on at the frame where the last ended.
class MixerTest : public testing::Test {
protected:
    std::vector<Frame> record(size_t frames) {
        mixer.start_capture(folder / "mix.wav");
        // The thousandth of a frame keeps rounding in the division from losing the last frame. The
        // mixer carries it over, so it would take about a thousand recordings to add up to a frame
        // too many.
        mixer.update((static_cast<double>(frames) + 0.001) / output_rate);
        mixer.stop_capture();
        Pcm pcm;
        EXPECT_TRUE(decode_wav(read_file(folder / "mix.wav").value(), pcm));
        EXPECT_EQ(std::tuple(pcm.channels, pcm.sample_rate, pcm.frames()), std::tuple(2, output_rate, frames));
        std::vector<Frame> heard;
        for (size_t i = 0; i < pcm.samples.size(); i += 2) {
            heard.push_back({pcm.samples[i] / 32767.0f, pcm.samples[i + 1] / 32767.0f});
        }
        return heard;
    }

    void expect_left(const std::vector<float>& expected) {
        const std::vector<Frame> heard = record(expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(heard[i].left, expected[i], precision) << "frame " << i;
        }
    }

    // Between six and seven steps of a 16-bit sample.
    static constexpr float precision = 2e-4f;

    // Declared before the mixer, so that it is destroyed after it.
    test::TempFolder folder;
    Mixer mixer;
};

TEST_F(MixerTest, ResamplesLoopsAndEnds) {
    const auto ramp = sound({0, 8192, 16384}, 24000);
    const VoiceId once = mixer.play(ramp, {});
    // The ramp has half the output's rate, so every other frame lies midway between two samples:
    // 0.125 is between 0 and 0.25. The last sample only ends the final stretch and is not heard
    // itself.
    expect_left({0, 0.125f, 0.25f, 0.375f, 0, 0});
    EXPECT_FALSE(mixer.is_playing(once));
    EXPECT_EQ(mixer.voice_count(), 0);

    // The start is in seconds, here that of the second sample.
    mixer.play(ramp, {.start = 1 / 24000.0});
    expect_left({0.25f, 0.375f, 0});
    // Twice the pitch at half the rate moves one sample a frame. The loop goes back to 0 where the
    // last sample would come, and a start before the sound counts as its beginning.
    mixer.play(ramp, {.pitch = 2, .loop = true, .start = -5});
    expect_left({0, 0.25f, 0, 0.25f, 0});
}

TEST_F(MixerTest, WhatCannotBePlayedEndsAtOnceOrNeverStarts) {
    EXPECT_EQ(mixer.play(nullptr, {}), 0);
    EXPECT_EQ(mixer.play(sound({}), {}), 0);
    EXPECT_EQ(mixer.play(steady(), {.bus = bus_count}), 0);
    EXPECT_EQ(mixer.play_stream(nullptr, {}), 0);
    // A single sample leaves no stretch to play, so looping it must not keep the voice alive.
    mixer.play(sound({9000}), {.loop = true});
    mixer.play(steady(), {.start = 99});
    expect_left({0, 0});
    EXPECT_EQ(mixer.voice_count(), 0);
}

TEST(VoiceIds, RunThroughTheNegativeNumbersAndSkipZero) {
    // Zero is what play() returns when it refuses, so -1 is followed by 1. INT32_MAX + 1 would
    // overflow a signed number, which is undefined, so the step to INT32_MIN needs other
    // arithmetic.
    const std::pair<VoiceId, VoiceId> cases[] = {{1, 2}, {INT32_MAX, INT32_MIN}, {-2, -1}, {-1, 1}};
    for (const auto& [id, next] : cases) {
        EXPECT_EQ(voice_id_after(id), next) << id;
    }
}

TEST_F(MixerTest, PansMonoByPowerAndStereoByBalance) {
    struct Case {
        int channels;
        float pan, left, right;
    };
    // Mono at -0.5 has sin(22.5°) * √2 = 0.5412 on the right, and half of that is 0.2706. The left
    // would be 1.3066 but is held at 1. Stereo just scales the far side by 1 - 0.5. A pan of 3
    // counts as 1.
    const Case cases[] = {{1, 0, 0.5f, 0.5f}, {1, 3, 0, 0.5f},         {1, -0.5f, 0.5f, 0.2706f},
                          {2, 1, 0, 0.5f},    {2, -0.5f, 0.5f, 0.25f}, {6, 0, 0.5f, 0.5f}};
    for (const Case& c : cases) {
        const VoiceId voice = mixer.play(steady(c.channels), {.pan = c.pan});
        const Frame heard = record(1)[0];
        EXPECT_NEAR(heard.left, c.left, precision) << c.channels << " " << c.pan;
        EXPECT_NEAR(heard.right, c.right, precision) << c.channels << " " << c.pan;
        mixer.stop(voice, 0);
        // Even a stop over 0 seconds leaves a short tail, which must be gone before the next case
        // is heard.
        record(100);
    }
}

TEST_F(MixerTest, FadesAreStraightLines) {
    const VoiceId voice = mixer.play(steady(), {.bus = 3, .fade_in = 0.02f});
    // 0.02 seconds are 960 frames, and the 480th has half the gain: 0.5 * 0.5.
    EXPECT_NEAR(record(960)[479].left, 0.25f, precision);
    mixer.set_bus_gain(3, 0.5f, 0.02f);
    // A quarter of the way from 1 to 0.5 is 0.875, times the sound's 0.5.
    EXPECT_NEAR(record(960)[240].left, 0.4375f, precision);
    mixer.set_gain(voice, 2, 0.01f);
    // Halfway from 1 to 2 is 1.5, and the bus stays at 0.5: 0.5 * 1.5 * 0.5.
    EXPECT_NEAR(record(480)[239].left, 0.375f, precision);

    mixer.stop_bus(2, 0);
    EXPECT_TRUE(mixer.is_playing(voice));
    mixer.stop_bus(3, 0);
    mixer.set_gain(voice, 1, 0);  // too late
    EXPECT_FALSE(mixer.is_playing(voice));
    // A stopped voice is no longer playing, yet it counts until its tail has been mixed.
    EXPECT_EQ(mixer.voice_count(), 1);
    const std::vector<Frame> tail = record(50);
    // The tail starts from 0.5 and is half gone at its 24th frame. Had the late set_gain()
    // counted, it would have started from 0.25.
    EXPECT_NEAR(tail[23].left, 0.25f, precision);
    EXPECT_EQ(tail[49].left, 0);
    EXPECT_EQ(mixer.voice_count(), 0);
}

TEST_F(MixerTest, TheLimiterBendsOnlyWhatIsLoudAndTheLevelsSeeItsOutput) {
    mixer.play(steady(), {});
    // Above 0.8 an excess d becomes 0.2 * d / (d + 0.2), so the output nears 1 without reaching
    // it: for 0.9, d is 0.1 and adds 0.0667. A negative gain counts as 0.
    for (const auto& [sum, limited] : {std::pair{0.8f, 0.8f}, {0.9f, 0.8667f}, {1, 0.9f}, {3, 0.9833f}, {-1, 0}}) {
        // Doubled, because the sound is at half of full scale.
        mixer.set_master_gain(2 * sum);
        expect_left({limited});
        float peak = -1, rms = -1;
        // Taking the levels also starts them afresh, or the last case would still see the peak of
        // the one before. Over a single frame, peak and rms are the same.
        mixer.take_levels(peak, rms);
        EXPECT_NEAR(peak, limited, precision);
        EXPECT_NEAR(rms, limited, precision);
    }
}

TEST_F(MixerTest, AStreamIsSilentWhileDryAndEndsWhenFinished) {
    // Gives two stereo frames at its first read and none after that, and is finished only when the
    // test says so.
    struct Trickle : StreamSource {
        size_t waiting = 2;
        bool over = false;

        size_t read(float* frames, size_t) override {
            std::fill_n(frames, 2 * waiting, 0.5f);
            return std::exchange(waiting, 0);
        }
        bool finished() override { return over; }
    };
    const auto source = std::make_shared<Trickle>();
    const VoiceId voice = mixer.play_stream(source, {.gain = 0.5f});
    expect_left({0.25f, 0.25f, 0});
    expect_left({0, 0});
    EXPECT_TRUE(mixer.is_playing(voice));
    source->over = true;
    record(1);
    // Only the test's own pointer is left: the mixer has let go of the finished stream.
    EXPECT_EQ(source.use_count(), 1);
}

TEST(MixerPump, CarriesFractionsOfAFrameAndTheRecordingIsWrittenAtTheEnd) {
    const test::LogCapture log;
    const test::TempFolder folder;
    {
        Mixer mixer;
        mixer.start_capture(folder / "second.wav");
        for (int frame = 0; frame < 144; ++frame) {
            // A 144th of a second is 333 1/3 frames; without the fractions, 48 frames of the
            // second would be missing. The excess of 0.00001 s is under half a frame and only
            // guards against rounding.
            mixer.update(1.00001 / 144);
        }
    }
    // A header of 44 bytes, then two 16-bit samples a frame. No stop_capture() was called, so the
    // mixer's destructor wrote this.
    EXPECT_EQ(std::filesystem::file_size(folder / "second.wav"), 44u + 4 * output_rate);
    EXPECT_TRUE(log.contains("(1.0 s)"));
}

// Whether this machine has an output or not, a sound runs its course.
TEST(MixerOutput, OpeningNeverLeavesVoicesHanging) {
    const test::LogCapture log;
    Mixer mixer;
    const bool opened = mixer.open();
    EXPECT_NE(opened, log.contains("the game runs silent"));
    const VoiceId voice = mixer.play(sound(std::vector<int16_t>(480)), {});
    EXPECT_TRUE(test::wait_until([&] {
        // Time has to be moved on by hand, as a mixer with no output has nothing else to drive it.
        mixer.update(0.01);
        return !mixer.is_playing(voice);
    }));
}

}  // namespace
}  // namespace eng::audio
