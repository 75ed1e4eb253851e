/*
 * Builds the shop's wording for prices, rentals, conditions and weapon stats, and the lists of
 * parts for a slot or a try-on. The functions keep no state: they read the rule tables, the sale
 * data and the session passed in, and return new strings or vectors. Prices go through sp_text, so
 * cards and hover texts group their digits alike.
 */
#include "Game/Screens/Shop/ShopTexts.h"

#include <algorithm>
#include <cstdio>

#include "Common/Protocol/AccountMessages.h"
#include "Common/Rules/PackRegistry.h"
#include "Common/Rules/Parts.h"
#include "Common/Rules/Shop/ItemNames.h"
#include "Common/Rules/Shop/ShopConfig.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Text.h"
#include "Game/Session/Session.h"

namespace brn {
namespace {

constexpr const char* slot_names[] = {"Head", "Face", "Torso", "Arms", "Legs", "Feet", "Accessory"};
constexpr int first_slot = 1;
constexpr int last_slot = 7;

// A part without offers counts as 0 and so sorts ahead of the priced ones.
uint32_t first_price(const PartDef& part) {
    return part.offer_count() > 0 ? part.offers[0].price : 0;
}

bool counted_in_uses(ShopKind kind, uint16_t id) {
    if (kind != ShopKind::item) return false;
    const PartDef* part = part_def(id);
    return part && part->is_one_use();
}

}  // namespace

std::string sp_text(uint64_t sp) {
    return "SP " + eng::group_digits(sp);
}

std::string condition_label(int condition) {
    if (condition <= 0) return "BROKEN";
    return std::to_string(condition) + "%";
}

// The rental part is dropped for an item counted in uses and for an offer that never runs out,
// leaving the bare price.
std::string offer_label(ShopKind kind, uint16_t id, const Offer& offer) {
    if (counted_in_uses(kind, id) || offer.days == for_good) return sp_text(offer.price);
    return sp_text(offer.price) + " / " + rental_text(kind, id, offer.days);
}

// Each line begins with its own newline, so a caller that adds "\n" before the whole text gets an
// empty line above the offers.
std::string offers_text(ShopKind kind, uint16_t id, const SaleInfo& sale) {
    std::string text;
    for (const Offer& offer : sale.offers) {
        text += "\n" + rental_text(kind, id, offer.days) + ":  " + sp_text(offer.price);
    }
    return text;
}

// Days and hours round up, minutes round down: 3,601 seconds read "2 hours left", 3,599 read "59
// min left". Anything under two minutes reads "1 min left", even 0, so a caller has to rule out an
// unowned thing first. The value for good is tested before the rest, as it is a marker and not a
// length of time.
std::string format_time_left(uint32_t seconds) {
    constexpr uint32_t hour = 3'600;
    char text[40];
    if (seconds == proto::kept_for_good) return "For good";
    if (seconds > seconds_a_day) {
        std::snprintf(text, sizeof text, "%u days left",
                      static_cast<uint32_t>((seconds + seconds_a_day - 1) / seconds_a_day));
    } else if (seconds >= hour) {
        std::snprintf(text, sizeof text, "%u hours left", (seconds + hour - 1) / hour);
    } else {
        std::snprintf(text, sizeof text, "%u min left", std::max(seconds / 60, 1u));
    }
    return text;
}

// Slots count from 1 and the array from 0, so slot 7 reads slot_names[6]; any number outside 1 to
// 7 gives an empty name.
const char* part_slot_name(int slot) {
    return slot >= first_slot && slot <= last_slot ? slot_names[slot - first_slot] : "";
}

std::vector<const PartDef*> parts_for_slot(const Session& session, uint8_t force, int slot, bool owned_only) {
    std::vector<const PartDef*> parts;
    if (slot < first_slot || slot > last_slot) return parts;
    const std::string_view name = part_slot_name(slot);
    for (const PartDef* part : pack::all_parts()) {
        // Parts are matched by the slot's name, not its number, so the names in slot_names must be
        // spelt exactly as the parts spell theirs.
        if (part->kind != PartKind::worn || part->force != force || part->slot_name != name) continue;
        const bool wanted = owned_only ? session.inventory.find_item(part->id) != nullptr
                                       : session.shop.sale_of(ShopKind::item, part->id).listed;
        if (wanted) parts.push_back(part);
    }
    // The stable sort keeps parts of equal price in the registry's order, so cards do not swap
    // places between frames.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const PartDef* a, const PartDef* b) { return first_price(*a) < first_price(*b); });
    return parts;
}

// An unknown part, one that is not worn or one of another force leaves the list as it came.
// Otherwise whatever shares its slot goes first, so a part that is already worn appears once and
// not twice. Worn ids without a definition are kept.
std::vector<uint16_t> parts_with_try_on(std::vector<uint16_t> worn, uint8_t force, uint16_t try_on) {
    const PartDef* tried = try_on != 0 ? part_def(try_on) : nullptr;
    if (!tried || tried->kind != PartKind::worn || tried->force != force) return worn;
    std::erase_if(worn, [&](uint16_t id) {
        const PartDef* part = part_def(id);
        return part && part->slot == tried->slot;
    });
    worn.push_back(try_on);
    return worn;
}

std::string weapon_stats_text(const WeaponDef& weapon, const SaleInfo& sale) {
    // Lengths are held in centimetres and shown in metres: a blast radius of 250 reads "2.5 m".
    // The move speed is a fraction, so 0.9 reads "90%".
    constexpr float cm_a_metre = 100;
    char text[256];
    switch (weapon.weapon_class) {
        case WeaponClass::throwing:
            std::snprintf(text, sizeof text, "%s\nDamage %.0f   Radius %.1f m   Fuse %.1f s",
                          weapon.display_name.c_str(), weapon.damage, weapon.blast_radius / cm_a_metre, weapon.fuse);
            break;
        case WeaponClass::melee:
            std::snprintf(text, sizeof text, "%s\nDamage %.0f   Reach %.1f m", weapon.display_name.c_str(),
                          weapon.damage, weapon.melee_range / cm_a_metre);
            break;
        default:
            std::snprintf(
                text, sizeof text,
                "%s  (%s)\nDamage %.0f   Fire rate %.0f rpm   Magazine %u / %u\nRange %.0f m   Mobility %.0f%%",
                weapon.display_name.c_str(), weapon_class_name(weapon.weapon_class), weapon.damage, weapon.rpm,
                weapon.magazine, weapon.reserve, weapon.range / cm_a_metre, weapon.move_speed * 100);
            break;
    }
    // The offers are added to a string, not to the buffer, so their number is not bound by its 256
    // characters.
    std::string hint = text;
    if (sale.listed && !sale.offers.empty()) hint += "\n" + offers_text(ShopKind::weapon, weapon.id, sale);
    return hint;
}

}  // namespace brn
