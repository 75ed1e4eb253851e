/*
 * Loads the guns, characters and maps that mounted packs name, and refuses the content at the
 * first one that cannot be used. check_models runs the three checks in turn, and each lists the
 * assets only when it has something to look for. For characters the work is split:
 * measure_character reports what a model is, and check_measure holds those figures against the
 * limits.
 */
#include "Common/Packs/ModelChecks.h"

#include <set>

#include "Common/Packs/Limits.h"
#include "Common/Packs/Pack.h"
#include "Data/Maps/MapCatalog.h"
#include "Data/Models/GunModel.h"
#include "Data/Models/Motions.h"
#include "Data/Models/SoldierModel.h"
#include "Engine/Core/Text.h"

namespace brn::pack {
namespace {

using qv1::data::AssetManager;

bool check_guns(const AssetManager& assets, const Mounted& content, std::string* error) {
    std::optional<std::vector<qv::WeaponFiles>> guns;
    std::set<std::string> checked;
    for (const WeaponDef& weapon : content.weapons) {
        // A weapon that borrows a base model has no "x/" name and is passed over. The set lets
        // weapons that share a model have it built just once.
        if (!weapon.name.starts_with("x/") || !checked.insert(weapon.name).second) continue;
        if (!guns) guns = qv::list_weapons(assets);
        const auto files = std::ranges::find(*guns, weapon.name, &qv::WeaponFiles::name);
        if (files == guns->end())
            return fail(error, weapon.code + ": its folder holds no gun (qv_a_g_<name>.lma, its rig and hands)");
        std::string reason;
        // The built gun is thrown away; what counts is that building it succeeds.
        if (!qv::build_gun(assets, *files, 0, &reason))
            return fail(error, weapon.code + ": its model cannot be read: " + reason);
    }
    return true;
}

bool check_measure(const CharacterMeasure& measure, std::string* error) {
    if (!limits::bones.admits(measure.bones)) return fail(error, bones_rule);
    if (!limits::height.admits(measure.height) || !limits::width.admits(measure.width)) {
        return fail(error, eng::stringf("%.0f cm tall and %.0f wide: %s", measure.height, measure.width, size_rule));
    }
    // Comparing counts is enough, because measure_character adds each required clip at most once
    // and adds no others.
    return measure.clips.size() == std::size(required_clips) ||
           fail(error, "its skeleton cannot play every clip the animation code plays (§11.5)");
}

bool check_characters(const AssetManager& assets, const Mounted& content, std::string* error) {
    if (content.characters.empty()) return true;
    const std::vector<qv::CharacterFiles> characters = qv::list_characters(assets);
    for (const PackCharacter& character : content.characters) {
        CharacterMeasure measure;
        std::string reason;
        // The order matters: check_measure judges what measure_character has just filled in, and
        // both leave their reason in the same string.
        if (!measure_character(assets, characters, character.key, measure, &reason) ||
            !check_measure(measure, &reason)) {
            return fail(error, character.code + ": " + reason);
        }
    }
    return true;
}

bool check_maps(const AssetManager& assets, const Mounted& content, std::string* error) {
    if (content.maps.empty()) return true;
    const std::vector<qv::MapEntry> entries = qv::list_maps(assets);
    for (const PackMap& map : content.maps) {
        const auto entry = std::ranges::find(entries, map.id, &qv::MapEntry::name);
        // Finding the id is not enough, as the map must also lie in the pack's folder. The added
        // slash keeps the folder "x/abc" from matching a path in "x/abcd/".
        if (entry == entries.end() || !entry->path.starts_with(map.folder + "/"))
            return fail(error, map.id + ": its map is not among its pack's files");
        if (!entry->has_script)
            return fail(error, map.id + ": it has no world script (qv_m_<name>.xml): nothing could be played on it");
    }
    return true;
}

}  // namespace

bool measure_character(const AssetManager& assets, std::span<const qv::CharacterFiles> characters,
                       std::string_view model, CharacterMeasure& measure, std::string* error) {
    measure = CharacterMeasure();
    // The names in the list are compared exactly, so the model's folder is brought to lower case
    // first.
    const std::string name = eng::lower_ascii(model);
    const auto files = std::ranges::find(characters, name, &qv::CharacterFiles::name);
    if (files == characters.end())
        return fail(error, "no character's pieces are in " + name + " (a rig qv_c_<name>_bone and its pieces)");

    std::string reason;
    const std::optional<qv::Model> soldier = qv::build_soldier(assets, *files, "", &reason);
    if (!soldier) return fail(error, reason.empty() ? "its model cannot be read" : reason);
    measure.bones = static_cast<int>(soldier->nodes.size());

    const eng::Box bounds = soldier->bounds();
    if (!bounds.valid()) return fail(error, "its model has no shape");
    // This must come before the width is taken: std::max(x, z) gives x when z is not a number,
    // which would hide the bad side.
    if (!eng::is_finite(bounds.size())) return fail(error, "its model has no size that can be measured");
    measure.height = bounds.size().y;
    // The wider of the two level sides, so a model 60 by 40 counts as 60 wide whichever way it
    // faces.
    measure.width = std::max(bounds.size().x, bounds.size().z);

    for (const std::string_view clip : required_clips) {
        const std::optional<qv::ModelAnimation> motion = qv::load_motion(assets, *soldier, clip);
        // A clip that is missing or has no tracks is no failure here. It is left out of the list,
        // and check_measure notices the shorter count.
        if (motion && !motion->tracks.empty()) measure.clips.emplace_back(clip);
    }
    return true;
}

bool check_models(const AssetManager& assets, const Mounted& content, std::string* error) {
    return check_guns(assets, content, error) && check_characters(assets, content, error) &&
           check_maps(assets, content, error);
}

}  // namespace brn::pack
