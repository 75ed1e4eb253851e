// The issued kit, and what each place of a loadout may hold.
#include "Common/Rules/Loadout.h"

#include <algorithm>

namespace brn {
namespace {

// A name that the weapon table does not know gives no_weapon, so a missing weapon leaves its place
// empty.
uint16_t id_of(std::string_view name) {
    const WeaponDef* weapon = weapon_by_name(name);
    return weapon ? weapon->id : no_weapon;
}

// The first throwing place that holds this id, or `loadout_size`.
size_t find_throwing(const Loadout& loadout, uint16_t id) {
    // The search skips the first three places, but the index counts from the start of the loadout.
    // A miss yields end() - begin(), which is `loadout_size`.
    return static_cast<size_t>(std::find(loadout.begin() + first_throwing_index, loadout.end(), id) - loadout.begin());
}

}  // namespace

Loadout default_loadout() {
    static const Loadout issued{id_of("m4a1"), id_of("glock23"), id_of("m9"), id_of("m67"), no_weapon, no_weapon};
    return issued;
}

bool is_default_weapon(uint16_t id) {
    // The issued kit has empty places, so without the first test no_weapon would count as issued.
    return id != no_weapon && std::ranges::count(default_loadout(), id) > 0;
}

size_t loadout_slot_for(const Loadout& loadout, const WeaponDef& weapon) {
    if (weapon.slot != WeaponSlot::throwing) return static_cast<size_t>(weapon.slot);
    // The whole throwing row is searched for the weapon itself before any empty place is
    // considered, so a second copy never lands beside the first.
    for (const uint16_t held : {weapon.id, no_weapon}) {
        const size_t index = find_throwing(loadout, held);
        if (index < loadout_size) return index;
    }
    return first_throwing_index;
}

bool loadout_has(const Loadout& loadout, uint16_t weapon) {
    return weapon != no_weapon && std::ranges::find(loadout, weapon) != loadout.end();
}

void clean_loadout(Loadout& loadout) {
    for (size_t index = 0; index < loadout_size; ++index) {
        const WeaponDef* weapon = weapon_def(loadout[index]);
        const bool fits = weapon && weapon->slot == slot_at(index);
        // With one id in places 3 and 5, the search gives 3 both times: place 3 stays and place 5
        // is emptied. Places 0 to 2 cannot fail this test, since the search never answers below 3.
        if (!fits || find_throwing(loadout, weapon->id) < index) loadout[index] = no_weapon;
    }
}

}  // namespace brn
