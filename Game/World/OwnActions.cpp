/*
 * Turns three wishes of the player into requests to the server: a spray, dropping a gun and
 * picking one up. Each function checks the own soldier's state first and sends nothing when he may
 * not act. Apart from the spray flag and, in a replay, the spray mark, the world state is left
 * alone here; loadout and ammunition stay as they are.
 */
#include "Game/World/OwnActions.h"

#include "Common/Protocol/MatchActions.h"
#include "Common/Rules/Shop/Sprays.h"
#include "Data/Collision/CollisionWorld.h"
#include "Game/Ui/Toasts.h"
#include "Game/World/ModeKeys.h"
#include "Game/World/WorldHooks.h"
#include "Game/World/WorldState.h"

namespace brn {

namespace {}  // namespace

bool own_is_undead(const WorldState& world) {
    return is_undead(world);
}

const proto::ModeObject* nearest_ground_weapon(const WorldState& world) {
    const proto::ModeObject* nearest = nullptr;
    // The reach itself is the starting best, so a weapon at exactly 140 still counts and one
    // farther away is not taken.
    float best = pick_up_reach;
    for (const proto::ModeObject& object : world.mode.state.objects) {
        if (object.kind != ModeObjectKind::dropped_weapon) continue;
        const float distance = eng::length(object.position - world.own.own_state.position);
        if (distance <= best) {
            best = distance;
            nearest = &object;
        }
    }
    return nearest;
}

bool place_spray(WorldState& world, const eng::CollisionWorld* collision, WorldHooks& hooks, double now) {
    const WorldSoldier& self = world.soldier(world.own_id);
    const Spray* row = spray(self.spray);
    if (!world.own.own_alive) return false;
    if (!row) {
        if (!world.replay)
            ui::show_toast(ui::Toast::info,
                           "You carry no spray: the Item Shop sells them (Inventory, Spray item, to carry one).");
        return false;
    }
    // One spray per life: the flag set below is cleared again by OwnMovement::spawn.
    if (world.own.sprayed || !collision) return false;
    const Camera& camera = world.camera;
    const eng::Vec3 forward = camera.forward();
    const eng::CollisionHit hit = collision->raycast(camera.eye, camera.eye + forward * spray_reach);
    // Refuses when nothing is hit within reach, or when the camera itself is inside something
    // solid.
    if (hit.fraction >= 1 || hit.start_solid) return false;
    world.own.sprayed = true;
    if (world.replay) {
        std::vector<SprayMark>& sprays = world.effects.sprays;
        sprays.push_back(SprayMark{hit.point, hit.normal, row->id, world.own_id, now});
        if (sprays.size() > max_sprays) sprays.erase(sprays.begin());
    } else {
        hooks.send(proto::encode_spray({hit.point, hit.normal}), true);
    }
    return true;
}

void drop_weapon(const WorldState& world, WorldHooks& hooks) {
    const OwnSoldier& own = world.own;
    // Only slots 0 and 1 can be dropped; the test also rules out a negative slot before the cast
    // to an unsigned index.
    if (!own.own_alive || world.replay || own_is_undead(world) || own.slot < 0 || own.slot > 1) return;
    const size_t slot = static_cast<size_t>(own.slot);
    if (own.loadout[slot] == no_weapon) return;
    hooks.send(proto::encode_drop_weapon({static_cast<uint8_t>(slot), own.magazine[slot], own.reserve[slot]}), true);
}

void pick_up_weapon(const WorldState& world, WorldHooks& hooks) {
    const OwnSoldier& own = world.own;
    // The nearest weapon serves only as a gate here: the request is filled with the ammunition of
    // both own guns, not with the weapon found.
    if (!own.own_alive || world.replay || own_is_undead(world) || !nearest_ground_weapon(world)) return;
    proto::PickUpWeapon pick_up;
    pick_up.magazine = {own.magazine[0], own.magazine[1]};
    pick_up.reserve = {own.reserve[0], own.reserve[1]};
    hooks.send(proto::encode_pick_up_weapon(pick_up), true);
}

}  // namespace brn
