// Looking weapons up, and naming their classes and slots.
#include "Common/Rules/Weapons.h"

#include "Common/Rules/Loadout.h"
#include "Common/Rules/PackRegistry.h"
#include "Common/Rules/Tables.h"

namespace brn {
namespace {

// Finds weapon records by id, code or name, and turns classes and slots into text. An id is first
// taken as a position in the built-in table and goes to the pack registry only when it lies past
// that table. The arrays below are indexed by enum value, so their order must follow WeaponClass
// and WeaponSlot.
constexpr const char* class_names[] = {"Rifle",   "SMG",    "Sniper", "Machine Gun",
                                       "Shotgun", "Pistol", "Melee",  "Throwing"};
constexpr const char* class_sounds[] = {"m4a1", "mp5", "awp", "m249", "m870", "beretta", "m9", "m67"};
constexpr const char* slot_names[] = {"Primary", "Secondary", "Melee", "Throwing"};

constexpr float least_first_zoom = 2;

}  // namespace

bool WeaponDef::wears() const {
    const bool is_gun = slot == WeaponSlot::primary || slot == WeaponSlot::secondary;
    // Melee and throwing weapons fail the slot test, so a price alone does not make them wear.
    return is_gun && price > 0 && !special && !is_default_weapon(id);
}

float WeaponDef::first_zoom_step() const {
    // A zoom of 8 gives 4; a zoom of 3 gives 2, not 1.5.
    return std::max(zoom / 2, least_first_zoom);
}

const WeaponDef* weapon_def(uint16_t id) {
    const std::span<const WeaponDef> weapons = base_weapons();
    if (id < weapons.size()) return &weapons[id];
    // is_pack_weapon excludes no_weapon, so that id gives null without a registry lookup.
    return is_pack_weapon(id) ? pack::find_weapon(id) : nullptr;
}

const WeaponDef* weapon_by_code(std::string_view code) {
    return find_row(base_weapons(), [code](const WeaponDef& weapon) { return eng::equal_nocase(weapon.code, code); });
}

const WeaponDef* weapon_by_name(std::string_view name) {
    return find_row(base_weapons(), [name](const WeaponDef& weapon) { return eng::equal_nocase(weapon.name, name); });
}

const char* weapon_class_name(WeaponClass weapon_class) {
    return row_or(class_names, weapon_class, "?");
}

const char* weapon_slot_name(WeaponSlot slot) {
    return row_or(slot_names, slot, "?");
}

const char* class_sound_name(WeaponClass weapon_class) {
    return row_or_first(class_sounds, weapon_class);
}

}  // namespace brn
