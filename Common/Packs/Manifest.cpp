/*
 * Merges the definitions of several packs into one numbered JSON manifest, and turns such a
 * manifest back into typed records. Building goes pack by pack and gives each item a number from
 * its place in the merged list, so the order of the packs decides the numbers. Reading checks the
 * format and the list sizes first, then takes weapons, characters, parts and maps in that order,
 * since a part may name a character already read. The first bad item ends the reading, and what
 * was read before it stays in the output.
 */
#include "Common/Packs/Manifest.h"

#include "Common/Packs/Limits.h"
#include "Engine/Core/Text.h"

namespace brn::pack {
namespace {

using eng::json::Value;

constexpr int64_t manifest_format = 1;

// A list of the manifest whose items are numbered across all packs.
struct NumberedList {
    const char* key;
    int64_t first_id;
    int64_t last_id;
    size_t max_count;

    // Both ends count as inside. A missing id reads as 0, which a list that starts at 0xC000
    // refuses.
    bool numbers(const Value& item) const { return Limit<int64_t>{"id", 0, first_id, last_id}.holds_for(item); }
};

constexpr NumberedList weapon_list{"weapons", first_pack_weapon, 0xFFFE, 32766};
constexpr NumberedList force_list{"forces", first_pack_force, 0xFE, 127};
// The count keeps the numbers in range: the last of 16382 parts gets 0xC000 + 16381 = 0xFFFD.
constexpr NumberedList part_list{"parts", 0xC000, 0xFFFE, 16382};
constexpr NumberedList numbered_lists[] = {weapon_list, force_list, part_list};

constexpr size_t longest_title = 32;
constexpr size_t longest_map_title = 40;
constexpr size_t longest_nation = 24;
constexpr size_t longest_info = 120;
constexpr size_t longest_tab = 16;

constexpr Limit<float> reload_limit{"reload", 2.4f, 0.1f, 10};
constexpr Limit<float> draw_limit{"draw", 0.55f, 0.05f, 5};
// read_handling casts the clamped number straight to GrenadeKind, so the upper end here is what
// keeps the cast from going past gas.
constexpr Limit<int64_t> grenade_limit{"grenade", 0, 0, static_cast<int64_t>(GrenadeKind::gas)};
// A number can name only a force below the packs' own; a pack's character is named by its code
// instead, see force_of_part.
constexpr Limit<int64_t> part_force_limit{"force", 0, 0, first_pack_force - 1};
constexpr Limit<int64_t> part_slot_limit{"slot", 0, 0, 64};

// Figures without a limit; each defaults to WeaponDef's own value. An empty group is the item itself.
constexpr struct {
    std::string_view group;
    std::string_view key;
    // A pointer to the member, so that one loop in read_handling can fill every figure of the
    // table.
    float WeaponDef::*field;
} weapon_figures[] = {
    {"", "head", &WeaponDef::head},
    {"", "leg", &WeaponDef::leg},
    {"", "range", &WeaponDef::range},
    {"", "falloff_start", &WeaponDef::falloff_start},
    {"", "falloff_min", &WeaponDef::falloff_min},
    {"", "fuse", &WeaponDef::fuse},
    {"", "melee_range", &WeaponDef::melee_range},
    {"spread", "stand", &WeaponDef::spread_stand},
    {"spread", "crouch", &WeaponDef::spread_crouch},
    {"spread", "move", &WeaponDef::spread_move},
    {"spread", "move_rate", &WeaponDef::spread_move_rate},
    {"spread", "per_shot", &WeaponDef::spread_per_shot},
    {"spread", "max", &WeaponDef::spread_max},
    {"spread", "recover", &WeaponDef::spread_recover},
    {"spread", "run", &WeaponDef::spread_run},
    {"spread", "air", &WeaponDef::spread_air},
    {"spread", "walk", &WeaponDef::spread_walk},
    {"recoil", "up", &WeaponDef::recoil_up},
    {"recoil", "up_max", &WeaponDef::recoil_up_max},
    {"recoil", "side", &WeaponDef::recoil_side},
    {"recoil", "recover", &WeaponDef::recoil_recover},
    {"recoil", "side_max", &WeaponDef::recoil_side_max},
    {"scope", "zoom", &WeaponDef::zoom},
    {"scope", "move", &WeaponDef::scope_look},
};

// Adds one pack's items to the lists that build_manifest has already made. Definitions that do not
// parse add nothing, though the pack's own row is in the manifest by then.
void append_items(const ManifestEntry& pack, Value& manifest) {
    Value definitions;
    if (!eng::json::parse(pack.definitions, definitions)) return;
    for (const NumberedList& list : numbered_lists) {
        Value& items = manifest[list.key];
        // Each item is taken by copy, because it is given new fields and then moved into the
        // manifest.
        for (Value item : definitions.get(list.key).items) {
            // The size counts what earlier packs added as well: after three parts from other
            // packs, the next part gets 0xC000 + 3 = 0xC003. It has to be read before the item is
            // pushed.
            item["id"] = list.first_id + static_cast<int64_t>(items.size());
            item["code"] = pack_item_code(pack.id, item.get("name").as_string());
            item["pack"] = pack.id;
            items.push_back(std::move(item));
        }
    }
    // Maps have no number; their id is text made of the pack's id and the map's name.
    for (Value map : definitions.get("maps").items) {
        map["id"] = pack_map_id(pack.id, map.get("name").as_string());
        map["pack"] = pack.id;
        manifest["maps"].push_back(std::move(map));
    }
}

std::string text_of(const Value& item, std::string_view key) {
    return item.get(key).as_string();
}

// The fallback goes through the same cleaning and the same length limit as the item's own text.
std::string shown_text(const Value& item, std::string_view key, std::string_view fallback, size_t longest) {
    return eng::sanitize_text(item.get(key).as_string(fallback), longest);
}

std::string title_of(const Value& item) {
    return shown_text(item, "title", text_of(item, "name"), longest_title);
}

// At least 1, as the rules ask; a larger price than the rules allow is the server's to set, up to what the field holds.
uint32_t price_of(const Value& item) {
    // A missing price reads as 0 and becomes 1, while 20,000,000 stays as it is although the rules
    // stop at 10,000,000. The upper clamp keeps the cast from wrapping.
    return static_cast<uint32_t>(std::clamp<int64_t>(limits::price.of(item), limits::price.low, UINT32_MAX));
}

// These figures are refused when out of range, not clamped. read_handling takes them as they are
// and narrows some to a byte, so this must come first: a grip of 258 would otherwise turn into 2.
bool is_in_bounds(const Value& weapon) {
    return limits::pellets.holds_for(weapon) && limits::rpm.holds_for(weapon) && limits::damage.holds_for(weapon) &&
           limits::blast_radius.holds_for(weapon) && limits::move_speed.holds_for(weapon) && has_valid_grip(weapon);
}

// Relies on is_in_bounds having passed for the figures read with of(). Those read with clamped()
// may hold anything before: a magazine of 500 becomes 300.
void read_handling(const Value& item, WeaponDef& weapon) {
    weapon.damage = limits::damage.of(item);
    weapon.rpm = limits::rpm.of(item);
    weapon.blast_radius = limits::blast_radius.of(item);
    weapon.move_speed = limits::move_speed.of(item);
    weapon.pellets = static_cast<uint8_t>(limits::pellets.of(item));
    weapon.grip = static_cast<uint8_t>(limits::grip.of(item));
    weapon.magazine = static_cast<uint16_t>(limits::magazine.clamped(item));
    weapon.reserve = static_cast<uint16_t>(limits::reserve.clamped(item));
    weapon.reload = reload_limit.clamped(item);
    weapon.draw = draw_limit.clamped(item);
    weapon.grenade = static_cast<GrenadeKind>(grenade_limit.clamped(item));
    weapon.automatic = item.get("automatic").as_bool(true);
    for (const auto& [group, key, field] : weapon_figures) {
        // The fallback is the value that the field has now, so a figure that is missing or not
        // finite leaves the default in place.
        weapon.*field = get_float(group.empty() ? item : item.get(group), key, weapon.*field);
    }
    // Has to follow the loop, which is where zoom gets its value.
    weapon.has_scope = weapon.zoom > 0;
    weapon.scope_image = text_of(item.get("scope"), "image");
}

// All checks come before the first field that depends on them: the id is narrowed to 16 bits only
// once its range is known, and `like` is used only once it is known to be found.
bool read_weapon(const Value& item, Mounted& content, std::string* error) {
    WeaponDef weapon;
    weapon.code = text_of(item, "code");
    const WeaponDef* like = weapon_by_name(text_of(item, "like"));
    if (!weapon_list.numbers(item)) return fail(error, "a pack weapon with a base weapon's number (NM-4)");
    if (!limits::weapon_class.holds_for(item)) return fail(error, "a pack weapon of no class");
    if (!is_in_bounds(item)) return fail(error, "a pack weapon out of bounds (§11.5): " + weapon.code);
    if (!like) return fail(error, "a pack weapon like no base weapon: " + weapon.code);

    weapon.id = static_cast<uint16_t>(item.get("id").as_int64());
    weapon.name = text_of(item, "model");
    // "base:abc" becomes "abc", the base weapon's own name; a model without the prefix is kept
    // whole.
    if (weapon.name.starts_with(base_model_prefix)) weapon.name.erase(0, base_model_prefix.size());
    weapon.display_name = title_of(item);
    weapon.weapon_class = static_cast<WeaponClass>(limits::weapon_class.of(item));
    // The slot follows from the class and is not read from the item, so the two cannot disagree.
    weapon.slot = slot_of_class(weapon.weapon_class);
    weapon.price = price_of(item);
    weapon.like = like->name;
    weapon.carried = item.get("carried").as_string(like->carried);
    read_handling(item, weapon);
    content.weapons.push_back(std::move(weapon));
    return true;
}

// Only a wrong number or an unknown base force for the art refuses a character. Its figures are
// clamped instead: a speed of 2 becomes 1.04, and a missing one is 1.
bool read_character(const Value& item, Mounted& content, std::string* error) {
    PackCharacter character;
    character.code = text_of(item, "code");
    const ForceDef* art = force_by_code(text_of(item, "art"));
    if (!force_list.numbers(item)) return fail(error, "a pack character with a base force's number (NM-5)");
    if (!art) return fail(error, "a pack character with no base force's art: " + character.code);

    character.id = static_cast<uint8_t>(item.get("id").as_int64());
    character.pack = text_of(item, "pack");
    character.key = text_of(item, "model");
    character.display_name = title_of(item);
    character.country = shown_text(item, "nation", "", longest_nation);
    character.art = art->key;
    character.price = price_of(item);
    character.speed = limits::run_speed.clamped(item);
    character.upper_defense = limits::upper_defense.clamped(item);
    character.lower_defense = limits::lower_defense.clamped(item);
    character.avoid_headshot = limits::avoid_headshot.clamped(item);
    content.characters.push_back(std::move(character));
    return true;
}

// A text is looked up among the characters' full codes, such as "x:abc:guard", so the characters
// must be in `content` before any part is read. A code that is not found gives 0, as does a
// missing force.
uint8_t force_of_part(const Value& item, const Mounted& content) {
    if (!item.get("force").is_string()) return static_cast<uint8_t>(part_force_limit.clamped(item));
    const auto character = std::ranges::find(content.characters, text_of(item, "force"), &PackCharacter::code);
    return character == content.characters.end() ? 0 : character->id;
}

bool read_part(const Value& item, Mounted& content, std::string* error) {
    if (!part_list.numbers(item)) return fail(error, "a pack part with a base item's number (NM-6)");
    PackPart part;
    part.id = static_cast<uint16_t>(item.get("id").as_int64());
    part.code = text_of(item, "code");
    part.pack = text_of(item, "pack");
    part.name = title_of(item);
    part.description = shown_text(item, "info", "", longest_info);
    part.slot_name = shown_text(item, "tab", "Accessory", longest_tab);
    part.force = force_of_part(item, content);
    part.slot = static_cast<uint16_t>(part_slot_limit.clamped(item));
    part.speed = limits::part_speed.clamped(item);
    part.model = text_of(item, "model");
    part.icon = text_of(item, "picture");
    // Only the first offer is filled: for good, at the item's price.
    part.offers[0] = {for_good, price_of(item)};
    content.parts.push_back(std::move(part));
    return true;
}

bool read_map(const Value& item, Mounted& content, std::string* error) {
    const std::string id = text_of(item, "id");
    // The limit covers the whole id. "x-", a pack id of 24 characters and "-" take 27, which
    // leaves 5 of the 32 for the map's name.
    if (!id.starts_with("x-") || id.size() > limits::longest_map_id)
        return fail(error, "a pack map id that breaks NM-8: " + id);
    content.maps.push_back({id, text_of(item, "pack"), shown_text(item, "title", id, longest_map_title),
                            text_of(item, "folder"), item.get("night").as_bool()});
    return true;
}

}  // namespace

// An id that passes valid_pack_id has neither a colon nor a hyphen, so in both kinds of name it is
// clear where the pack's part ends.
std::string pack_item_code(std::string_view pack_id, std::string_view name) {
    return std::string("x:").append(pack_id).append(":").append(name);
}

std::string pack_map_id(std::string_view pack_id, std::string_view name) {
    return std::string("x-").append(pack_id).append("-").append(name);
}

Value& build_manifest(Value& manifest, std::span<const ManifestEntry> rows, std::span<const uint32_t> sizes) {
    manifest = Value();
    manifest["format"] = manifest_format;
    // Every list is made even if nothing will go into it, so numbering starts from a size of 0 and
    // the text has the same lists whatever the packs hold.
    for (const char* list : {"packs", "weapons", "forces", "parts", "maps"}) {
        manifest[list].make_array();
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const ManifestEntry& row = rows[i];
        Value& entry = manifest["packs"].push_back({});
        entry["id"] = row.id;
        entry["version"] = row.version;
        entry["sha256"] = row.sha256;
        // A row with no size at its place claims 0 bytes.
        entry["size"] = i < sizes.size() ? sizes[i] : 0;
        append_items(row, manifest);
    }
    return manifest;
}

Value build_manifest(std::span<const Pack> packs) {
    std::vector<ManifestEntry> rows(packs.begin(), packs.end());
    std::vector<uint32_t> sizes;
    for (const Pack& pack : packs) {
        sizes.push_back(static_cast<uint32_t>(pack.bytes.size()));
    }
    Value manifest;
    // The other overload gives back a reference to the local value, so this return makes a copy of
    // it.
    return build_manifest(manifest, rows, sizes);
}

// The output is emptied first, so on failure it holds the records read up to the bad item and not
// those of an earlier call.
bool read_manifest(const Value& manifest, Mounted& content, std::string* error) {
    content = Mounted();
    if (manifest.get("format").as_double() != manifest_format) return fail(error, "a manifest of another format");
    // All three lists are counted before any item is read, so an overlong one costs no work on
    // records.
    for (const NumberedList& list : numbered_lists) {
        if (manifest.get(list.key).size() > list.max_count)
            return fail(error, "a manifest adding more than the numbers allow (NM-4..NM-6)");
    }

    const auto read_list = [&](std::string_view key, auto read) {
        // all_of stops at the first item that fails, which leaves that item's reason in `error`.
        return std::ranges::all_of(manifest.get(key).items,
                                   [&](const Value& item) { return read(item, content, error); });
    };
    if (!read_list("weapons", read_weapon)) return false;
    // The manifest may list weapons in any order, but the records end up by rising id; the other
    // lists keep the manifest's order.
    std::ranges::sort(content.weapons, {}, &WeaponDef::id);
    return read_list("forces", read_character) && read_list("parts", read_part) && read_list("maps", read_map);
}

}  // namespace brn::pack
