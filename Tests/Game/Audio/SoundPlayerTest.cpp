// The sound player on a small sound archive.
#include "Game/Audio/SoundPlayer.h"

#include <gtest/gtest.h>

#include "Common/Rules/PackRegistry.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Audio/SoundFile.h"
#include "Game/Settings/Settings.h"
#include "Tests/Support/DataFolder/DataFolder.h"
#include "Tests/Support/LogCapture.h"

namespace brn {
namespace {

// Plays steady one-second sounds from a small archive through a real mixer and judges the player
// by the level that comes out, by the number of voices and by what was logged. SetUp joins the
// player to the mixer and the archive; a test then plays something and lets gain_heard run the
// mixer for a moment. Stops and changes of volume need mixer time to take effect, so the updates
// between the steps are part of the tests.
constexpr float file_level = 0.5f;

// The level is constant, so the measured peak depends on the gain and not on the moment of
// measuring. 16384 of 32768 is file_level.
eng::Bytes steady_sound() {
    return eng::audio::encode_wav(std::vector<int16_t>(8000, 16384), 1, 8000);
}

eng::Bytes sound_list() {
    // Only default files are given, so the steps on metal that the tests ask for have to fall back
    // to them.
    const qv::SoundEntry walk{.name = "Walk",
                              .near_distance = 5,
                              .far_distance = 20,
                              .volume = 0.5f,
                              .files = {{"default", {"steps/a.wav", "steps/b.wav"}}}};
    const qv::WeaponSoundRow weapons[] = {
        {.name = "Own", .key = "glock23", .attack = {"a.wav"}},
        {.name = "Rifles", .key = class_sound_name(WeaponClass::rifle), .attack = {"a.wav"}},
    };
    const std::string xml = qv::write_sound_list({&walk, 1}, weapons);
    return {xml.begin(), xml.end()};
}

class SoundPlayerTest : public testing::Test {
protected:
    // The .mp3 entries hold WAV data and still load, so the content decides how a file is decoded,
    // not its name. The mixer and the assets must be set before the menu sounds are loaded.
    void SetUp() override {
        const qv1::data::ArchiveFile files[] = {
            {"qvsound.xml", sound_list()},   {"bu4.mp3", steady_sound()},     {"glum.mp3", steady_sound()},
            {"steps/a.wav", steady_sound()}, {"steps/b.wav", steady_sound()}, {"broken.wav", {1, 2, 3}},
        };
        data.add(test::LibraryKind::sound, {std::begin(files), std::end(files)});
        sounds.mixer = &mixer;
        sounds.assets = &data.assets;
        sounds.load_menu_sounds();
    }

    // The gain that what is playing is heard at, in the louder ear.
    float gain_heard() {
        // The first take throws away the levels gathered so far, so that the second covers just
        // these 10 ms.
        float peak = 0, rms = 0;
        mixer.take_levels(peak, rms);
        mixer.update(0.01);
        mixer.take_levels(peak, rms);
        return peak / file_level;
    }

