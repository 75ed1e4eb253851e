// Reading, writing and searching the sound list.
#include "Data/Sounds/SoundList.h"

#include <gtest/gtest.h>

#include "Data/Sounds/Materials.h"
#include "Tests/Support/DataFolder/DataFolder.h"

namespace qv {
namespace {

using Files = std::vector<std::string>;

// The second name holds characters that XML must escape, so it tests the round trip. Only the
// first sound has a "default" group, which decides whether a lookup for an unlisted material
// succeeds.
const SoundEntry sounds[] = {
    {"Walk", 2, 30.5f, 0.8f, true, 0, {{"concret", {"hard_1.wav", "hard_2.wav"}}, {"default", {"soft.wav"}}}},
    {"Cover <me> & \"go\"", 1, 50, 1, false, 2, {{"woman", {"radio_eng/cover.wav"}}}},
};
const WeaponSoundRow weapons[] = {
    {"Glock 23", "", "", {"pistol.wav", 8, 120, 0.9f}, {"draw.wav"}, {}, {{"out.wav"}, {"in.wav"}}},
    {"Carbine", "m4a1", "A012", {"rifle.wav"}},
};

TEST(SoundList, WhatIsWrittenIsFoundAgain) {
    test::DataFolder data;
    SoundList list;
    std::string error;
    EXPECT_FALSE(list.load(data.assets, error));
    EXPECT_EQ(error, "QVSound.xml is missing or empty");

    data.add(test::LibraryKind::sound, {test::text_file("QVSound.xml", write_sound_list(sounds, weapons))});
    ASSERT_TRUE(list.load(data.assets, error));
    for (const SoundEntry& sound : sounds) {
        EXPECT_EQ(*list.find(sound.name), sound);
    }
    EXPECT_EQ(*list.files("WALK", material_name(Material::concrete)), (Files{"hard_1.wav", "hard_2.wav"}));
    EXPECT_EQ(*list.files("walk", material_name(Material::sand)), Files{"soft.wav"});
    // This sound has a "woman" group and no default, so another key gives null, where sand above
    // fell back to soft.wav.
    EXPECT_EQ(list.files(sounds[1].name, "Man"), nullptr);

    EXPECT_EQ(*list.find_weapon("GLOCK 23"), weapons[0]);
    // The first key outranks the second: "a012" picks the Carbine although "glock23" would match
    // the other row. An empty or unmatched first key, as in the next two lookups, leaves the
    // choice to the second.
    EXPECT_EQ(*weapon_sound_key(list, "a012", "glock23"), weapons[1]);
    EXPECT_EQ(*weapon_sound_key(list, "", "M4A1"), weapons[1]);
    EXPECT_EQ(*weapon_sound_key(list, "B001", "glock23"), weapons[0]);
    // The Glock row has empty fields of its own, and empty keys must not match them.
    EXPECT_EQ(weapon_sound_key(list, "", ""), nullptr);
}

TEST(SoundList, HandWrittenAndTruncatedText) {
    constexpr std::string_view xml = R"(<?xml version="1.0"?><qvsound><!-- <Sound name="old"/> -->
        <Sound name="Silent"/><SOUND Name = 'Kill' far="nan"><file file="kill.wav" /></sound></qvsound>)";
    SoundList list;
    std::string error;
    ASSERT_TRUE(list.parse(xml, error));
    // Silent and Kill count; the entry inside the XML comment does not.
    EXPECT_EQ(list.sound_count(), 2u);
    // A distance that is not a number leaves the default in place.
    EXPECT_EQ(list.find("kill")->far_distance, SoundEntry().far_distance);
    EXPECT_EQ(*list.files("kill", "HeadShotKill"), Files{"kill.wav"});
    // Tries every proper prefix, from no text to all but the final ">", so a half-written list is
    // never accepted.
    for (size_t size = 0; size < xml.size(); ++size) {
        EXPECT_FALSE(list.parse(xml.substr(0, size), error)) << size;
    }
}

}  // namespace
}  // namespace qv
