// One card of the weapon bar that slides in after a switch: a plate, the slot's key number, the weapon's picture or
// name, and for throwables the count left.
#pragma once

#include <imgui.h>

#include "Game/Hud/HudView.h"
#include "Game/Ui/DesignSpace.h"

namespace brn {

struct WeaponCard {
    ui::Area area;
    int slot = 0;
    int key_number = 0;  // 0 shows none
    bool selected = false;
};

// `alpha` fades the whole card.
void draw_weapon_card(ImDrawList* list, const WorldState& world, const WeaponCard& card, float alpha);

// The weapon of an own loadout slot; null outside 0..5, for an empty slot, or an id without a definition.
const WeaponDef* own_weapon(const WorldState& world, int slot);

// A throwable's count: what is in the magazine and in reserve together.
int throwable_count(const WorldState& world, int slot);

}  // namespace brn
