// The match world's test probes, which only the built-in test run and the tests call.
#include <cmath>
#include <cstdio>
#include <optional>

#include "Common/Rules/Weapons.h"
#include "Engine/Platform/Window.h"
#include "Game/Ui/DesignSpace.h"
#include "Game/World/GameWorld.h"

namespace brn {

// The draw timer is cleared last and in both cases, so the slot is ready whether select_weapon has
// just run or the weapon was already in hand.
void GameWorld::switch_weapon_now(int slot) {
    if (slot != state_.own.slot) select_weapon(slot);
    state_.own.draw_timer = 0;
}

void GameWorld::cycle_throwable() {
    weapon_.cycle_throwable(now());
    state_.own.draw_timer = 0;
}

// With no weapon in the slot the magazine keeps its count, but the three timers still end.
void GameWorld::refill_weapon() {
    OwnSoldier& own = state_.own;
    if (const WeaponDef* weapon = weapon_in_slot(own.slot))
        own.magazine[static_cast<size_t>(own.slot)] = weapon->magazine;
    own.draw_timer = own.reload_timer = own.action_delay = 0;
}

bool GameWorld::spray() {
    return place_spray(state_, collision_view_, *this, now());
}

// Tops up only below the limit: a magazine of 2 is filled, one of 3 is left as it is. Unlike
// refill_weapon it leaves action_delay running. The magazine is indexed before the weapon is
// tested, so own.slot must be a valid slot even when it is empty.
void GameWorld::top_up_magazine() {
    OwnSoldier& own = state_.own;
    constexpr int low_magazine = 3;
    const WeaponDef* weapon = weapon_in_slot(own.slot);
    int& magazine = own.magazine[static_cast<size_t>(own.slot)];
    if (weapon && magazine < low_magazine) magazine = weapon->magazine;
    own.draw_timer = own.reload_timer = 0;
}

int GameWorld::first_scoped_slot() const {
    for (int slot = 0; slot < static_cast<int>(loadout_size); ++slot) {
        const WeaponDef* weapon = weapon_in_slot(slot);
        if (weapon && weapon->has_scope) return slot;
    }
    return -1;
}

// The slot is switched first, so the scope fields are written after anything select_weapon does.
// Level 0 means unscoped; the level is stored as given, without a check against the weapon.
void GameWorld::set_scope(int slot, int level) {
    switch_weapon_now(slot);
    state_.own.scope_level = level;
    state_.own.scoped = level > 0;
}

std::string GameWorld::view_kick_text() const {
    char text[96];
    std::snprintf(text, sizeof text, "view kicked %.2f up, %.2f sideways; cone %.2f degrees", state_.own.kick_pitch,
                  state_.own.kick_yaw, spread(1));
    return text;
}

bool GameWorld::face_water() {
    return probes_.face_water(shown_water_areas(level_draw_.parts));
}

std::string GameWorld::describe_cannon_ball() const {
    return mode_drawing_.describe_cannon_ball(now(), [this](const eng::Vec3& point, eng::Vec3& screen) {
        // The projection is passed in as a function, using the HUD's design size, so the result is
        // in design units and not picture pixels.
        return to_screen(point, ui::design_width(), ui::design_height(), screen);
    });
}

// The pointer leads into the mode state's own list, so it must not be kept once that list changes.
const proto::ModeSoldier* GameWorld::find_undead(uint32_t soldier) const {
    for (const proto::ModeSoldier& entry : state_.mode.state.soldiers) {
        if (entry.soldier == soldier) return &entry;
    }
    return nullptr;
}

}  // namespace brn