    test::LogCapture log;
    test::DataFolder data;
    eng::audio::Mixer mixer;
    // Declared last and so destroyed first, while the mixer and the assets it points to still
    // exist.
    SoundPlayer sounds;
};

TEST_F(SoundPlayerTest, AFileIsDecodedOnceAndAFailureLoggedOnce) {
    EXPECT_TRUE(log.contains("Sounds: 1 of 10 menu sounds, music 1.0 s at 8000 Hz"));
    ASSERT_TRUE(sounds.load("Steps\\A.WAV"));
    EXPECT_EQ(sounds.load("Steps\\A.WAV"), sounds.load("steps/a.wav"));

    // A refused play returns 0. The second spelling of the missing file must not log it again,
    // hence the equal first and last positions below.
    EXPECT_EQ(sounds.play_own("missing.wav") + sounds.play_own("MISSING.wav") + sounds.play_own("broken.wav"), 0);
    EXPECT_TRUE(log.contains("Sound missing.wav: not in the sound archives"));
    EXPECT_EQ(log.text().find("missing.wav"), log.text().rfind("missing.wav"));
    EXPECT_TRUE(log.contains("Sound broken.wav: no MPEG audio frames"));
}

TEST_F(SoundPlayerTest, AListedSoundFadesWithDistanceAndFromBehind) {
    sounds.set_listener({100, 0, 0}, 0);
    // The listed volume 0.5 times the asked 2 gives 1 up to 5 m. From there the gain is 5 /
    // distance: 0.5 at 10 m, 0.25 at 20 m. Beyond the far distance it also fades to nothing at
    // twice that, so 30 m gives half of 5 / 30 * 1.5 = 0.25.
    const std::pair<float, float> gains_by_metres_ahead[] = {{4, 1},       {10, 0.5f}, {20, 0.25f},
                                                             {30, 0.125f}, {40, 0},    {-10, 0.41f}};
    for (const auto& [metres, gain] : gains_by_metres_ahead) {
        const auto voice = sounds.play_listed("walk", "metal", eng::Vec3{100, 0, 100 * metres}, 2);
        EXPECT_EQ(voice != 0, gain > 0) << metres;
        EXPECT_NEAR(gain_heard(), gain, 1e-3) << metres;
        sounds.stop_match_sounds();
        // Time for the stopped voice to die away, or it would add to the level of the next
        // distance.
        mixer.update(0.2);
    }
    EXPECT_EQ(sounds.play_listed("nothing", "metal", {}), 0);

    sounds.log_sounds = true;
    // Without a position the sound is the player's own and keeps its listed 0.5. Twelve plays let
    // both files of the entry come up.
    for (int i = 0; i < 12; ++i) {
        sounds.play_listed("walk", "metal", {});
    }
    EXPECT_TRUE(log.contains("steps/a.wav (yours), gain 0.50") && log.contains("steps/b.wav (yours)"));
}

// Yaw 0 looks along +z and 90 along +x. The pan is 0.85 at 10 m to the side but only 0.5 at 1.5 m,
// so near sounds stay closer to the middle.
TEST(Listener, TheSideFollowsTheHeading) {
    const eng::Vec3 east{1000, 0, 0};
    EXPECT_NEAR(Listener{.yaw = 0}.bearing_of(east).pan, 0.85f, 1e-4);
    EXPECT_NEAR(Listener{.yaw = 90}.bearing_of(east).pan, 0, 1e-4);
    EXPECT_NEAR(Listener{.yaw = 180}.bearing_of(east).pan, -0.85f, 1e-4);
    EXPECT_NEAR(Listener{}.bearing_of({-150, 0, 0}).pan, -0.5f, 1e-4);
    EXPECT_EQ(Listener{}.bearing_of({0, 500, 0}).level, 1);
}

TEST_F(SoundPlayerTest, TheClickSoundsOnceAFrameAtTheMenusVolume) {
    sounds.apply_volumes({.master_volume = 0.5f, .effects_volume = 0, .ui_volume = 0.5f});
    mixer.update(0.2);
    sounds.play_own("steps/a.wav");
    sounds.play_menu(MenuSound::click);
    sounds.play_menu(MenuSound::click);
    sounds.play_menu(static_cast<MenuSound>(10));
    // Master and menu volume make 0.25, and the click's own share of 0.8 makes that 0.2. A second
    // click in the same frame would have doubled it.
    EXPECT_NEAR(gain_heard(), 0.2f, 1e-3);
    sounds.begin_frame();
    sounds.play_menu(MenuSound::click);
    // The first click lasts a second and is still sounding, so the new one adds to it.
    EXPECT_NEAR(gain_heard(), 0.4f, 1e-3);
}

TEST_F(SoundPlayerTest, TheMusicLoopsAndIsNoMatchSound) {
    sounds.set_music(true);
    sounds.set_music(true);
    sounds.stop_match_sounds();
    mixer.update(3);
    // Three seconds outlast the one-second file, so it has looped. Two voices from the double
    // switch-on would give 2.
    EXPECT_NEAR(gain_heard(), 1, 1e-3);
    sounds.set_music(false);
    sounds.set_music(true);
    // The old voice is still fading out while the new one starts.
    EXPECT_EQ(mixer.voice_count(), 2);
    mixer.update(1.1);
    EXPECT_EQ(mixer.voice_count(), 1);
}

TEST_F(SoundPlayerTest, AWeaponWithoutSoundsBorrowsThem) {
    const auto row_name = [&](uint16_t id) {
        const qv::WeaponSoundRow* row = sounds.weapon_sounds(id);
        return row ? row->name : "none";
    };
    EXPECT_EQ(row_name(weapon_by_name("glock23")->id), "Own");
    EXPECT_EQ(row_name(weapon_by_name("evl_scar_h")->id), "Rifles");

    WeaponDef borrowed = *weapon_by_name("ak74");
    borrowed.id = 0x8000;
    borrowed.like = "glock23";
    EXPECT_EQ(row_name(borrowed.id), "none");
    pack::mount({.weapons = {borrowed}});
    // The id was looked up before the pack was mounted and gave nothing, so the player has to
    // forget its answers before it can find the row of the weapon named in like.
    sounds.clear_weapon_sounds();
    EXPECT_EQ(row_name(borrowed.id), "Own");
    // Mounted packs are shared by the whole process and would reach into later tests.
    pack::unmount_all();
}

}  // namespace
}  // namespace brn
