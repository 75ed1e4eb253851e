// Voice chat between two players, through the real messages and codecs.
#include "Game/Audio/VoiceChat.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Game/Settings/Settings.h"
#include "Tests/Engine/Audio/FakeMicrophone.h"
#include "Tests/Support/LogCapture.h"

namespace brn {
namespace {

using Lines = std::vector<std::string>;

// Runs talkers and listeners without a sound device or a server: a fake microphone supplies the
// speech and a fake link collects what is sent. A Player bundles these with its own clock, which
// moves only when update is given seconds. Speech goes from say through the microphone and the
// codec into link.sent; a test hands such frames to receive, which queues them as relayed and
// updates at once, so the counters can be read straight after. The last test drives VoiceStream
// alone, the step between decoded speech and the mixer.
constexpr uint32_t ada = 7;
// The two levels lie on either side of what voice activation takes for speech.
constexpr float loud = 0.3f;
constexpr float quiet = 0.01f;

struct FakeLink : VoiceLink {
    bool on_server = true;
    bool in_a_room = true;
    bool team_match = false;
    std::vector<proto::VoiceFrame> sent;
    std::vector<proto::VoiceRelay> relayed;

    bool joined() const override { return on_server; }
    bool in_room() const override { return in_a_room; }
    bool in_team_match() const override { return team_match; }
    // Only ada has a name; other ids stand for speakers whom the room does not know.
    std::optional<std::string> member_name(uint32_t peer_id) const override {
        return peer_id == ada ? std::optional<std::string>("Ada") : std::nullopt;
    }
    std::vector<proto::VoiceRelay> take_voice_frames() override { return std::exchange(relayed, {}); }
    void send_voice(const proto::VoiceFrame& frame) override {
        // Encoding and decoding again means that sent holds what a receiver would get, not just
        // what was passed in.
        EXPECT_TRUE(proto::decode_voice(proto::encode_voice(frame), sent.emplace_back()));
    }
};

struct Player {
    // voice takes the mixer and the device's opener, so both must be declared before it.
    explicit Player(proto::VoiceCodec codec = proto::VoiceCodec::opus) : voice(&mixer, codec, device.opener()) {}

    // The clock moves before the call, so the voice chat sees the new time. With 0 seconds it is
    // asked again at the same moment.
    void update(double seconds = 0) { voice.update(now += seconds, link, settings, key_held, mic_test); }

    // The microphone must be open.
    void say(float level, int frames = 1) {
        std::vector<float> tone(voice_frame_samples * frames);
        for (float& sample : tone) {
            // The count of samples runs on from call to call, so the tone has no jump where two
            // calls meet.
            sample = level * std::sin(0.17f * static_cast<float>(samples_said++));
        }
        device.hear(tone);
        update(0.04 * frames);
    }

    void open_microphone_and_say(int frames) {
        key_held = true;
        // This update opens the microphone; speech given to the device before it would not be
        // captured.
        update();
        say(loud, frames);
    }

    void receive(const proto::VoiceFrame& frame, uint32_t speaker = ada) {
        link.relayed.push_back({speaker, frame.echo, frame.sequence, frame.codec, frame.data});
        update();
    }

