// qvsound.xml in the sound library: the files behind each named sound and each weapon, and how far they carry.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv1::data {
class AssetManager;
}

namespace qv {

constexpr std::string_view sound_list_file = "qvsound.xml";

struct SoundEntry {
    std::string name;
    float near_distance = 1.0f;  // metres
    float far_distance = 50.0f;
    float volume = 1.0f;
    bool positional = true;
    int loop_count = 0;

    // Paths in the sound library, by material or variant ("metal", "woman", "default"), read in lower case.
    std::map<std::string, std::vector<std::string>> files;

    bool operator==(const SoundEntry&) const = default;
};

struct WeaponSound {
    std::string file;            // empty when the weapon has no such sound
    float near_distance = 1.0f;  // metres
    float far_distance = 50.0f;
    float volume = 1.0f;

    bool operator==(const WeaponSound&) const = default;
};

struct WeaponSoundRow {
    static constexpr size_t max_reload_sounds = 5;

    std::string name;  // as shown: "Glock 23"
    std::string key;   // the name key: "glock23"
    std::string code;  // the catalog's code; may be empty
    WeaponSound attack;
    WeaponSound appear;               // being drawn
    WeaponSound rolling;              // a grenade on the ground
    std::vector<WeaponSound> reload;  // in the order they are heard

    bool operator==(const WeaponSoundRow&) const = default;
};

// Every look-up ignores case and gives null for what is not there. The pointers last until the next load.
class SoundList {
public:
    // Both empty the list first. On failure it keeps what stood before the fault.
    bool load(const qv1::data::AssetManager& assets, std::string& error);
    bool parse(std::string_view xml, std::string& error);

    const SoundEntry* find(std::string_view name) const;

    // The sound's files for a material, else those for "default".
    const std::vector<std::string>* files(std::string_view name, std::string_view material) const;

    const WeaponSoundRow* find_weapon(std::string_view display_name) const;

    size_t sound_count() const { return sounds_.size(); }
    const std::vector<WeaponSoundRow>& weapons() const { return weapons_; }

private:
    std::map<std::string, SoundEntry> sounds_;  // by lower-case name
    std::vector<WeaponSoundRow> weapons_;
};

// The row with this code, else the one with this key, else the one whose name is the key but for blanks and marks.
// The code may be empty.
const WeaponSoundRow* weapon_sound_key(const SoundList& list, std::string_view code, std::string_view name_key);

std::string write_sound_list(std::span<const SoundEntry> sounds, std::span<const WeaponSoundRow> weapons);

}  // namespace qv
