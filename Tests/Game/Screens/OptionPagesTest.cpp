// The rules behind the options pages' rows: offered sizes, render scales, the microphone meter, the crosshair, the
// credits.
#include <gtest/gtest.h>

#include "Game/Audio/VoiceChat.h"
#include "Game/Screens/Options/Credits.h"
#include "Game/Screens/Options/CrosshairEdit.h"
#include "Game/Screens/Options/FidelitySteps.h"
#include "Game/Screens/Options/Resolutions.h"
#include "Game/Screens/Options/SoundPreview.h"
#include "Tests/Engine/Audio/FakeMicrophone.h"

namespace brn {
namespace {

using Sizes = std::vector<eng::PixelSize>;

const Sizes window_sizes = {{800, 600}, {1024, 768}, {1280, 720}, {1600, 900}};
const Sizes wide_sizes = {{1280, 720}, {1600, 900}, {1920, 1080}};
constexpr eng::PixelSize monitor{1920, 1080};

TEST(OptionPagesTest, TheWholeScreenOffersItsOwnSizeFirstAndOnce) {
    // The size {0, 0} stands for the screen's own. The monitor's 1920 x 1080 is therefore taken
    // out of the list, or it would be offered twice. In a window the list stays as it is.
    const Sizes offered = resolution_choices(wide_sizes, true, monitor);
    EXPECT_EQ(offered, (Sizes{{0, 0}, {1280, 720}, {1600, 900}}));
    EXPECT_EQ(resolution_choices(wide_sizes, false, monitor), wide_sizes);
}

TEST(OptionPagesTest, FittingTheSizeToTheOfferedOnes) {
    Settings copy;
    copy.width = 700;
    fit_resolution(copy, window_sizes);
    EXPECT_EQ(current_size(copy), (eng::PixelSize{800, 600}));

    // 1600 x 900 is too wide for 1500 x 1000, so the largest size that fits both ways is taken,
    // 1280 x 720. The 700 above fits none and gets the smallest.
    copy.width = 1500;
    copy.height = 1000;
    fit_resolution(copy, window_sizes);
    EXPECT_EQ(current_size(copy), (eng::PixelSize{1280, 720}));

    // From here the current size is read from the full-screen fields, and the window's width has
    // to come through both fittings untouched.
    copy.display = true;
    copy.full_width = 1366;
    copy.aspect = 4;
    const Sizes whole = resolution_choices(wide_sizes, true, monitor);
    fit_resolution(copy, whole);
    EXPECT_EQ(current_size(copy), (eng::PixelSize{1600, 900})) << "the largest of the shape below the screen's own";
    copy.aspect = 0;
    // The first fitting overwrote the width, so it is set again to start from a size that is not
    // offered. With no shape chosen the screen's own size wins.
    copy.full_width = 1366;
    fit_resolution(copy, whole);
    EXPECT_EQ(current_size(copy), (eng::PixelSize{0, 0}));
    EXPECT_EQ(copy.width, 1280) << "the window's size stays";
}

TEST(OptionPagesTest, StepingThroughSizes) {
    // An offered size wraps at both ends of the list.
    EXPECT_EQ(step_resolution(window_sizes, {1600, 900}, 1), (eng::PixelSize{800, 600}));
    EXPECT_EQ(step_resolution(window_sizes, {800, 600}, -1), (eng::PixelSize{1600, 900}));
    // A size that is not offered moves to its neighbour in the direction of the step: 1100 lies
    // between 1024 and 1280. Beyond an end it stops at that end and does not wrap.
    EXPECT_EQ(step_resolution(window_sizes, {1100, 700}, 1), (eng::PixelSize{1280, 720}));
    EXPECT_EQ(step_resolution(window_sizes, {1100, 700}, -1), (eng::PixelSize{1024, 768}));
    EXPECT_EQ(step_resolution(window_sizes, {5000, 700}, 1), (eng::PixelSize{1600, 900}));
    EXPECT_EQ(step_resolution(window_sizes, {500, 700}, -1), (eng::PixelSize{800, 600}));
}

TEST(OptionPagesTest, TheRenderScaleShownIsTheNearestStep) {
    const struct {
        float scale;
        const char* shown;
    } cases[] = {{1, "100%"}, {0.9f, "85%"}, {0.925f, "100%"}, {0.8f, "75%"}, {3, "200%"}, {0, "50%"}};
    for (const auto& test : cases)
        EXPECT_STREQ(render_scale_steps[nearest_render_scale(test.scale)].label, test.shown) << test.scale;
    EXPECT_EQ(drawn_size_note({1600, 900}, 2), "The match is drawn at 3200 x 1800, then made finer.");
    EXPECT_EQ(drawn_size_note({1600, 900}, 0.5f), "The match is drawn at 800 x 450, then enlarged.");
    EXPECT_EQ(drawn_size_note({1600, 900}, 1), "The match is drawn at 1600 x 900.");
    // -1 means that no look is chosen: a step forward begins at the first of the four and a step
    // back at the last.
    EXPECT_EQ(step_fidelity_look(-1, 1), 0);
    EXPECT_EQ(step_fidelity_look(-1, -1), 3);
    EXPECT_EQ(step_fidelity_look(3, 1), 0);
}

TEST(OptionPagesTest, TheMicrophoneMeter) {
    Settings copy;
    // The number of bars is the level times the microphone volume times 30, at most 20: 0.3 gives
    // 9, and a third at volume 2 fills the meter.
    EXPECT_EQ(microphone_level_line(0.3f, copy, "Opus"), "Level  |||||||||...........  (Opus)");
    copy.mic_volume = 2;
    EXPECT_EQ(microphone_level_line(1 / 3.0f, copy, "ADPCM"), "Level  ||||||||||||||||||||  (ADPCM)");
    copy.mic_volume = 1;
    copy.voice_mode = VoiceMode::activation;
    // The threshold is compared with the level as the meter shows it, not with the raw one. 0.2
    // fills 6 of 20 cells, or 0.3, and stays quiet; 0.4 fills 12, or 0.6, and is sent although 0.4
    // itself is below 0.5.
    copy.voice_threshold = 0.5f;
    EXPECT_EQ(microphone_level_line(0.2f, copy, "Opus"), "Level  ||||||..............  quiet  (Opus)");
    EXPECT_EQ(microphone_level_line(0.4f, copy, "Opus"), "Level  ||||||||||||........  sent  (Opus)");

    Settings in_force;
    copy.music_volume = 0.1f;
    copy.sharp_ui = false;
    const Settings heard = previewed_volumes(in_force, copy);
    EXPECT_EQ(heard.music_volume, 0.1f);
    EXPECT_TRUE(heard.sharp_ui) << "only the sound is previewed";
}

// A voice link that belongs to no server or room. Any frame sent through it fails the test,
// because the microphone test has to be played back locally.
struct OffAServer : VoiceLink {
    bool joined() const override { return false; }
    bool in_room() const override { return false; }
    bool in_team_match() const override { return false; }
    std::optional<std::string> member_name(uint32_t) const override { return std::nullopt; }
    std::vector<proto::VoiceRelay> take_voice_frames() override { return {}; }
    void send_voice(const proto::VoiceFrame&) override { ADD_FAILURE() << "the test is played back off a server"; }
};

TEST(OptionPagesTest, TheLineUnderTheMicrophoneTestIsLeftOutWithNoMicrophone) {
    eng::audio::Mixer mixer;
    test::FakeMicrophone device;
    VoiceChat voice(&mixer, proto::VoiceCodec::opus, device.opener());
    OffAServer link;
    const Settings copy;
    // Runs one update and then reads the line, in that order, since the text depends on what the
    // update found out about the microphone. The time passed is 0 in each call, so changes come
    // from the device and the tick box alone.
    const auto shown = [&](bool mic_test) {
        voice.update(0, link, copy, false, mic_test);
        return microphone_note(voice, copy, mic_test);
    };

    EXPECT_EQ(microphone_note(voice, copy, true), "Level  ....................  (Opus)")
        << "the empty meter shows from the frame the test is ticked, before the capture starts";
    EXPECT_FALSE(voice.microphone().capturing());

    // Having no microphone at all leaves the line out, whereas any other refusal is shown word for
    // word.
    device.refusal = eng::audio::no_capture_device;
    EXPECT_EQ(shown(true), "");
    device.refusal = "The microphone cannot be opened.";
    EXPECT_EQ(shown(true), device.refusal);
    EXPECT_EQ(shown(false), device.refusal) << "the reason stays until the microphone starts";

    device.refusal.clear();  // plugged in
    EXPECT_EQ(shown(true), "Level  ....................  (Opus)");
    // One full voice frame at 0.5 fills 0.5 times 30, or 15 bars.
    device.hear(std::vector<float>(voice_frame_samples, 0.5f));
    EXPECT_EQ(shown(true), "Level  |||||||||||||||.....  (Opus)");
    EXPECT_EQ(shown(false), "");
}

TEST(OptionPagesTest, TheCrosshairKeepsWholeLengthsAndNeverVanishes) {
    Crosshair crosshair;
    // Half a pixel is rounded up to 13. With the lines off the dot must be on, or there would be
    // nothing left to see.
    crosshair.length = 12.5f;
    crosshair.lines = false;
    tidy_crosshair(crosshair);
    EXPECT_EQ(crosshair.length, 13);
    EXPECT_TRUE(crosshair.dot);

    crosshair.red = 255;
    crosshair.alpha = 100;
    // Stepping forward from no preset gives 0, so this applies preset 3. A preset changes the
    // shape and leaves the player's colour and opacity.
    const Crosshair cross = apply_crosshair_preset(crosshair, step_crosshair_preset(-1, 1) + 3);
    EXPECT_EQ(cross.preset(), 3);
    EXPECT_EQ(cross.red, 255);
    EXPECT_EQ(cross.alpha, 100);
    EXPECT_EQ(step_crosshair_preset(-1, -1), 6);
    EXPECT_EQ(step_crosshair_preset(6, 1), 0);

    EXPECT_EQ(preview_spread(1.0), 0);
    EXPECT_NEAR(preview_spread(2.6), 12, 0.01);
    // The preview repeats every 3.2 seconds, so 5.8 shows the same spread as 2.6.
    EXPECT_NEAR(preview_spread(3.2 + 2.6), 12, 0.01);
}

TEST(OptionPagesTest, TheCreditsKeepTheirShape) {
    // One counter for each kind, indexed by the value of the enum; a new kind needs a larger
    // array. The counts below add up to the 72 lines.
    int kinds[6] = {};
    for (const CreditLine& line : credit_lines())
        ++kinds[static_cast<int>(line.kind)];
    EXPECT_EQ(credit_lines().size(), 72u);
    EXPECT_EQ(kinds[static_cast<int>(CreditKind::title)], 1);
    EXPECT_EQ(kinds[static_cast<int>(CreditKind::heading)], 5);
    EXPECT_EQ(kinds[static_cast<int>(CreditKind::big_name)], 8);
    EXPECT_EQ(kinds[static_cast<int>(CreditKind::name)], 27);
    EXPECT_EQ(kinds[static_cast<int>(CreditKind::line)], 18);
    EXPECT_EQ(kinds[static_cast<int>(CreditKind::blank)], 13);
    // The two headings hold all 27 names between them, 24 and 3. A heading has to match in full,
    // so the singular finds nothing.
    EXPECT_EQ(credits_count("BETA TESTERS"), 24u);
    EXPECT_EQ(credits_count("DONATED DURING DEVELOPMENT"), 3u);
    EXPECT_EQ(credits_count("BETA TESTER"), 0u);
    EXPECT_EQ(credits_count("BRANNOCH"), 0u) << "big names do not count";
}

}  // namespace
}  // namespace brn
