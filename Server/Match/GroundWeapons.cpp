/*
 * Keeps dropped guns as objects in the match and moves them in and out of soldiers' weapon slots.
 * drop_weapon is the one way onto the ground: drop_at_death and pick_up_weapon both go through it.
 * Slot changes are broadcast as they happen, and remove_expired clears guns past their deadline.
 */
#include "Server/Match/GroundWeapons.h"

#include <algorithm>

#include "Common/Protocol/MatchEvents.h"
#include "Server/Maps/ServerMap.h"
#include "Server/Match/Announcer.h"
#include "Server/Match/MatchState.h"

namespace brns {
namespace {

using eng::Vec3;

constexpr float pick_up_reach_cm = 140;
constexpr double lying_seconds = 30;
constexpr size_t max_lying = 24;
constexpr int max_reserve = 999;

Vec3 ground_under(const MatchState& match, const Vec3& point) {
    constexpr Vec3 above{0, 30, 0};
    constexpr Vec3 below{0, -3000, 0};
    if (!match.server_map) return point;
    // Starts 30 cm up so that a point level with the floor still finds it. If nothing lies within
    // 3000 cm below, the point itself is kept.
    const eng::CollisionHit hit = match.server_map->solid.raycast(point + above, point + below);
    return hit.blocked() ? hit.point : point;
}

}  // namespace

void GroundWeapons::drop_weapon(Soldier& soldier, size_t slot, int magazine, int reserve, const Vec3& at) {
    const brn::WeaponDef* weapon = brn::weapon_def(soldier.weapons[slot]);
    if (!weapon || weapon->slot > brn::WeaponSlot::secondary) return;

    // `holder` carries the weapon's id here, not a soldier's, and pick_up_weapon reads it back.
    // For a gun with a magazine of 30 and a reserve of 90, a claimed reserve of 400 is cut to 150.
    const MatchObject dropped{
        .kind = ObjectKind::dropped_weapon,
        .holder = weapon->id,
        .position = ground_under(match_, at),
        .radius = pick_up_reach_cm,
        .deadline = match_.now + lying_seconds,
        .started_at = match_.now,
        .magazine = static_cast<uint16_t>(std::min<int>(magazine, weapon->magazine)),
        .reserve = static_cast<uint16_t>(std::min({reserve, 2 * weapon->magazine + weapon->reserve, max_reserve})),
    };
    match_.add_limited(dropped, max_lying);
    soldier.weapons[slot] = brn::no_weapon;
    announcer_.broadcast(brn::proto::encode_weapon_slot({.soldier = soldier.id, .slot = static_cast<uint8_t>(slot)}));
}

void GroundWeapons::drop_at_death(Soldier& soldier) {
    // Only one gun falls, the primary if he has one. It gets a full magazine and the same number
    // again in reserve, whatever he had left.
    for (const size_t slot : {brn::primary_index, brn::secondary_index}) {
        const brn::WeaponDef* weapon = brn::weapon_def(soldier.weapons[slot]);
        if (!weapon) continue;
        const int rounds = std::min<int>(weapon->magazine, max_reserve);
        drop_weapon(soldier, slot, rounds, rounds, soldier.death_position);
        return;
    }
}

void GroundWeapons::pick_up_weapon(Soldier& soldier, const brn::proto::PickUpWeapon& carried) {
    const MatchObject* nearest = nullptr;
    float reach = pick_up_reach_cm;
    for (const MatchObject& object : match_.objects_of(ObjectKind::dropped_weapon)) {
        const float away = distance(object.position, soldier.position);
        if (away > reach) continue;
        nearest = &object;
        // The reach shrinks to each gun found, so the last one kept is the nearest.
        reach = away;
    }
    if (!nearest) return;
    // Copied because `nearest` points into the object list, which the erase and the drop below
    // both change.
    const MatchObject picked = *nearest;
    match_.objects.erase(match_.objects.begin() + (nearest - match_.objects.data()));
    match_.objects_changed = true;

    const brn::WeaponDef* weapon = brn::weapon_def(static_cast<uint16_t>(picked.holder));
    if (!weapon) return;
    const size_t slot = weapon->slot == brn::WeaponSlot::primary ? brn::primary_index : brn::secondary_index;
    // Must come before the slot is set: drop_weapon reads the old gun from the slot and then
    // empties it, so the other order would drop the new gun.
    drop_weapon(soldier, slot, carried.magazine[slot], carried.reserve[slot], soldier.position);
    soldier.weapons[slot] = weapon->id;
    announcer_.broadcast(brn::proto::encode_weapon_slot(
        {soldier.id, static_cast<uint8_t>(slot), weapon->id, picked.magazine, picked.reserve}));
}

void GroundWeapons::remove_expired() {
    match_.remove_objects(ObjectKind::dropped_weapon,
                          [&](const MatchObject& weapon) { return match_.now >= weapon.deadline; });
}

}  // namespace brns
