// The naming rules of character and weapon folders.
#include "Data/Models/ModelCatalog.h"

#include <algorithm>

#include "Data/Archives/AssetManager.h"
#include "Data/Archives/Paths.h"
#include "Data/Models/ModelNames.h"

namespace qv {
namespace {

using qv1::data::AssetManager;
using qv1::data::LibraryKind;
using qv1::data::ListedEntry;

// Sorts archive entries into characters and weapons by folder, stem and extension alone, without
// reading what the files hold. For characters, the entries are first gathered by folder and each
// folder is then described as a whole. For weapons, each entry fills a field of its folder's
// record as it comes; once all are in, folders without a gun may borrow one, and those still
// without are dropped. Both lists come out in folder order, because the maps are keyed by folder.
constexpr std::string_view pack_root = "x/";
constexpr std::string_view character_prefix = "qv_c_";
constexpr std::string_view extra_prefix = "qv_o_";
constexpr std::string_view weapon_root = "bhw/";
constexpr std::string_view weapon_prefix = "qv_a_";

// The first that a file's stem ends with names its clip, so "wdraw" has to stand before "draw".
constexpr std::string_view motion_suffixes[] = {"shoot_bayonet_01",
                                                "shoot_bayonet_02",
                                                "shoot_bayonet",
                                                "move_start",
                                                "move_end",
                                                "reload_01",
                                                "reload_02",
                                                "reload_03",
                                                "reload_04",
                                                "shoot_01",
                                                "shoot_l",
                                                "shoot_r",
                                                "gesture",
                                                "reload",
                                                "shoot1",
                                                "shoot",
                                                "throw",
                                                "wdraw",
                                                "draw",
                                                "idle",
                                                "move",
                                                "hold",
                                                "wait"};

// Rules are tested on this inner path, while the full path stays the key and the stored name. The
// view points into `path`.
std::string_view without_pack_prefix(std::string_view path) {
    return path.substr(brn::pack::pack_prefix(path).size());
}

using PathsByStem = std::map<std::string, std::string>;

// ".lma" files are listed last, so that they replace ".fxa" files of the same stem.
std::map<std::string, PathsByStem> character_folders(const AssetManager& assets) {
    std::map<std::string, PathsByStem> folders;
    for (const std::string_view extension : {".fxa", ".lma"}) {
        for (const std::string_view root : {character_prefix, pack_root}) {
            for (const ListedEntry& entry : assets.list(LibraryKind::force, root, extension)) {
                const std::string_view inner = without_pack_prefix(entry.name);
                // Exactly one slash means a file directly in the character's folder:
                // "qv_c_guard/qv_c_guard_head.lma" counts, and anything in a folder below it
                // doesn't.
                if (!inner.starts_with(character_prefix) || std::ranges::count(inner, '/') != 1) continue;
                // The folder keeps its pack prefix, so a pack's character doesn't mix with another
                // of the same inner name. Plain assignment lets the later listing win.
                folders[qv1::data::folder_of(entry.name)][qv1::data::leaf_stem(entry.name)] = entry.name;
            }
        }
    }
    return folders;
}

// "qv_o_<owner>_<name>"; a file ending in "_point" only says where such an object hangs.
void add_extra(const std::string& stem, const std::string& path, CharacterFiles& character) {
    // The search starts behind the prefix, so it finds the underscore that ends the owner:
    // "qv_o_guard_field_cap" gives "field_cap". A stem without that underscore is no extra.
    const std::size_t owner_end = stem.find('_', extra_prefix.size());
    if (owner_end == std::string::npos || stem.ends_with("_point")) return;
    character.extras.push_back({stem.substr(owner_end + 1), path});
}

CharacterFiles describe_character(const std::string& folder, const PathsByStem& files) {
    const std::string folder_name = qv1::data::leaf_name(folder);
    CharacterFiles character;
    character.folder = folder;
    // A character from a pack goes by its whole folder path, which keeps it apart from one with
    // the same short name elsewhere.
    character.name = folder.starts_with(pack_root) ? folder : lower_without_prefix(folder_name, character_prefix);
    // Stands when the folder has no skeleton file; otherwise the skeleton's own stem decides
    // below.
    character.prefix = folder_name + "_";

    // The map is sorted by stem, so with several such files the first in that order is taken.
    const auto skeleton = std::ranges::find_if(files, [](const auto& file) { return file.first.ends_with("_bone"); });
    if (skeleton != files.end()) {
        // Keeps everything up to the last underscore: "qv_c_guard_bone" gives "qv_c_guard_", and
        // "qv_c_guard_head" then becomes the piece "head".
        character.prefix = skeleton->first.substr(0, skeleton->first.rfind('_') + 1);
        character.skeleton = skeleton->second;
    }

    for (const auto& [stem, path] : files) {
        // The skeleton carries the prefix as well and would otherwise be listed as a piece named
        // "bone".
        if (path == character.skeleton) continue;
        if (stem.starts_with(extra_prefix)) {
            add_extra(stem, path, character);
        } else if (stem.starts_with(character.prefix)) {
            std::string name = stem.substr(character.prefix.size());
            if (name != "collisionmesh") character.pieces.push_back({path, std::move(name)});
        }
    }
    return character;
}

void add_weapon_motion(const std::string& stem, const std::string& path, WeaponFiles& weapon) {
    const auto suffix =
        std::ranges::find_if(motion_suffixes, [&](std::string_view end) { return stem.ends_with(end); });
    // The first file listed for a suffix keeps it; later ones change nothing. A stem with no known
    // suffix is ignored.
    if (suffix != std::end(motion_suffixes)) weapon.motions.try_emplace(std::string(*suffix), path);
}

bool is_named_for(const WeaponFiles& weapon, const std::string& stem) {
    return stem == std::string(weapon_prefix) + weapon.name;
}

void add_weapon_model(const std::string& stem, const std::string& path, WeaponFiles& weapon) {
    // The first test that fits decides. Motions go on to be sorted by suffix, while for the models
    // below a later file replaces an earlier one.
    if (stem.starts_with("qv_a_m_") || stem.starts_with("qv_m_")) {
        add_weapon_motion(stem, path, weapon);
    } else if (stem.starts_with("qv_a_b_") || stem.starts_with("qv_b_")) {
        weapon.body = path;
    } else if (stem.starts_with("qv_a_o_")) {
        return;
    } else if (stem == "qv_a_hand") {
        // The exact stem is kept apart from the longer "qv_a_hand_" names; list_weapons falls back
        // on it when there are none of those.
        weapon.hand = path;
    } else if (stem.starts_with("qv_a_hand_")) {
        weapon.hands = path;
    } else if (stem.starts_with("qv_a_g_") || stem.starts_with("qv_a_a_") || is_named_for(weapon, stem)) {
        weapon.gun = path;
    }
}

void add_weapon_definition(const std::string& stem, const std::string& path, WeaponFiles& weapon) {
    // Any definition will do at first, but after that only one named for the weapon replaces it.
    // In the folder of "rifle", "qv_a_rifle" takes over from "qv_a_carbine", whichever is listed
    // first.
    if (stem.ends_with("_opt") || !(weapon.definition.empty() || is_named_for(weapon, stem))) return;
    weapon.definition = path;
    // Taken from the file and not the folder. lend_models reads a difference between the two as
    // the sign of a skin.
    weapon.display_name = lower_without_prefix(stem, weapon_prefix);
}

void add_weapon_file(const std::string& path, std::map<std::string, WeaponFiles>& by_folder) {
    const std::string_view inner = without_pack_prefix(path);
    // Two slashes allow for the root and one weapon folder, as in "bhw/qv_a_rifle/qv_a_rifle.lma";
    // deeper files are passed over.
    if (!inner.starts_with(weapon_root) || std::ranges::count(inner, '/') > 2) return;
    const std::string folder = qv1::data::folder_of(path);
    const std::string group = lower_without_prefix(qv1::data::leaf_name(folder), weapon_prefix);
    if (group.empty() || group == "texture") return;

    // The first file of a folder creates its record, whatever its extension; the later ones add to
    // it.
    WeaponFiles& weapon = by_folder[folder];
    weapon.name = group;
    weapon.folder = folder;
    const std::string stem = qv1::data::leaf_stem(path);
    if (path.ends_with(".qvm")) weapon.motion_list = path;
    if (path.ends_with(".qvc")) add_weapon_definition(stem, path, weapon);
    if (path.ends_with(".lma")) add_weapon_model(stem, path, weapon);
}

// A folder with a definition file but no gun is a skin of the weapon that the file is named for.
void lend_models(std::map<std::string, WeaponFiles>& by_folder) {
    // The pointers lead into by_folder, which may change its records during the loop below but
    // must not lose any.
    std::map<std::string, const WeaponFiles*> by_name;
    for (const auto& [folder, weapon] : by_folder) {
        // When folders share a short name, the first in folder order stands for it.
        by_name.try_emplace(weapon.name, &weapon);
    }
    for (auto& [folder, weapon] : by_folder) {
        // A folder "qv_a_rifle_gold" with the definition "qv_a_rifle.qvc" has the name
        // "rifle_gold" and the display name "rifle", so it borrows from "rifle". Without a
        // definition the display name is empty and matches no weapon, as empty names are turned
        // away earlier.
        if (!weapon.gun.empty() || weapon.display_name == weapon.name) continue;
        const auto named = by_name.find(weapon.display_name);
        if (named == by_name.end() || named->second->gun.empty()) continue;
        const WeaponFiles& lender = *named->second;
        weapon.body = lender.body;
        weapon.gun = lender.gun;
        weapon.motions = lender.motions;
        // A skin's own motion list goes before the lender's. Its hands aren't touched, so it keeps
        // those of its own folder.
        if (weapon.motion_list.empty()) weapon.motion_list = lender.motion_list;
        weapon.base = lender.name;
    }
}

}  // namespace

std::vector<CharacterFiles> list_characters(const AssetManager& assets) {
    std::vector<CharacterFiles> characters;
    for (const auto& [folder, files] : character_folders(assets)) {
        CharacterFiles character = describe_character(folder, files);
        // A folder that yields no piece, such as one with just a skeleton, is no character.
        if (!character.pieces.empty()) characters.push_back(std::move(character));
    }
    return characters;
}

std::vector<WeaponFiles> list_weapons(const AssetManager& assets) {
    std::map<std::string, WeaponFiles> by_folder;
    for (const std::string_view root : {weapon_root, pack_root}) {
        for (const ListedEntry& entry : assets.list(LibraryKind::weapon, root, "")) {
            add_weapon_file(entry.name, by_folder);
        }
    }
    // Has to wait until both roots are read, since a skin may come before the weapon it borrows
    // from.
    lend_models(by_folder);

    std::vector<WeaponFiles> weapons;
    for (auto& [folder, weapon] : by_folder) {
        if (weapon.gun.empty()) continue;
        if (weapon.hands.empty()) weapon.hands = weapon.hand;
        // Renamed only now, because lend_models finds weapons by their short names.
        if (folder.starts_with(pack_root)) weapon.name = folder;
        weapons.push_back(std::move(weapon));
    }
    return weapons;
}

}  // namespace qv
