/*
 * Looks up the weapon in a slot and the soldiers by id; both find overloads answer null for an
 * unknown id, while soldier adds an entry.
 */
#include "Game/World/WorldState.h"

#include "Common/Rules/Weapons.h"

namespace brn {

WorldState::WorldState() = default;

const WeaponDef* slot_weapon(const OwnSoldier& own, int slot) {
    if (slot < 0 || slot >= static_cast<int>(loadout_size)) return nullptr;
    const uint16_t id = own.loadout[static_cast<size_t>(slot)];
    return id == no_weapon ? nullptr : weapon_def(id);
}

WorldSoldier* WorldState::find(uint32_t id) {
    const auto found = soldiers.find(id);
    return found == soldiers.end() ? nullptr : &found->second;
}

const WorldSoldier* WorldState::find(uint32_t id) const {
    const auto found = soldiers.find(id);
    return found == soldiers.end() ? nullptr : &found->second;
}

WorldSoldier& WorldState::soldier(uint32_t id) {
    WorldSoldier& entry = soldiers[id];
    // A new entry starts with id 0, so it takes its map key here.
    entry.id = id;
    return entry;
}

}  // namespace brn
