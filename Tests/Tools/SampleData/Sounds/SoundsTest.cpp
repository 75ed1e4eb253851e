// A sound that is missing or not listed is silent without a word in a match, so every name is checked here.
#include "Tools/SampleData/Sounds/Sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Common/Rules/Radio.h"
#include "Common/Rules/Weapons.h"
#include "Data/Sounds/Materials.h"
#include "Data/Sounds/SoundList.h"
#include "Engine/Audio/SoundFile.h"
#include "Engine/Core/Text.h"
#include "Tests/Support/DataFolder/DataFolder.h"

namespace sample {
namespace {

// Writes the generated sounds into a temporary data folder, loads the sound list from it and
// follows names the way the game does: from an entry and variant, a radio phrase or a weapon class
// to a file, and from the file to decoded samples. Names end in heard(), which requires that the
// file decodes and is loud enough to notice. The second test measures peak() over stretches of
// time to compare the shape of shots, a blast and a click. The list can only be loaded once the
// files are written, so SetUp does both in that order.
class SampleSounds : public testing::Test {
protected:
    void SetUp() override {
        Collector files;
        generate_sounds(files);
        ASSERT_TRUE(files.write(data.folder.path(), "sounds")) << testing::PrintToString(files.failures());
        std::string error;
        ASSERT_TRUE(list.load(data.assets, error)) << error;
    }

    // Decoded, and not silent.
    eng::audio::Pcm heard(const std::string& name) {
        // A missing file is read as empty bytes and fails to decode, so one expectation covers a
        // missing and a broken sound.
        eng::audio::Pcm pcm;
        EXPECT_TRUE(eng::audio::decode_sound(data.assets.read(LibraryKind::sound, name).value_or(Bytes()), pcm))
            << name;
        EXPECT_GT(peak(pcm, 0, pcm.seconds()), 0.1f) << name;
        return pcm;
    }

    // Loudest sample between two times in seconds, as a share of full scale: a 16 bit sample of
    // 16384 gives 0.5. The end is cut to the length of the sound, so a stretch wholly behind it
    // gives 0. Only the first channel is read, by stepping over whole frames.
    static float peak(const eng::audio::Pcm& pcm, double from, double to) {
        float loudest = 0;
        const auto rate = static_cast<double>(pcm.sample_rate);
        for (auto i = static_cast<size_t>(from * rate); i < std::min(pcm.frames(), static_cast<size_t>(to * rate));
             ++i) {
            loudest = std::max(
                loudest, std::fabs(static_cast<float>(pcm.samples[i * static_cast<size_t>(pcm.channels)]) / 32768));
        }
        return loudest;
    }

