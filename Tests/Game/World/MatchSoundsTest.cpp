// The match's sounds on a small sound archive, heard through the sound player's log of every sound it plays.
#include "Game/World/MatchSounds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Common/Rules/Radio.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Audio/Mixer.h"
#include "Engine/Audio/SoundFile.h"
#include "Tests/Support/DataFolder/DataFolder.h"
#include "Tests/Support/LogCapture.h"

namespace brn {
namespace {

// Packs short identical sounds and a sound list into a test archive, loads them into a real
// SoundPlayer and drives MatchSounds with hand-picked positions and times. The player logs what it
// plays; heard() turns the new part of that log into a list that the tests compare with the
// expected files and gains. Because heard() also marks the log as read, a bare call to it discards
// sounds that a test does not care about. Clock times are given by the tests, so strides, falls
// and reload delays are exact.
constexpr uint32_t own_id = 1;
// In cm per second, fast enough to count as running; the 50 used for the slow step in the stride
// test is not.
const eng::Vec3 running{300, 0, 0};

// 800 samples at 8000 a second last a tenth of a second. The content does not matter, as the tests
// go by file names and gains.
eng::Bytes short_sound() {
    return eng::audio::encode_wav(std::vector<int16_t>(800, 8000), 1, 8000);
}

// The radio entry in the sound list goes by the text of the phrase itself, so the name is taken
// from the radio rules and stays right if the wording changes.
std::string moving_out() {
    return radio_phrase(RadioMenu::command, 0);
}

eng::Bytes sound_list() {
    const qv::SoundEntry entries[] = {
        {.name = "Walk", .files = {{"default", {"walk/concret.wav"}}, {"metal", {"walk/metal.wav"}}}},
        {.name = "Jump", .files = {{"default", {"jump.wav"}}}},
        {.name = "Kill", .files = {{"wexmoorkill", {"kill/wexmoor.wav"}}, {"headshotkill", {"kill/head.wav"}}}},
        {.name = moving_out(), .files = {{"man", {"radio_eng_moveout.wav"}}}},
        {.name = "Explosion",
         .files = {{"rgd5", {"boom/rgd5.wav"}}, {"m69", {"boom/m69.wav"}}, {"concret", {"boom/concret.wav"}}}},
        {.name = "FlashBang", .files = {{"default", {"boom/flash.wav"}}}},
        {.name = "SmokeGrenadeImpact", .files = {{"default", {"boom/smoke.wav"}}}},
        {.name = "BodyCenter", .files = {{"default", {"body/centre.wav"}}}},
        {.name = "KnifeImpact", .files = {{"fabric", {"body/knife.wav"}}}},
        {.name = "BodyVoice", .files = {{"man", {"body/man.wav"}}, {"woman", {"body/woman.wav"}}}},
    };
    // The key is the weapon's name in the rules, the same "ak74" that the tests pass to
    // weapon_by_name.
    qv::WeaponSoundRow rifle{.name = "AK-74", .key = "ak74", .attack = {"ak/fire.wav"}};
    // Each of the five reload stages is a list of its own with one file in it, so a stage has no
    // choice of sounds and the log is predictable.
    for (int i = 1; i <= 5; ++i)
        rifle.reload.push_back({"ak/reload" + std::to_string(i) + ".wav"});
    const std::string xml = qv::write_sound_list(entries, {&rifle, 1});
    return {xml.begin(), xml.end()};
}

class MatchSoundsTest : public testing::Test {
protected:
    void SetUp() override {
        std::vector<qv1::data::ArchiveFile> files = {{"qvsound.xml", sound_list()}};
        // The Korean radio file is in the archive but not in the sound list, since the language is
        // swapped in the file's name. A German one is left out on purpose: the language test
        // relies on its absence.
        for (const char* name :
             {"walk/concret.wav",      "walk/metal.wav",        "jump.wav",       "kill/wexmoor.wav", "kill/head.wav",
              "radio_eng_moveout.wav", "radio_kor_moveout.wav", "ak/fire.wav",    "ak/reload1.wav",   "ak/reload2.wav",
              "ak/reload3.wav",        "ak/reload4.wav",        "ak/reload5.wav", "boom/rgd5.wav",    "boom/m69.wav",
              "boom/concret.wav",      "boom/flash.wav",        "boom/smoke.wav", "body/centre.wav",  "body/knife.wav",
              "body/man.wav",          "body/woman.wav"})
            files.push_back({name, short_sound()});
        data.add(test::LibraryKind::sound, files);
        // The player needs its mixer and assets before it can load anything.
        player.mixer = &mixer;
        player.assets = &data.assets;
        player.load_menu_sounds();
        player.log_sounds = true;
        // Moves the reading position past whatever was logged during the setup, so each test
        // starts with nothing heard.
        heard();
    }