    eng::audio::Mixer mixer;
    test::FakeMicrophone device;
    FakeLink link;
    Settings settings;
    VoiceChat voice;
    double now = 100;
    int samples_said = 0;
    bool key_held = false;
    bool mic_test = false;
};

TEST(VoiceChat, SpeechIsHeardInEitherCodec) {
    for (const auto codec : {proto::VoiceCodec::opus, proto::VoiceCodec::adpcm}) {
        // The listener stays on its default codec in both rounds, so each frame must be decoded by
        // the codec it names.
        Player talker(codec), listener;
        talker.link.team_match = true;
        talker.open_microphone_and_say(10);
        EXPECT_EQ(talker.voice.overlay_lines(talker.now, false), Lines{"You are talking"});
        for (const proto::VoiceFrame& frame : talker.link.sent) {
            EXPECT_TRUE(frame.codec == codec && frame.team_only && !frame.echo);
            listener.receive(frame);
        }
        EXPECT_EQ(listener.voice.counters().heard, 10u);
        EXPECT_EQ(listener.voice.overlay_lines(listener.now, false), Lines{"Ada is talking"});

        float peak = 0, rms = 0;
        listener.mixer.update(0.4);
        listener.mixer.take_levels(peak, rms);
        // A sine of peak 0.3 has a level of 0.3 / 1.41 = 0.212, and playback raises it by half to
        // 0.318. The tolerance leaves room for what the codecs lose.
        EXPECT_NEAR(rms, loud * 1.5f / std::sqrt(2.0f), 0.04f) << talker.voice.codec_name();

        EXPECT_TRUE(listener.voice.talkers(listener.now + 0.36).empty());
        // After three seconds of silence the speaker's stream is given up, and the mixer needs a
        // moment more to drop its voice.
        listener.update(3.01);
        listener.mixer.update(0.06);
        EXPECT_EQ(listener.mixer.voice_count(), 0);
    }
}

TEST(VoiceChat, ShortGapsAreFilledAndLateFramesDropped) {
    Player talker, listener;
    talker.open_microphone_and_say(12);
    struct Step {
        size_t frame;
        uint32_t heard, recovered;
    };
    // The sequence numbers wrap between the first two.
    for (const Step step : {Step{0, 1, 0}, {1, 2, 0}, {4, 3, 2}, {3, 3, 2}, {4, 3, 2}, {9, 4, 2}, {11, 5, 3}}) {
        proto::VoiceFrame frame = talker.link.sent.at(step.frame);
        // Lowering each number by one makes the first wrap to the top of the range, while the
        // distances between the frames stay the same.
        --frame.sequence;
        listener.receive(frame);
        const VoiceChat::Counters& counters = listener.voice.counters();
        EXPECT_EQ(std::pair(counters.heard, counters.recovered), std::pair(step.heard, step.recovered)) << step.frame;
    }
}

TEST(VoiceChat, MutedSwitchedOffAndGarbledVoicesAreNotPlayed) {
    Player talker, listener;
    talker.open_microphone_and_say(1);
    const proto::VoiceFrame frame = talker.link.sent.at(0);
    // The name is matched without regard to case. The later frames come from ids 8 and 9, which
    // this mute does not cover, so each is refused for its own reason.
    listener.settings.voice_muted = {"aDA"};
    listener.receive(frame);
    listener.receive({.codec = proto::VoiceCodec::adpcm, .data = {0, 0, 99, 0, 0}}, 8);
    listener.receive({.codec = proto::VoiceCodec::opus, .data = {0xFF}}, 8);
    listener.settings.voice = false;
    listener.receive(frame, 9);
    EXPECT_EQ(std::pair(listener.voice.counters().muted, listener.voice.counters().heard), std::pair(1u, 0u));
    EXPECT_EQ(listener.mixer.voice_count(), 0);
}

TEST(VoiceChat, PushToTalkSendsOnlyWhatIsSaidInARoomWithTheKeyDown) {
    Player player;
    player.key_held = true;
    // Outside a room the key alone must not open the microphone.
    player.link.in_a_room = false;
    player.update();
    EXPECT_FALSE(player.voice.microphone().capturing());

    player.link.in_a_room = true;
    player.open_microphone_and_say(2);
    player.key_held = false;
    player.say(loud);
    EXPECT_FALSE(player.voice.talking());
    player.key_held = true;
    player.say(loud);  // gathered before the key went down
    EXPECT_EQ(player.link.sent.size(), 2u);

    player.key_held = false;
    // The microphone stays open for a while after the key is released: it still captures after 29
    // s and is closed at 31 s.
    player.update(29);
    EXPECT_TRUE(player.voice.microphone().capturing());
    player.update(2);
    EXPECT_FALSE(player.voice.microphone().capturing());
}

TEST(VoiceChat, ActivationSendsTheOnsetAndATail) {
    Player player;
    player.settings.voice_mode = VoiceMode::activation;
    player.update();
    player.say(quiet, 3);
    EXPECT_TRUE(player.link.sent.empty());
    player.say(loud);
    // The loud frame and the quiet one just before it, so that the start of a word is not cut off.
    EXPECT_EQ(player.link.sent.size(), 2u);
    player.update(0.3);
    // Now 0.34 s after the loud frame, still within the tail. The next quiet frame comes at 0.48 s
    // and is not sent.
    player.say(quiet);
    EXPECT_EQ(player.link.sent.size(), 3u);
    player.update(0.1);
    player.say(quiet);
    EXPECT_EQ(player.link.sent.size(), 3u);
}

TEST(VoiceChat, TheMicrophoneTestIsHeardOnAndOffAServerWithVoiceOff) {
    Player player;
    player.settings.voice = false;
    player.mic_test = true;
    player.link.on_server = player.link.in_a_room = false;
    player.voice.set_test_tone(true, false);
    // The test tone arrives in its own time, so the test polls. The comma runs an update before
    // each look at the counter.
    ASSERT_TRUE(test::wait_until([&] { return player.update(), player.voice.counters().heard >= 3; }));
    EXPECT_GT(player.voice.counters().peak_heard, 0.4f);
    EXPECT_TRUE(player.link.sent.empty());
    EXPECT_EQ(player.voice.overlay_lines(player.now, true), Lines{"You (microphone test)"});

    player.link.on_server = true;
    // On a server the test goes out and is heard when it comes back, so sending alone must leave
    // this count unchanged.
    const uint32_t heard = player.voice.counters().heard;
    ASSERT_TRUE(test::wait_until([&] { return player.update(), !player.link.sent.empty(); }));
    player.receive(player.link.sent[0]);
    EXPECT_EQ(player.voice.counters().heard, heard + 1);
}

TEST(VoiceChat, AMicrophoneThatWillNotStartIsLoggedOnceAndTriedAgain) {
    const test::LogCapture log;
    Player player;
    player.key_held = true;
    player.device.refusal = "No microphone is connected.";
    player.update();
    player.update();
    EXPECT_EQ(player.voice.shown_error(), player.device.refusal);
    EXPECT_TRUE(log.contains("voice: No microphone"));
    EXPECT_EQ(log.text().find("voice:"), log.text().rfind("voice:"));

    player.device.refusal.clear();
    // The clock has not moved since the refusal, so the retry does not wait.
    player.open_microphone_and_say(1);
    EXPECT_EQ(player.voice.shown_error(), "");
    EXPECT_EQ(player.link.sent.size(), 1u);
}

TEST(VoiceStream, WaitsForEnoughSpeechAndKeepsTheNewestSecond) {
    VoiceStream stream;
    std::vector<float> frames(2 * 50000);
    // One sample short of the 1280 at which the stream starts to play.
    stream.push(std::vector<int16_t>(1279, 24576));
    EXPECT_EQ(stream.read(frames.data(), 4), 0u);
    stream.push(std::vector<int16_t>(1, 24576));
    ASSERT_EQ(stream.read(frames.data(), 4), 4u);
    // 24576 / 32768 is 0.75. Each sample becomes three output frames, reached in even steps from
    // silence, with the same value in both ears.
    EXPECT_EQ(std::vector(frames.begin(), frames.begin() + 8), (std::vector<float>{0, 0, .25, .25, .5, .5, .75, .75}));
    EXPECT_EQ(stream.read(frames.data(), 50000), 3 * 1280u - 4);

    stream.push(std::vector<int16_t>(640));
    // Having run dry, the stream waits for 1280 samples again, and 640 are not enough.
    EXPECT_EQ(stream.read(frames.data(), 4), 0u);
    stream.push(std::vector<int16_t>(20000));
    // Of the 20640 samples now waiting, only the newest 16000 are kept, and three frames for each
    // make 48000.
    EXPECT_EQ(stream.read(frames.data(), 50000), 48000u);
}

}  // namespace
}  // namespace brn
