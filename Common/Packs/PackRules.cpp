/*
 * Decides whether the weapons, characters, parts and maps that packs define may be added, and
 * words the first breach it meets. check_pack_set counts bytes and ids across the set, parses each
 * pack's definitions and hands them to check_pack_rules, which goes through file names, then item
 * counts, then the items, with item_kinds choosing the function for each kind. A Fault travels up
 * as text and gains the item's name and the pack's id on the way. The taken names are shared by
 * the set, so a clash between two packs is reported for the later one.
 */
#include "Common/Packs/PackRules.h"

#include <cmath>

#include "Common/Packs/Limits.h"
#include "Common/Packs/Manifest.h"
#include "Data/Movement/MoveParams.h"

namespace brn::pack {
namespace {

using eng::json::Value;

constexpr auto npos = std::string_view::npos;
constexpr size_t longest_item_name = 40;
constexpr const char* price_rule = "a price of 1 to 10,000,000 SP (SH-8)";

// What is wrong; empty when nothing is.
using Fault = std::string;

// Every map has lightmaps of these names, and finds them by their whole path.
bool is_lightmap(const PackFile& file) {
    // A lightmap skips the uniqueness checks altogether, so library, name and folder must all fit:
    // x/p/ground/m/level1/sector_1_lightingmap.dds does, while the same file directly under m/ is
    // judged like other files.
    const std::string base(base_name(file.name));
    return file.library == Library::area && base.starts_with("sector_") && base.find("lightingmap.") != npos &&
           file.name.ends_with("/level1/" + base);
}

// A file can be found by its base name while that is unique. A name that Quorvale itself has twice cannot, so is free.
Fault name_fault(const PackFile& file, const NameLookup& lookup, std::set<std::string>& taken) {
    if (is_lightmap(file)) return {};
    const std::string base(base_name(file.name));
    const std::string library = library_name(file.library);
    const BaseNames own = lookup(file.library, base);
    const bool picture = is_picture_name(base);
    // A base name that Quorvale has once would stop being unique if a pack added another. Two or
    // more have already ruled out a search by base name, so such a name passes this test.
    if (own.files == 1 || (picture && own.pictures == 1))
        return "a file named like one of Quorvale's own (NM-2): " + base;
    // The insert records the name and tells in one step whether it was there. The key begins with
    // the library, so the same base name in two libraries is no clash.
    if (own.files == 0 && !taken.insert(library + ":" + base).second)
        return "two files with the same name in one library (NM-2): " + base;
    // Pictures are compared without their extension too. If a.dds and a.png both count as pictures
    // in one library, the first takes the keys for a.dds and for picture a; the second passes the
    // test above and fails here.
    if (picture && own.pictures == 0 && !taken.insert(library + ":picture:" + std::string(stem_of(base))).second) {
        return "two pictures with the same name in one library (NM-2): " + base;
    }
    return {};
}

template <class Wanted>
bool has_file(const Pack& pack, Library library, Wanted wanted) {
    return std::ranges::any_of(pack.files,
                               [&](const PackFile& file) { return file.library == library && wanted(file.name); });
}

// The pack's table lists files and no folders, so a folder exists when some path runs through it.
// The added slash keeps "bhw/gun" from matching files under "bhw/gun2/".
bool has_folder(const Pack& pack, Library library, const std::string& folder) {
    const std::string start = folder + "/";
    return has_file(pack, library, [&](const std::string& name) { return name.starts_with(start); });
}

bool has_model_file(const Pack& pack, const std::string& model) {
    return has_file(pack, Library::force, [&](const std::string& name) {
        return stem_of(name) == model && (name.ends_with(".lma") || name.ends_with(".fxa"));
    });
}

// A folder with files in it, whose path goes no deeper than `start`.
bool is_model_folder(const Pack& pack, Library library, const std::string& model, const std::string& start) {
    // The search for a further slash begins after `start`, whose own slashes would otherwise
    // count. With x/p/bhw/ as the start, x/p/bhw/rifle passes if a file lies under it, and
    // x/p/bhw/rifle/old does not.
    return model.starts_with(start) && model.find('/', start.size()) == npos && has_folder(pack, library, model);
}

// Even the fastest force, in the fastest parts and with every boost, must stay below what the server accepts.
bool is_move_speed_safe(float move_speed) {
    constexpr float parts_factor = 1.15f;
    constexpr float boost_factor = 1.3f;
    constexpr float refused_speed = 1600;
    // The two factors multiply to 1.495, so the run speed times the weapon's factor times the
    // highest force factor has to stay below about 1,070. Asking for more than 0 also turns away a
    // NaN.
    return move_speed > 0 &&
           MoveParams().run_speed * move_speed * limits::run_speed.high * parts_factor * boost_factor < refused_speed;
}

Fault weapon_figures_fault(const Value& weapon) {
    // The class is tested first because the next line casts it to the enum and derives the slot
    // from it.
    if (!limits::weapon_class.holds_for(weapon)) return "no such weapon class";
    const WeaponSlot slot = slot_of_class(static_cast<WeaponClass>(limits::weapon_class.of(weapon)));
    // A slot that is no number counts as missing, as every key of another type does.
    if (weapon.get("slot").is_number() && weapon.get("slot").as_int64(-1) != static_cast<int64_t>(slot))
        return "its slot does not match its class (a pistol is a sidearm)";
    if (!limits::pellets.holds_for(weapon)) return "pellets 1 to 16 (Shoot carries 16 hits at most)";
    if (!limits::rpm.holds_for(weapon)) return "rpm 1 to 1,200";
    if (!limits::magazine.holds_for(weapon) || !limits::reserve.holds_for(weapon))
        return "magazine 0 to 300, reserve 0 to 999";
    if (!limits::damage.holds_for(weapon) || !limits::blast_radius.holds_for(weapon))
        return "damage 0 to 500, blast radius 0 to 2,000 cm";
    if (!has_valid_grip(weapon)) return "no arm clips exist for grip " + std::to_string(limits::grip.of(weapon));
    if (!is_move_speed_safe(limits::move_speed.of(weapon)))
        return "move speed too high (the server would refuse such movement)";
    return limits::price.holds_for(weapon) ? "" : price_rule;
}

// The unnamed parameter is the pack's definitions, taken so that the signature fits
// ItemKind::fault.
Fault weapon_fault(const Pack& pack, const Value&, const Value& weapon) {
    if (Fault fault = weapon_figures_fault(weapon); !fault.empty()) return fault;
    const std::string model = weapon.get("model").as_string();
    const std::string guns = folder_of_pack(pack.id) + "bhw/";
    // A model with the base prefix is looked up by the rest of its name and needs no files in the
    // pack.
    if (model.starts_with(base_model_prefix)) {
        const std::string borrowed = model.substr(base_model_prefix.size());
        if (!weapon_by_name(borrowed)) return "no base weapon is called " + borrowed + " (PK-8)";
    } else if (!is_model_folder(pack, Library::weapon, model, guns)) {
        return "its model is not in the pack (a gun's folder is " + guns + "<folder>): " + model;
    }
    // This applies to both sorts of model, so a weapon with a borrowed model still has to name a
    // base weapon here.
    const std::string like = weapon.get("like").as_string();
    return weapon_by_name(like) ? "" : "`like` names no base weapon: " + like;
}

Fault character_fault(const Pack& pack, const Value&, const Value& character) {
    if (!limits::run_speed.holds_for(character)) return "run speed 0.8 to 1.04 (the fastest base force's)";
    for (const Limit<float>& defence : {limits::upper_defense, limits::lower_defense, limits::avoid_headshot}) {
        if (!defence.holds_for(character)) return std::string(defence.key) + " 0 to 0.05";
    }
    if (!limits::bones.holds_for(character)) return bones_rule;
    if (!limits::height.holds_for(character) || !limits::width.holds_for(character)) return size_rule;
    // The walk goes over the required clips and not the character's own, so extra clips are
    // accepted and the first missing one is named.
    for (const std::string_view clip : required_clips) {
        if (std::ranges::count(character.get("clips").items, Value(clip)) != 0) continue;
        return "it cannot play the " + std::string(clip) + " clip (every clip the animation code plays: §11.5)";
    }

    const std::string model = character.get("model").as_string();
    // Unlike a gun's, this start ends inside a folder's name: x/p/qv_c_scout lies directly in the
    // pack's folder.
    const std::string characters = folder_of_pack(pack.id) + "qv_c_";
    if (!is_model_folder(pack, Library::force, model, characters)) {
        return "its model is not in the pack (a character's folder is " + characters + "<name>): " + model;
    }
    const std::string art = character.get("art").as_string();
    if (!force_by_code(art)) return "`art` names no base force: " + art;
    return limits::price.holds_for(character) ? "" : price_rule;
}

bool names_a_character(const Pack& pack, const Value& definitions, const Value& force) {
    if (force.is_number()) {
        const double id = force.as_double();
        // The range is tested before the cast, since converting a double that does not fit into
        // uint8_t is undefined. 3.5 fails the floor test and a NaN fails the first one. Numbers
        // from first_pack_force on are refused, so a pack's character has to be named by its code.
        return id >= 0 && id < first_pack_force && id == std::floor(id) && force_def(static_cast<uint8_t>(id));
    }
    return std::ranges::any_of(definitions.get("forces").items, [&](const Value& character) {
        return force.as_string() == pack_item_code(pack.id, character.get("name").as_string());
    });
}

Fault part_fault(const Pack& pack, const Value& definitions, const Value& part) {
    if (!names_a_character(pack, definitions, part.get("force")))
        return "a part fits one of this pack's characters, or a base character";
    if (!limits::price.holds_for(part)) return price_rule;
    if (!limits::part_speed.holds_for(part)) return "speed 0 to 1, as base parts";
    const std::string model = part.get("model").as_string();
    // The letters allowed in an item name include neither slash nor dot, which is what keeps a
    // folder or an extension out.
    if (!valid_item_name(model)) return "its model is a file's name with no folder and no extension";
    return has_model_file(pack, model) ? "" : "its model is not in the pack: " + model;
}

Fault map_fault(const Pack& pack, const Value&, const Value& map) {
    // Folder and file both follow from the map's name, and the definition has to agree: map dock
    // in pack p needs the folder x/p/ground/qv_m_dock with qv_m_dock.map in it.
    const std::string stem = "qv_m_" + map.get("name").as_string();
    const std::string folder = folder_of_pack(pack.id) + "ground/" + stem;
    const std::string file = folder + "/" + stem + ".map";
    const bool present = has_file(pack, Library::area, [&](const std::string& name) { return name == file; });
    return map.get("folder").as_string() == folder && present ? ""
                                                              : "its files are not in the pack (a map is " + file + ")";
}

// The rows are checked in this order, so a weapon's fault is reported before a map's. A noun has
// to read well after "a " and before an "s", and max_count itself is still allowed.
constexpr struct ItemKind {
    std::string_view key;
    const char* noun;
    size_t max_count;
    Fault (*fault)(const Pack& pack, const Value& definitions, const Value& item);
} item_kinds[] = {{"weapons", "weapon", 256, weapon_fault},
                  {"forces", "character", 64, character_fault},
                  {"parts", "part", 512, part_fault},
                  {"maps", "map", 64, map_fault}};

Fault items_fault(const Pack& pack, const Value& definitions, const ItemKind& kind) {
    const std::string noun = kind.noun;
    const bool is_map = kind.key == "maps";
    // The names start afresh for each pack and kind, so a weapon and a part may share one.
    std::set<std::string> names;
    for (const Value& item : definitions.get(kind.key).items) {
        const std::string name = item.get("name").as_string();
        const std::string map_id = pack_map_id(pack.id, name);
        // In a map's id the dash parts the pack from the name.
        if (!valid_item_name(name) || (is_map && name.find('-') != npos))
            return "a " + noun + "'s name breaks the rules: " + name;
        if (!names.insert(name).second) return "two " + noun + "s called " + name;
        // The pack's id counts towards this length, so a name that is short enough for an item can
        // still be too long for a map.
        if (is_map && map_id.size() > limits::longest_map_id)
            return map_id + ": a map's id is at most 32 characters (NM-8)";
        if (const Fault fault = kind.fault(pack, definitions, item); !fault.empty()) return name + ": " + fault;
    }
    return {};
}

}  // namespace

// From 1 to 40 characters; capitals, spaces, dots and slashes are refused.
bool valid_item_name(std::string_view name) {
    return !name.empty() && name.size() <= longest_item_name &&
           name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-_") == npos;
}

// An empty `lookup` skips the file name test. Names stay in `taken_names` even after a refusal, so
// a new attempt needs a fresh set.
bool check_pack_rules(const Pack& pack, const Value& definitions, const NameLookup& lookup,
                      std::set<std::string>& taken_names, std::string* error) {
    if (!definitions.is_object()) return fail(error, "the pack's definitions are not readable");
    for (const PackFile& file : pack.files) {
        const Fault fault = lookup ? name_fault(file, lookup, taken_names) : Fault();
        if (!fault.empty()) return fail(error, fault);
    }
    // The counts of all kinds come before any item, which bounds the work below: each part may be
    // compared with every character of the pack.
    for (const ItemKind& kind : item_kinds) {
        if (definitions.get(kind.key).items.size() > kind.max_count)
            return fail(error, "more weapons, characters, parts or maps than one pack may add");
    }
    for (const ItemKind& kind : item_kinds) {
        if (const Fault fault = items_fault(pack, definitions, kind); !fault.empty()) return fail(error, fault);
    }
    return true;
}

bool check_pack_set(std::span<const Pack> packs, const NameLookup& lookup, std::string* error) {
    uint64_t total_bytes = 0;
    std::set<std::string> ids;
    std::set<std::string> taken_names;
    for (const Pack& pack : packs) {
        // Counts the bytes a pack holds, so one filled by read_pack alone would add 0. A sum of
        // exactly 52,428,800 still passes, and a set over it is refused before this pack's
        // definitions are parsed.
        total_bytes += pack.bytes.size();
        if (total_bytes > max_pack_bytes) return fail(error, set_too_large);
        if (!ids.insert(pack.id).second) return fail(error, "a second pack with the id " + pack.id + " (NM-9)");

        Value definitions;
        // Kept apart from `error`, so that the pack's id can be put in front of it.
        std::string reason;
        if (!eng::json::parse(pack.definitions, definitions))
            return fail(error, pack.id + ": its definitions cannot be read");
        if (!check_pack_rules(pack, definitions, lookup, taken_names, &reason))
            return fail(error, pack.id + ": " + reason);
    }
    return true;
}

}  // namespace brn::pack
