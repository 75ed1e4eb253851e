/*
 * Answers the questions of the weapon pages from the weapon pack and the Session, and draws
 * nothing. The functions keep no state and change neither the Session nor the kit they are given:
 * the lists are built anew on each call, and a changed kit comes back as a new Loadout, which the
 * page must hand on for it to count. The pointers in the lists are those of the pack, so the
 * caller does not own them.
 */
#include "Game/Screens/Shop/WeaponRules.h"

#include <algorithm>

#include "Common/Protocol/AccountMessages.h"
#include "Common/Rules/Forces.h"
#include "Common/Rules/PackRegistry.h"
#include "Engine/Core/Text.h"
#include "Game/Session/Session.h"

namespace brn {

bool in_weapon_shop_tab(const WeaponDef& weapon, int tab) {
    const WeaponClass c = weapon.weapon_class;
    switch (tab) {
        case 0: return c == WeaponClass::rifle || c == WeaponClass::smg;
        case 1: return c == WeaponClass::sniper;
        case 2: return c == WeaponClass::machine_gun || c == WeaponClass::shotgun;
        case 3: return c == WeaponClass::pistol;
        case 4: return c == WeaponClass::melee;
        default: return c == WeaponClass::throwing;
    }
}

std::vector<const WeaponDef*> weapon_shop_list(const Session& session, int tab) {
    std::vector<const WeaponDef*> list;
    for (const WeaponDef* weapon : pack::all_weapons()) {
        if (!in_weapon_shop_tab(*weapon, tab)) continue;
        // Two sources must agree: the pack marks the weapon for sale, and the shop lists it.
        const bool sold = weapon->for_sale && session.shop.sale_of(ShopKind::weapon, weapon->id).listed;
        const bool own_special = weapon->special && session.inventory.owns_weapon(weapon->id);
        if (sold || own_special) list.push_back(weapon);
    }
    return list;
}

bool in_weapon_inventory_tab(const WeaponDef& weapon, int tab) {
    if (tab < 1 || tab > 4) return true;
    // Counts on WeaponSlot running primary, secondary, melee, throwing from 0: tab 2 gives 1, the
    // secondary slot.
    return weapon.slot == static_cast<WeaponSlot>(tab - 1);
}

std::vector<const WeaponDef*> weapon_inventory_list(const Session& session, int tab) {
    std::vector<const WeaponDef*> list;
    for (const WeaponDef* weapon : pack::all_weapons()) {
        if (in_weapon_inventory_tab(*weapon, tab) && session.inventory.owns_weapon(weapon->id)) list.push_back(weapon);
    }
    return list;
}

KitChange put_in_kit(const Loadout& kit, const WeaponDef& weapon) {
    KitChange change{.loadout = kit, .slot = loadout_slot_for(kit, weapon)};
    // The old weapon is read from `kit`, before the copy is overwritten. If the place was empty,
    // or held this same weapon, `replaced` stays no_weapon.
    if (weapon.slot == WeaponSlot::throwing && kit[change.slot] != weapon.id) change.replaced = kit[change.slot];
    change.loadout[change.slot] = weapon.id;
    return change;
}

// Touches the throwing places alone. With A, B, C there and B taken out, A stays, C moves up to
// the second place and the third becomes no_weapon. A weapon that lies there twice goes from both
// places.
Loadout take_out_of_kit(const Loadout& kit, uint16_t weapon) {
    Loadout out = kit;
    size_t next = first_throwing_index;
    for (size_t slot = first_throwing_index; slot < loadout_size; ++slot) {
        if (kit[slot] != weapon && kit[slot] != no_weapon) out[next++] = kit[slot];
    }
    while (next < loadout_size)
        out[next++] = no_weapon;
    return out;
}

std::string weapon_sell_hint(const Session& session, const WeaponDef& weapon, bool& can_sell) {
    // Set first, so that each early return below leaves the button disabled.
    can_sell = false;
    const PlayerInventory& inventory = session.inventory;
    if (!inventory.owns_weapon(weapon.id)) return "You do not own it";
    // Asked before the rental test, so an issued weapon gets this answer whatever time it has
    // left.
    if (weapon.special || weapon.price == 0 || is_default_weapon(weapon.id))
        return "It was issued to you: it cannot be sold";
    if (inventory.weapon_time_left(weapon.id, session.clock) != proto::kept_for_good)
        return "A rented gun cannot be sold";
    // Just these two slots must keep a weapon; the last melee or throwing weapon may be sold.
    if (weapon.slot == WeaponSlot::primary || weapon.slot == WeaponSlot::secondary) {
        const auto others = std::ranges::count_if(pack::all_weapons(), [&](const WeaponDef* other) {
            return other->id != weapon.id && other->slot == weapon.slot && inventory.owns_weapon(other->id);
        });
        if (others == 0)
            return weapon.slot == WeaponSlot::primary ? "Your last primary weapon: you must keep one"
                                                      : "Your last sidearm: you must keep one";
    }
    can_sell = true;
    return "Sell it back for SP " + eng::group_digits(session.shop.sell_price(ShopKind::weapon, weapon.id));
}

std::vector<const ForceDef*> playable_forces(const Session& session) {
    std::vector<const ForceDef*> forces;
    for (const ForceDef* force : pack::all_characters()) {
        if (force->price == 0 || session.inventory.owns_force(force->id)) forces.push_back(force);
    }
    return forces;
}

int step_force(const std::vector<const ForceDef*>& forces, int current, int step) {
    // Without this the remainder below would divide by zero.
    if (forces.empty()) return current;
    const auto found = std::ranges::find_if(forces, [&](const ForceDef* force) { return force->id == current; });
    const int count = static_cast<int>(forces.size());
    const int at = found == forces.end() ? 0 : static_cast<int>(found - forces.begin());
    // C++ keeps the sign of a negative remainder, so count is added before the second one. With 3
    // forces, from the first with step -1: -1 % 3 is -1, plus 3 is 2, the last force.
    return forces[static_cast<size_t>(((at + step) % count + count) % count)]->id;
}

}  // namespace brn
