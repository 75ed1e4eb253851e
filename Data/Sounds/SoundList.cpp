// The sound list:
//
//   <QVSound>
//     <Sound name="Walk" near="2" far="30" volume="1" positional="1" loops="0">
//       <File material="Soil" file="step/soil_1.wav"/>
//     </Sound>
//     <Weapon name="M4A1" key="m4a1" code="">
//       <ATTACK file="weapon/rifle.wav" near="8" far="120" volume="1"/>    likewise APEAR, ROLLING, RELOAD to RELOAD5
//     </Weapon>
//   </QVSound>
#include "Data/Sounds/SoundList.h"

#include <algorithm>
#include <array>
#include <functional>

#include "Data/Archives/AssetManager.h"
#include "Data/Sounds/XmlTags.h"
#include "Engine/Core/Text.h"

namespace qv {
namespace {

// In lower case, because read_sound lowers the materials before it files them.
constexpr const char* default_material = "default";
// The place of a tag here is its place in the row's reload list, both in reading and in writing.
constexpr std::array<const char*, WeaponSoundRow::max_reload_sounds> reload_tags = {"RELOAD", "RELOAD2", "RELOAD3",
                                                                                    "RELOAD4", "RELOAD5"};

// Ties a tag to the field it fills. Reader and writer both go through the table below, so a new
// entry there serves both.
struct WeaponTag {
    const char* name;
    WeaponSound WeaponSoundRow::*sound;
};
constexpr WeaponTag weapon_tags[] = {
    {"ATTACK", &WeaponSoundRow::attack},
    {"APEAR", &WeaponSoundRow::appear},
    {"ROLLING", &WeaponSoundRow::rolling},
};

// Serves SoundEntry and WeaponSound alike, as they name these three fields the same. Each field's
// present value is passed along, so the struct must hold its defaults before the call.
template <class Sound>
void read_loudness(const XmlTag& tag, Sound& sound) {
    sound.near_distance = tag.number("near", sound.near_distance);
    sound.far_distance = tag.number("far", sound.far_distance);
    sound.volume = tag.number("volume", sound.volume);
}

template <class Sound>
std::string loudness_attributes(const Sound& sound) {
    // Begins with a blank, so it can follow straight after a tag name or another attribute. %g
    // keeps six significant digits: 0.1234567 is written as 0.123457.
    return eng::stringf(R"( near="%g" far="%g" volume="%g")", sound.near_distance, sound.far_distance, sound.volume);
}

// Shows `visit` each tag up to the end tag of `parent`.
template <class Visit>
void for_each_child(XmlTagReader& reader, const XmlTag& parent, Visit visit) {
    // Such a tag has no end tag; reading on would swallow the tags that come after it.
    if (parent.self_closing) return;
    // Also ends when the text runs out. The end tag is used up, so the caller goes on behind it.
    // Nested tags and their end tags are shown too, all on one level, and the visitor has to pass
    // over names it does not know.
    for (auto tag = reader.next(); tag && tag->name != '/' + parent.name; tag = reader.next()) {
        visit(*tag);
    }
}

SoundEntry read_sound(XmlTagReader& reader, const XmlTag& tag) {
    SoundEntry sound = {.name = tag.text("name")};
    read_loudness(tag, sound);
    eng::parse_bool(tag.text("positional"), sound.positional);
    eng::parse_int(tag.text("loops"), sound.loop_count);
    for_each_child(reader, tag, [&](const XmlTag& child) {
        // Skips end tags and anything else that is not a file, and a file tag without a path, so
        // no empty path gets into the lists.
        if (child.name != "file" || child.text("file").empty()) return;
        const std::string material = eng::lower_ascii(child.text("material"));
        // Files with the same material gather in one list, in the order they are read. Without a
        // material they go under the default, where SoundList::files looks last.
        sound.files[material.empty() ? default_material : material].push_back(child.text("file"));
    });
    return sound;
}

WeaponSoundRow read_weapon(XmlTagReader& reader, const XmlTag& tag) {
    WeaponSoundRow row = {.name = tag.text("name"), .key = tag.text("key"), .code = tag.text("code")};
    // One slot for each tag, so the tags may come in any order and still land in their own place.
    row.reload.resize(reload_tags.size());
    for_each_child(reader, tag, [&](const XmlTag& child) {
        WeaponSound sound = {.file = child.text("file")};
        read_loudness(child, sound);
        for (const WeaponTag& known : weapon_tags) {
            // A tag that appears twice overwrites: the later one counts.
            if (eng::equal_nocase(child.name, known.name)) row.*known.sound = sound;
        }
        for (size_t index = 0; index < reload_tags.size(); ++index) {
            if (eng::equal_nocase(child.name, reload_tags[index])) row.reload[index] = sound;
        }
    });
    // Closes the gaps, after which a place no longer tells the tag: RELOAD and RELOAD3 alone
    // become entries 0 and 1, and would be written back as RELOAD and RELOAD2.
    std::erase_if(row.reload, [](const WeaponSound& sound) { return sound.file.empty(); });
    return row;
}

std::string sound_text(const SoundEntry& sound) {
    std::string xml = "  <Sound" + xml_attribute("name", sound.name) + loudness_attributes(sound) +
                      eng::stringf(" positional=\"%d\" loops=\"%d\">\n", sound.positional, sound.loop_count);
    // The map is sorted, so the materials come out in alphabetical order, whatever order they were
    // read in. The files of one material keep theirs.
    for (const auto& [material, files] : sound.files) {
        for (const std::string& file : files) {
            xml += "    <File" + xml_attribute("material", material) + xml_attribute("file", file) + "/>\n";
        }
    }
    return xml + "  </Sound>\n";
}

std::string weapon_text(const WeaponSoundRow& row) {
    std::string xml = "  <Weapon" + xml_attribute("name", row.name) + xml_attribute("key", row.key) +
                      xml_attribute("code", row.code) + ">\n";
    const auto add = [&xml](const std::string& tag, const WeaponSound& sound) {
        // An empty file means that there is no such sound, so no tag is written for it.
        if (sound.file.empty()) return;
        xml += "    <" + tag + xml_attribute("file", sound.file) + loudness_attributes(sound) + "/>\n";
    };
    for (const WeaponTag& tag : weapon_tags) {
        add(tag.name, row.*tag.sound);
    }
    // There are five tag names, so any entries beyond the fifth are left out.
    for (size_t index = 0; index < std::min(row.reload.size(), reload_tags.size()); ++index) {
        add(reload_tags[index], row.reload[index]);
    }
    return xml + "  </Weapon>\n";
}

// "Glock 23" and "glock_23" both give "glock23".
std::string letters_and_digits(std::string_view text) {
    // Lowered first, since the filter below keeps small letters and digits and would drop the
    // capitals: "M4A1" has to become "m4a1", not "41".
    std::string kept = eng::lower_ascii(text);
    std::erase_if(kept, [](char one) { return !(one >= 'a' && one <= 'z') && !(one >= '0' && one <= '9'); });
    return kept;
}

// The first row that matches wins. The field may be a member pointer or a function that works out
// a text from the row; std::invoke takes both.
template <class FieldOf>
const WeaponSoundRow* find_row(const std::vector<WeaponSoundRow>& rows, std::string_view wanted, FieldOf field_of) {
    const auto matches = [&](const WeaponSoundRow& row) {
        return eng::equal_nocase(std::invoke(field_of, row), wanted);
    };
    const auto found = std::ranges::find_if(rows, matches);
    // An empty text finds nothing. Without this test it would match the first row whose field is
    // empty, and a row's code may well be.
    return wanted.empty() || found == rows.end() ? nullptr : &*found;
}

}  // namespace

bool SoundList::load(const qv1::data::AssetManager& assets, std::string& error) {
    // A file that cannot be read is treated as an empty one, so parse still clears the list and
    // gives the error.
    const Bytes xml = assets.read(qv1::data::LibraryKind::sound, sound_list_file).value_or(Bytes());
    return parse(eng::text_of(xml), error);
}

// The error is written on failure and left alone on success.
bool SoundList::parse(std::string_view xml, std::string& error) {
    *this = SoundList();
    XmlTagReader reader(xml);
    for (auto tag = reader.next(); tag; tag = reader.next()) {
        // The one way to succeed: a list that breaks off before its end tag is reported, though
        // the rows read so far stay.
        if (tag->name == "/qvsound") return true;
        // The row is read with this same reader, which moves it past the weapon's end tag, so the
        // loop goes on with the next entry.
        if (tag->name == "weapon") weapons_.push_back(read_weapon(reader, *tag));
        // If two names differ only in case, or not at all, emplace keeps the first. The entry's
        // own name keeps its case; just the key is lowered.
        if (tag->name == "sound") sounds_.emplace(eng::lower_ascii(tag->text("name")), read_sound(reader, *tag));
    }
    error = eng::trim_view(xml).empty() ? "QVSound.xml is missing or empty" : "QVSound.xml is malformed or cut short";
    return false;
}

const SoundEntry* SoundList::find(std::string_view name) const {
    const auto found = sounds_.find(eng::lower_ascii(name));
    return found == sounds_.end() ? nullptr : &found->second;
}

// Null means either that the sound is unknown or that it has files neither for this material nor
// for the default.
const std::vector<std::string>* SoundList::files(std::string_view name, std::string_view material) const {
    const SoundEntry* sound = find(name);
    if (!sound) return nullptr;
    auto found = sound->files.find(eng::lower_ascii(material));
    // An empty material ends up here too, because read_sound files nothing under an empty name.
    if (found == sound->files.end()) found = sound->files.find(default_material);
    return found == sound->files.end() ? nullptr : &found->second;
}

// Apart from case the name must match exactly: "glock23" does not find "Glock 23" here, but
// weapon_sound_key does.
const WeaponSoundRow* SoundList::find_weapon(std::string_view display_name) const {
    return find_row(weapons_, display_name, &WeaponSoundRow::name);
}

// Each field is tried over all the rows before the next one, so a matching code far down the list
// beats a matching key at the top.
const WeaponSoundRow* weapon_sound_key(const SoundList& list, std::string_view code, std::string_view name_key) {
    if (const WeaponSoundRow* row = find_row(list.weapons(), code, &WeaponSoundRow::code)) return row;
    if (const WeaponSoundRow* row = find_row(list.weapons(), name_key, &WeaponSoundRow::key)) return row;
    // Both sides are reduced, so "glock_23" finds the row named "Glock 23". A key of nothing but
    // marks is reduced to an empty text and finds nothing.
    return find_row(list.weapons(), letters_and_digits(name_key),
                    [](const WeaponSoundRow& row) { return letters_and_digits(row.name); });
}

// Writes the entries in the order given, sounds before weapons. Duplicate names are not merged
// here; parse would keep the first of such sounds.
std::string write_sound_list(std::span<const SoundEntry> sounds, std::span<const WeaponSoundRow> weapons) {
    std::string xml = "<QVSound>\n";
    for (const SoundEntry& sound : sounds) {
        xml += sound_text(sound);
    }
    for (const WeaponSoundRow& row : weapons) {
        xml += weapon_text(row);
    }
    // parse needs this end tag to accept the list, even when there are no entries.
    return xml + "</QVSound>\n";
}

}  // namespace qv
