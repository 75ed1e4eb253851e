// What the weapon pages decide, apart from drawing them: which weapons a tab lists, where a weapon goes in the kit,
// and whether one may be sold.
#pragma once

#include <string>
#include <vector>

#include "Common/Rules/Loadout.h"

namespace brn {

class Session;
struct ForceDef;
struct WeaponDef;

// The shop's tabs: 0 rifles and SMGs, 1 snipers, 2 machine guns and shotguns, 3 pistols, 4 melee, any other throwing.
bool in_weapon_shop_tab(const WeaponDef& weapon, int tab);
// Those on sale and listed, and a staff weapon that he owns.
std::vector<const WeaponDef*> weapon_shop_list(const Session& session, int tab);

// The inventory's tabs: 1 primary, 2 secondary, 3 melee, 4 throwing, any other all.
bool in_weapon_inventory_tab(const WeaponDef& weapon, int tab);
std::vector<const WeaponDef*> weapon_inventory_list(const Session& session, int tab);

struct KitChange {
    Loadout loadout;
    size_t slot = 0;
    uint16_t replaced = no_weapon;  // the throwing weapon that made room, if any
};
KitChange put_in_kit(const Loadout& kit, const WeaponDef& weapon);

// The other throwing weapons close up; the places at the end fall empty.
Loadout take_out_of_kit(const Loadout& kit, uint16_t weapon);

// The sell button's hint; `can_sell` says whether it is enabled.
std::string weapon_sell_hint(const Session& session, const WeaponDef& weapon, bool& can_sell);

// Every force whose price is 0, or that he owns.
std::vector<const ForceDef*> playable_forces(const Session& session);
// The force `step` places from `current` in the list, going round; from the first when `current` is not in it.
int step_force(const std::vector<const ForceDef*>& forces, int current, int step);

}  // namespace brn
