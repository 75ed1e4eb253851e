// The six weapons that a soldier takes into a match.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "Common/Rules/Weapons.h"

namespace brn {

// Weapon ids: primary, secondary, melee, then three throwing weapons.
constexpr size_t loadout_size = 6;
using Loadout = std::array<uint16_t, loadout_size>;

constexpr size_t primary_index = 0;
constexpr size_t secondary_index = 1;
constexpr size_t melee_index = 2;
constexpr size_t first_throwing_index = 3;

constexpr Loadout empty_loadout{no_weapon, no_weapon, no_weapon, no_weapon, no_weapon, no_weapon};

// The kind of weapon that a place in the loadout holds.
constexpr WeaponSlot slot_at(size_t index) {
    return index < first_throwing_index ? static_cast<WeaponSlot>(index) : WeaponSlot::throwing;
}

// The kit that every soldier is issued.
Loadout default_loadout();
bool is_default_weapon(uint16_t id);

// Where a weapon goes. A throwing weapon takes the place that already holds it, else the first empty one, else the
// first.
size_t loadout_slot_for(const Loadout& loadout, const WeaponDef& weapon);

// One of the six places holds the weapon; never true of no_weapon.
bool loadout_has(const Loadout& loadout, uint16_t weapon);

// Empties every place that holds an unknown weapon, one of the wrong kind, or a throwing weapon for the second time.
void clean_loadout(Loadout& loadout);

}  // namespace brn