    test::DataFolder data;
    qv::SoundList list;
};

TEST_F(SampleSounds, EverySoundThatTheGameAsksForIsListedAndPlays) {
    struct Wanted {
        const char* entry;
        std::vector<std::string> variants;
    };
    std::vector<std::string> materials;
    // Runs from code 0 up to and including sand, so a material numbered after sand would not be
    // covered.
    for (unsigned code = 0; code <= static_cast<unsigned>(qv::Material::sand); ++code) {
        materials.push_back(qv::material_name(code));
    }
    std::vector<std::string> blasts = materials;
    // Explosions are wanted for each material and for two grenades by name.
    blasts.insert(blasts.end(), {"RGD5", "M69"});
    const Wanted wanted[] = {
        {"Walk", materials},
        {"Jump", materials},
        {"Impact", materials},
        {"KnifeImpact", materials},
        {"GrenadeImpact", materials},
        {"Explosion", blasts},
        {"BodyCenter", {"Default"}},
        {"FlashBang", {"Default"}},
        {"SmokeGrenadeImpact", {"Default"}},
        {"Spray", {"Default"}},
        {"BodyVoice", {"Man", "Woman"}},
        {"Operation", {"FireEmptyGun"}},
        {"Kill",
         {"WexmoorKill", "MultiKill", "DoubleKill", "Exellent", "HeadShotKill", "KnifeKill", "GrenadeKill",
          "SpecialPoint"}},
    };
    for (const Wanted& sound : wanted) {
        const qv::SoundEntry* entry = list.find(sound.entry);
        ASSERT_TRUE(entry) << sound.entry;
        for (const std::string& variant : sound.variants) {
            // The list keeps its variants in lower case, so "HeadShotKill" is looked up as
            // "headshotkill". The check comes before at(), which throws for a key that is not
            // there.
            ASSERT_TRUE(entry->files.contains(eng::lower_ascii(variant))) << sound.entry << " " << variant;
            // A variant may list several files; each of them has to play, whichever one a match
            // picks.
            for (const std::string& file : entry->files.at(eng::lower_ascii(variant))) {
                heard(file);
            }
        }
    }

    for (const auto menu :
         {brn::RadioMenu::command, brn::RadioMenu::general, brn::RadioMenu::reply, brn::RadioMenu::automatic}) {
        // Each line of the four menus must resolve for both voices, so a phrase recorded for one
        // voice only fails here.
        for (uint8_t line = 0; line < brn::radio_menu_size(menu); ++line) {
            const char* phrase = brn::radio_phrase(menu, line);
            for (const char* voice : {"man", "woman"}) {
                const std::vector<std::string>* files = list.files(phrase, voice);
                ASSERT_TRUE(files && !files->empty()) << phrase << " " << voice;
                // Looks at the first file of the phrase, the same one that is decoded next.
                EXPECT_TRUE(files->front().starts_with("radio_eng")) << "the language switch goes by that folder";
                heard(files->front());
            }
        }
    }

    for (int index = 0; index < brn::weapon_class_count; ++index) {
        const char* key = brn::class_sound_name(static_cast<brn::WeaponClass>(index));
        const qv::WeaponSoundRow* row = qv::weapon_sound_key(list, "", key);
        ASSERT_TRUE(row) << key;
        heard(row->attack.file);
        heard(row->appear.file);
        for (const qv::WeaponSound& reload : row->reload) {
            heard(reload.file);
        }
        // Compares two truths, so it works both ways: a melee class with a reload sound fails, and
        // so does any other class without one.
        EXPECT_EQ(row->reload.empty(), static_cast<brn::WeaponClass>(index) == brn::WeaponClass::melee) << key;
    }

    // These are opened by file name and do not go through the sound list.
    for (const char* file : {"bu4.mp3", "Spent_sp_cash.mp3", "weapon_type_change.mp3", "weapon_change_inven.mp3",
                             "capsule_buy.mp3", "capsule_shake.mp3", "capsule_open.mp3", "capsule_success.mp3",
                             "capsule_fail.mp3", "capsule_listupdown.mp3", "glum.mp3", "general/qv_h_ric_head.mp3"}) {
        heard(file);
    }
}

TEST_F(SampleSounds, ShotsBangAtOnceAndTheHeavierGunsCarryOn) {
    const auto attack = [&](brn::WeaponClass weapon_class) {
        return heard(qv::weapon_sound_key(list, "", brn::class_sound_name(weapon_class))->attack.file);
    };
    const eng::audio::Pcm pistol = attack(brn::WeaponClass::pistol);
    const eng::audio::Pcm sniper = attack(brn::WeaponClass::sniper);
    EXPECT_GT(peak(pistol, 0, 0.02), 0.8f) << "a shot is loudest at its start";
    // From 0.3 seconds on, a pistol must be down to a twentieth of full scale. A shot that has
    // ended by then measures 0 and passes.
    EXPECT_LT(peak(pistol, 0.3, 1), 0.05f);
    EXPECT_GT(sniper.seconds(), 2 * pistol.seconds());
    // Length alone could be silence at the end, so the sniper's tail must also be louder than the
    // pistol's.
    EXPECT_GT(peak(sniper, 0.3, 1), peak(pistol, 0.3, 1));

    const eng::audio::Pcm blast = heard(list.files("Explosion", "M69")->front());
    EXPECT_GT(blast.seconds(), 1.5);
    EXPECT_GT(peak(blast, 0.5, 1), 0.1f) << "a blast rumbles on";
    const eng::audio::Pcm click = heard("bu4.mp3");
    EXPECT_LT(click.seconds(), 0.1) << "a menu click is short";
}

}  // namespace
}  // namespace sample