    // The sounds played since the last call, each as "file, gain G" for the own soldier's.
    std::vector<std::string> heard() {
        const std::string text = log.text();
        std::vector<std::string> sounds;
        for (size_t at = text.find("Sound: ", read_); at != std::string::npos; at = text.find("Sound: ", at + 1)) {
            // 7 is the length of "Sound: ". The wanted text runs from there to " (t ", and the 8
            // characters of " (yours)" are cut out of it.
            const size_t start = at + 7;
            const size_t end = text.find(" (t ", start);
            std::string line = text.substr(start, end - start);
            const size_t yours = line.find(" (yours)");
            if (yours != std::string::npos) line.erase(yours, 8);
            sounds.push_back(line);
        }
        // Everything up to here counts as read, so the next call returns only later sounds.
        read_ = text.size();
        return sounds;
    }

    // Position and velocity are separate on purpose: the distance comes from the change of
    // position, while the velocity decides whether he is running. A test has to pass both so that
    // they fit together.
    MatchSounds::StepResult step(eng::Vec3 position, eng::Vec3 velocity, double now, bool on_ground = true,
                                 bool on_ladder = false) {
        return sounds.footsteps(own_id, position, velocity, on_ground, on_ladder, false, true, now);
    }

    test::LogCapture log;
    test::DataFolder data;
    eng::audio::Mixer mixer;
    // Holds pointers to the mixer and to the assets in data, so it is declared after them and
    // destroyed before them.
    SoundPlayer player;
    MatchSounds sounds{player};
    size_t read_ = 0;
};

using Heard = std::vector<std::string>;

TEST_F(MatchSoundsTest, ARunnerStepsEvery150CmOnAlternateFeetAndAQuietStretchKeepsHalfAStride) {
    EXPECT_FALSE(step({0, 0, 0}, running, 0).step) << "the first call only learns where he is";
    int steps = 0;
    for (int i = 1; i <= 12; ++i)
        steps += step({50.0f * static_cast<float>(i), 0, 0}, running, i * 0.1).step;
    // Twelve moves of 50 cm make 600 cm, four strides of 150.
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(heard(), (Heard{"walk/concret.wav, gain 0.45", "walk/concret.wav, gain 0.45",
                              "walk/concret.wav, gain 0.45", "walk/concret.wav, gain 0.45"}));

    // 140 cm of running, then a slow step: 75 cm of the stride stay, so 75 more bring the next step.
    EXPECT_FALSE(step({740, 0, 0}, running, 2).step);
    step({750, 0, 0}, {50, 0, 0}, 2.1);
    // From x = 750 these 74 cm bring the stride to 75 + 74 = 149, one short; the next centimetre
    // completes it.
    EXPECT_FALSE(step({824, 0, 0}, running, 2.2).step);
    EXPECT_TRUE(step({825, 0, 0}, running, 2.3).step);
    heard();
    EXPECT_FALSE(step({1225, 0, 0}, running, 2.4).step) << "a jump of more than 300 cm is no stride";
    // 149 cm after the jump there is still no step, which shows that the 400 cm of the jump added
    // nothing to the stride.
    EXPECT_FALSE(step({1374, 0, 0}, running, 2.5).step);
    EXPECT_TRUE(heard().empty());
}

TEST_F(MatchSoundsTest, ALadderClicksEvery55CmAndOnlyALongFallLands) {
    // The ladder calls pass no velocity, so climbing is measured by the change of position alone.
    // Ten moves of 11 cm make 110, two clicks of 55.
    step({0, 0, 0}, {}, 0, false, true);
    for (int i = 1; i <= 10; ++i)
        step({0, 11.0f * static_cast<float>(i), 0}, {}, i * 0.1, false, true);
    EXPECT_EQ(heard(), (Heard{"walk/metal.wav, gain 0.40", "walk/metal.wav, gain 0.40"}));

    struct Case {
        double airborne;
        bool landed;
    };
    for (const Case c : {Case{0.25, false}, Case{0.35, true}}) {
        // Leaves the ground at 10. The two cases put the shortest fall that lands somewhere
        // between 0.25 and 0.35 s.
        step({0, 200, 0}, {}, 10, false);
        EXPECT_EQ(step({0, 0, 0}, {}, 10 + c.airborne).landed, c.landed) << c.airborne;
        // Hides the fixture's sounds within this loop; after the loop the name means the
        // MatchSounds again.
        const Heard sounds = heard();
        ASSERT_EQ(sounds.size(), c.landed ? 1u : 0u);
        if (c.landed) {
            EXPECT_EQ(sounds[0], "jump.wav, gain 0.60");
        }
    }

    // Killed in mid-air: the world forgets his feet, and his next life does not begin with a landing.
    step({0, 200, 0}, {}, 20, false);
    // Without this, being in the air at 20 and on the ground at 25 would read as a five second
    // fall and play a landing.
    sounds.forget_soldier(own_id);
    EXPECT_FALSE(step({500, 0, 500}, {}, 25).landed);
    EXPECT_FALSE(step({500, 0, 500}, {}, 25.1).landed);
    EXPECT_TRUE(heard().empty());
}

TEST_F(MatchSoundsTest, OnlyTheTwoNewestShotsOfASoldierRingOn) {
    const uint16_t rifle = weapon_by_name("ak74")->id;
    for (int i = 0; i < 3; ++i)
        sounds.attack(own_id, rifle, std::nullopt);
    EXPECT_EQ(heard(), (Heard(3, "ak/fire.wav, gain 0.50")));
    // The mixer numbers its sounds from 1 in the order they start, and this fixture has played
    // none before the three shots.
    EXPECT_FALSE(mixer.is_playing(1)) << "the first shot is faded out";
    EXPECT_TRUE(mixer.is_playing(2));
    EXPECT_TRUE(mixer.is_playing(3));
}

TEST_F(MatchSoundsTest, AReloadSpreadsItsSoundsOverMostOfItsTime) {
    const uint16_t rifle = weapon_by_name("ak74")->id;
    // reload() is given no time of its own, so the clock has to be set first: the later sounds
    // fall due counting from this 100.
    sounds.update(100);
    sounds.reload(own_id, rifle, 2, std::nullopt);
    EXPECT_EQ(heard(), Heard{"ak/reload1.wav, gain 0.85"}) << "the first at once";
    // A reload of 2 s with five sounds puts them 0.34 s apart: five such gaps fill 1.7 s, so the
    // last sound starts at 1.36, well before the reload ends.
    const std::pair<double, const char*> due[] = {
        {0.34, "ak/reload2.wav"}, {0.68, "ak/reload3.wav"}, {1.02, "ak/reload4.wav"}, {1.36, "ak/reload5.wav"}};
    for (const auto& [at, file] : due) {
        // Looking 5 ms before and after each due time pins it to within 10 ms, without resting on
        // an exact comparison of doubles.
        sounds.update(100 + at - 0.005);
        EXPECT_TRUE(heard().empty()) << at;
        sounds.update(100 + at + 0.005);
        const Heard played = heard();
        ASSERT_EQ(played.size(), 1u) << at;
        EXPECT_EQ(played[0].substr(0, played[0].find(',')), file);
    }
    sounds.reload(own_id, rifle, 2, std::nullopt);
    heard();
    // Four sounds of the second reload are still waiting here. The update to 200 is long past all
    // their times and would play them if they had not been dropped.
    sounds.reload(own_id, no_weapon, 0, std::nullopt);
    sounds.update(200);
    EXPECT_TRUE(heard().empty()) << "a weapon switch cancels the reload's sounds";
}

TEST_F(MatchSoundsTest, RadioFilesAreTakenInTheChosenLanguageOrElseInEnglish) {
    struct Case {
        const char* language;
        Heard played;
    };
    // The German row logs two names: the file that was tried and not found, then the English one
    // played in its place.
    const Case cases[] = {
        {"eng", {"radio_eng_moveout.wav, gain 1.00"}},
        {"kor", {"radio_kor_moveout.wav, gain 1.00"}},
        {"ger", {"radio_ger_moveout.wav, gain 1.00", "radio_eng_moveout.wav, gain 1.00"}},
    };
    for (const Case& c : cases) {
        sounds.radio_language = c.language;
        sounds.radio(static_cast<uint8_t>(RadioMenu::command), 0, false);
        EXPECT_EQ(heard(), c.played) << c.language;
    }

    // Only "radio_eng" at the very start of a name is swapped. A shorter name, a folder in front
    // or another language leaves the name as it was.
    const std::pair<const char*, const char*> mapped[] = {
        {"radio_eng_moveout.wav", "radio_kor_moveout.wav"},
        {"radio_eng", "radio_kor"},
        {"radio_en", "radio_en"},
        {"sound/radio_eng_x.wav", "sound/radio_eng_x.wav"},
        {"radio_ger_x.wav", "radio_ger_x.wav"},
    };
    sounds.radio_language = "kor";
    for (const auto& [file, expected] : mapped)
        EXPECT_EQ(sounds.radio_file(file), expected);
    sounds.radio_language = "eng";
    EXPECT_EQ(sounds.radio_file("radio_eng_x.wav"), "radio_eng_x.wav");
}

TEST_F(MatchSoundsTest, AKillIsAnnouncedByItsGreatestDeed) {
    // 0x41 sets both 0x40 and 0x01, yet a single sound plays, so 0x40 outranks the headshot that
    // 0x01 announces by itself.
    sounds.announce_kill(0x41);
    EXPECT_EQ(heard(), Heard{"kill/wexmoor.wav, gain 1.00"});
    sounds.announce_kill(0x01);
    EXPECT_EQ(heard(), Heard{"kill/head.wav, gain 1.00"});
    sounds.announce_kill(0x08);
    EXPECT_TRUE(heard().empty());
}

// What a burst and a hit sound like: by the grenade's kind and name, and by where and how the body was hit. With no
// material world the ground under a burst reads as concrete.
TEST_F(MatchSoundsTest, BurstsSoundByTheirKindAndHitsByHowTheyLanded) {
    // "file, gain G", without the distance that a sound played at a point also logs.
    const auto files_and_gains = [this] {
        Heard sounds = heard();
        for (std::string& sound : sounds) {
            const size_t at = sound.find(" at ");
            // Cuts from " at " up to the comma, which keeps the file name in front and the gain
            // behind.
            if (at != std::string::npos) sound.erase(at, sound.find(',') - at);
        }
        return sounds;
    };
    struct Burst {
        const char* weapon;
        Heard played;
    };
    // An explosive grenade makes two sounds, its own and a quieter one for the ground; flash and
    // smoke make one. The m67 has no entry by its own name in the sound list and plays the one
    // listed as m69.
    const Burst bursts[] = {
        {"rgd5", {"boom/rgd5.wav, gain 1.00", "boom/concret.wav, gain 0.60"}},
        {"m67", {"boom/m69.wav, gain 1.00", "boom/concret.wav, gain 0.60"}},
        {"flashbang", {"boom/flash.wav, gain 1.00"}},
        {"m18", {"boom/smoke.wav, gain 1.00"}},
        {"vx", {"boom/smoke.wav, gain 1.00"}},
    };
    for (const Burst& burst : bursts) {
        const WeaponDef* weapon = weapon_by_name(burst.weapon);
        ASSERT_NE(weapon, nullptr) << burst.weapon;
        sounds.explosion(weapon->id, {});
        EXPECT_EQ(files_and_gains(), burst.played) << burst.weapon;
    }
    sounds.explosion(no_weapon, {});
    EXPECT_TRUE(heard().empty()) << "an id without a weapon makes no sound";

    // Each hit plays two sounds, the impact at full gain and then the voice at 0.90.
    sounds.body_hit({}, HitZone::chest, false, false, false);
    EXPECT_EQ(files_and_gains(), (Heard{"body/centre.wav, gain 1.00", "body/man.wav, gain 0.90"}));
    sounds.body_hit({}, HitZone::head, false, true, true);
    EXPECT_EQ(files_and_gains(), (Heard{"body/knife.wav, gain 1.00", "body/woman.wav, gain 0.90"}))
        << "a knife cuts, on the head too";
}

}  // namespace
}  // namespace brn
