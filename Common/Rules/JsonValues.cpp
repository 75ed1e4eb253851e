// Texts, weapons and loadouts in JSON.
#include "Common/Rules/JsonValues.h"

#include "Common/Rules/Shop/ItemNames.h"
#include "Engine/Core/Text.h"

namespace brn {

using eng::json::Value;

// Turns texts, weapon ids and loadouts into JSON values and back, with loadouts built slot by slot
// from the weapon functions.
std::string json_text(const Value& value, size_t max) {
    return eng::sanitize_text(value.as_string(), max);
}

uint16_t json_weapon_id(const Value& value) {
    return parse_weapon_id(value.as_string());
}

Value weapon_to_json(uint16_t id) {
    return item_key(ShopKind::weapon, id);
}

Loadout loadout_from_json(const Value& value) {
    Loadout loadout{};
    // Runs over the loadout's slots, not the array's items, so extra items are ignored and a
    // slot's position decides its weapon.
    for (size_t index = 0; index < loadout_size; ++index)
        loadout[index] = json_weapon_id(value.at(index));
    return loadout;
}

Value loadout_to_json(const Loadout& loadout) {
    Value array;
    for (const uint16_t id : loadout)
        array.push_back(weapon_to_json(id));
    return array;
}

}  // namespace brn
