// Codes, keys and words for the things of the four shops.
#include "Common/Rules/Shop/ItemNames.h"

#include "Common/Rules/PackRegistry.h"
#include "Common/Rules/Shop/Sprays.h"
#include "Common/Rules/Tables.h"

namespace brn {
namespace {

// Turns a kind and an id into a code, a key or words, and codes and keys back into ids. The way
// out goes through naming_of, which asks the catalog or the mounted packs, whichever fits the
// kind, and the small functions each pick a field from its answer. The way back goes through
// id_of, which prefers a built-in thing to a mounted one. The texts for prizes and rentals build
// on the same lookup and put plain words in place of a thing that is not found.
constexpr const char* shop_kind_keys[] = {"weapon", "force", "item", "spray"};
// The kind picks the row, so the order must stay that of PrizeKind.
constexpr const char* prize_kind_names[] = {"Weapon", "Boost", "Spray", "SP", "Coins"};

// Holds its own copies of the strings. from_pack stays false for the kinds that do not set it,
// built-in forces and sprays.
struct Naming {
    std::string code;
    std::string display_name;
    bool from_pack = false;
};

// The branch is chosen by kind first, and a lookup that fails falls out to the nullopt at the end.
// An id that is_pack_force accepts is therefore never tried as a built-in force, even if no
// character is found for it.
std::optional<Naming> naming_of(ShopKind kind, uint16_t id) {
    if (kind == ShopKind::weapon) {
        if (const WeaponDef* weapon = weapon_def(id))
            return Naming{weapon->code, weapon->display_name, is_pack_weapon(id)};
    } else if (kind == ShopKind::force && is_pack_force(id)) {
        // The narrowing to 8 bits comes only after is_pack_force has accepted the full id.
        const pack::PackCharacter* character = pack::find_character(static_cast<uint8_t>(id));
        if (character) return Naming{character->code, character->display_name, true};
    } else if (kind == ShopKind::force) {
        // A built-in force has no code field in use here; its key serves as the code.
        if (const ForceDef* force = force_def(id)) return Naming{force->key, force->display_name};
    } else if (kind == ShopKind::item) {
        if (const PartDef* part = part_def(id)) return Naming{part->code, part->name, is_pack_part(id)};
    } else if (kind == ShopKind::spray) {
        if (const Spray* row = spray(id)) return Naming{row->code, row->name};
    }
    return std::nullopt;
}

std::string display_name_or(ShopKind kind, uint16_t id, const char* fallback) {
    const std::optional<Naming> naming = naming_of(kind, id);
    return naming ? naming->display_name : fallback;
}

// type_identity_t keeps the second parameter out of template deduction. Thing follows from the
// first argument alone, and the second may be null or left out.
template <class Thing>
std::optional<uint16_t> id_of(const Thing* built_in, const std::type_identity_t<Thing>* mounted = nullptr) {
    if (built_in) return built_in->id;
    if (mounted) return mounted->id;
    return std::nullopt;
}

// A range is written only when hi is above lo: 500 and 1500 give "500 - 1,500 SP", while 500 and
// 500 give "500 SP".
std::string sp_text(const Prize& prize) {
    const std::string least = eng::group_digits(prize.lo);
    return (prize.lo < prize.hi ? least + " - " + eng::group_digits(prize.hi) : least) + " SP";
}

std::string coins_text(const Prize& prize) {
    if (prize.lo < prize.hi) return eng::stringf("%u - %u coins", prize.lo, prize.hi);
    // Only exactly 1 drops the s: "1 coin", but "0 coins".
    return eng::stringf("%u coin%s", prize.lo, prize.lo == 1 ? "" : "s");
}

}  // namespace

const char* shop_kind_key(ShopKind kind) {
    return row_or(shop_kind_keys, kind, "?");
}

std::optional<ShopKind> parse_shop_kind(std::string_view key) {
    return find_word<ShopKind>(shop_kind_keys, key);
}

const char* prize_kind_name(PrizeKind kind) {
    return row_or(prize_kind_names, kind, "?");
}

std::string item_code(ShopKind kind, uint16_t id) {
    return naming_of(kind, id).value_or(Naming{}).code;
}

std::optional<uint16_t> parse_item_code(ShopKind kind, std::string_view code) {
    // Generic, because parts and sprays are different types that share only the code field it
    // compares.
    const auto has_the_code = [code](const auto& row) { return eng::equal_nocase(row.code, code); };
    switch (kind) {
        case ShopKind::weapon: return id_of(weapon_by_code(code), pack::find_weapon_by_name(code));
        case ShopKind::force: return id_of(force_by_code(code), pack::find_character_by_name(code));
        case ShopKind::item: return id_of(find_row(base_parts(), has_the_code), pack::find_part_by_name(code));
        // Sprays are looked for in the built-in table alone, so there is no mounted candidate to
        // pass.
        case ShopKind::spray: return id_of(find_row(sprays(), has_the_code));
    }
    return std::nullopt;
}

std::string custom_item_name(ShopKind kind, uint16_t id) {
    const std::optional<Naming> naming = naming_of(kind, id);
    return naming && naming->from_pack ? naming->code : "";
}

std::string item_key(ShopKind kind, uint16_t id) {
    return kind == ShopKind::weapon ? item_code(kind, id) : std::to_string(id);
}

// A weapon's key must name a weapon that exists. For the other kinds the number is only checked
// for range, so "70000" and "-1" fail, but an id that names nothing passes.
std::optional<uint16_t> parse_item_key(ShopKind kind, std::string_view key) {
    if (kind == ShopKind::weapon) return id_of(weapon_def(parse_weapon_id(key)));
    int id = 0;
    if (!eng::parse_int(key, id) || !std::in_range<uint16_t>(id)) return std::nullopt;
    return static_cast<uint16_t>(id);
}

std::string item_display_name(ShopKind kind, uint16_t id) {
    return display_name_or(kind, id, "?");
}

std::string days_text(uint16_t days) {
    return days == 1 ? "a day" : eng::stringf("%u days", unsigned{days});
}

std::string rental_text(ShopKind kind, uint16_t id, uint16_t days) {
    const PartDef* part = kind == ShopKind::item ? part_def(id) : nullptr;
    // Asked before the days, because clean_offers gives the offers of a one-use part 0 days, which
    // would otherwise read "For good".
    if (part && part->is_one_use()) return "One use";
    if (days == for_good) return "For good";
    // days_text would say "a day", which suits a sentence but not a label, so 1 is worded here.
    return days == 1 ? "1 day" : days_text(days);
}

std::string describe_prize(const Prize& prize) {
    // Raised to at least 1 because for anything but a weapon 0 days does not mean for good; such a
    // prize reads "for a day". A weapon with 0 days does not use this string.
    const std::string rented = " for " + days_text(std::max<uint16_t>(prize.days, 1));
    switch (prize.kind) {
        case PrizeKind::weapon:
            return display_name_or(ShopKind::weapon, prize.item, "a weapon") +
                   (prize.days == for_good ? " for good" : rented);
        case PrizeKind::boost: return display_name_or(ShopKind::item, prize.item, "a boost") + rented;
        // An id that names no spray falls back to plain words: with 7 days, "a spray for 7 days".
        case PrizeKind::spray: return display_name_or(ShopKind::spray, prize.item, "a spray") + rented;
        case PrizeKind::sp: return sp_text(prize);
        case PrizeKind::coins: return coins_text(prize);
    }
    return "nothing";
}

}  // namespace brn
