/*
 * Applies a player's loadout and part requests to his account, after checking each pack thing
 * against what the account holds. choose_loadout writes pack codes into the overrides and
 * force_override and ends with apply_overrides; toggle_pack_part edits the codes in parts and
 * rebuilds the pack ids in equipped from them. Ids are looked up in the pack registry on each
 * call, and only codes are kept as the choice.
 */
#include "Server/Accounts/Wardrobe.h"

#include <algorithm>

#include "Common/Rules/Loadout.h"
#include "Common/Rules/PackRegistry.h"
#include "Common/Rules/Parts.h"

namespace brns {
namespace {

constexpr uint16_t first_pack_part = 0xC000;
constexpr uint8_t first_pack_force = 128;
// Lies above first_pack_force, so choose_loadout has to test for it apart, or 255 would be looked
// up as a pack character instead of clearing the choice.
constexpr uint8_t no_force = 255;

bool may_carry(const Account& account, const brn::WeaponDef& weapon, uint64_t now) {
    return account.may_use_weapon(weapon.id) && account.holds_custom(weapon.code, now);
}

// A part whose rental runs out while the account is loaded stays among its items until it is loaded again, and may
// still be taken off or put on; a match does not dress a soldier in it.
bool holds_item(const Account& account, uint16_t id) {
    return std::ranges::find(account.items, id, &OwnedItem::id) != account.items.end();
}

}  // namespace

void choose_loadout(Account& account, const brn::proto::LoadoutChoice& choice, uint64_t now) {
    for (size_t slot = 0; slot < brn::loadout_size; ++slot) {
        const uint16_t id = choice.weapons[slot];
        if (!brn::is_pack_weapon(id)) {
            account.overrides[slot].clear();
            continue;
        }
        const brn::WeaponDef* weapon = brn::pack::find_weapon(id);
        // An id the registry does not know, or a weapon of another slot, also leaves the earlier
        // override standing.
        if (weapon && weapon->slot == brn::slot_at(slot) && may_carry(account, *weapon, now))
            account.overrides[slot] = weapon->code;
    }
    if (choice.force < first_pack_force || choice.force == no_force) {
        account.force_override.clear();
    } else if (const brn::pack::PackCharacter* character = brn::pack::find_character(choice.force)) {
        if (account.has_force(character->id) && account.holds_custom(character->code, now)) {
            account.force_override = character->code;
        }
    }
    account.apply_overrides(now);
}

bool toggle_pack_part(Account& account, const brn::proto::EquipItem& equip) {
    if (equip.kind != brn::ShopKind::item || equip.item < first_pack_part) return false;
    const brn::pack::PackPart* part = brn::pack::find_part(equip.item);
    if (!part || !holds_item(account, part->id)) return false;

    const auto worn = std::ranges::find(account.parts, part->code);
    if (worn != account.parts.end()) {
        account.parts.erase(worn);
    } else {
        // Keeps one worn part per force and slot. A code the registry does not know matches
        // nothing here and stays in parts.
        std::erase_if(account.parts, [part](const std::string& code) {
            const brn::pack::PackPart* other = brn::pack::find_part_by_name(code);
            return other && other->force == part->force && other->slot == part->slot;
        });
        account.parts.push_back(part->code);
    }
    // Ids below 0xC000 stay as they are; the pack ids are made anew in the order of parts, and a
    // code without a known part gets none.
    std::erase_if(account.equipped, [](uint16_t id) { return id >= first_pack_part; });
    for (const std::string& code : account.parts) {
        if (const brn::pack::PackPart* other = brn::pack::find_part_by_name(code))
            account.equipped.push_back(other->id);
    }
    return true;
}

}  // namespace brns
