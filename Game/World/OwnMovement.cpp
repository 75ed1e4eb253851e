/*
 * Keeps the own soldier's movement state: spawn and teleport set it, step advances it, and
 * drawn_state and drawn_eye_lift read it for the picture. Movement runs in fixed steps whatever
 * the frame rate, so the last state and the one before it are both kept, and drawing blends
 * between them by the time left over. Code that puts the soldier somewhere else at once must set
 * both states alike, or he would be drawn sliding there.
 */
#include "Game/World/OwnMovement.h"

#include <algorithm>
#include <cmath>

#include "Common/Protocol/MatchEvents.h"
#include "Common/Protocol/MatchFlags.h"
#include "Common/Rules/Forces.h"
#include "Common/Rules/Horror.h"
#include "Common/Rules/Parts.h"
#include "Common/Rules/Weapons.h"
#include "Data/Maps/Map.h"
#include "Data/Movement/Movement.h"
#include "Game/World/ModeKeys.h"
#include "Game/World/WorldState.h"

namespace brn {

namespace {

constexpr float eye_lift_decay_per_second = 11;
constexpr float eye_lift_reach = 2.5f;  // in step heights

// Each point of the worn parts' speed adds a tenth, within these bounds.
constexpr float part_speed_step = 0.1f;
constexpr float slowest_parts = 0.8f;
constexpr float fastest_parts = 1.2f;
constexpr float boosted_speed = 1.5f;
constexpr float boosted_jump = 1.45f;

// Tries the narrower lists first: in horror2 the side's own spawns, then those of the team or the
// personal ones, then every spawn of the map. The result is empty only when all of these are. In a
// team mode each side other than blue gets the red spawns.
std::vector<SpawnPlace> candidates(const qv::Map& map, GameMode mode, Side side) {
    std::vector<SpawnPlace> places;
    if (mode == GameMode::horror2 && is_team(side)) {
        const auto& list = side == Side::red ? map.zombie_spawns : map.human_spawns;
        for (const qv::MapZombieSpawn& spawn : list)
            places.push_back({spawn.position, spawn.yaw});
    }
    if (!places.empty()) return places;
    qv::SpawnTeam wanted = qv::SpawnTeam::personal;
    if (mode_info(mode).team) wanted = side == Side::blue ? qv::SpawnTeam::blue : qv::SpawnTeam::red;
    for (const qv::MapSpawn& spawn : map.spawns) {
        if (spawn.team == wanted) places.push_back({spawn.position, spawn.yaw});
    }
    if (!places.empty()) return places;
    for (const qv::MapSpawn& spawn : map.spawns)
        places.push_back({spawn.position, spawn.yaw});
    return places;
}

// Only position, crouch and tuck are mixed; the rest, such as on_ground, comes from the later
// state.
MoveState blend(const MoveState& before, const MoveState& after, float t) {
    MoveState drawn = after;
    drawn.position = before.position + (after.position - before.position) * t;
    drawn.crouch_amount = before.crouch_amount + (after.crouch_amount - before.crouch_amount) * t;
    drawn.tuck_amount = before.tuck_amount + (after.tuck_amount - before.tuck_amount) * t;
    return drawn;
}

}  // namespace

SpawnPlace choose_spawn(const qv::Map* map, GameMode mode, Side side, unsigned index) {
    if (!map) return {};
    const std::vector<SpawnPlace> places = candidates(*map, mode, side);
    // The index wraps round the list: 7 among 3 places takes place 1.
    if (!places.empty()) return places[index % places.size()];
    if (map->bounds.valid()) return {(map->bounds.min + map->bounds.max) * 0.5f, 0};
    return {};
}

OwnPace own_pace(const WorldState& world) {
    const OwnSoldier& own = world.own;
    const WorldSoldier* self = world.find(world.own_id);
    OwnPace pace;
    if (const ForceDef* force = force_def(self ? self->force : 0)) pace.speed = force->speed;
    if (const WeaponDef* weapon = slot_weapon(own, own.slot)) pace.speed *= weapon->move_speed;
    if (self) {
        const float stat = worn_part_stats(self->parts, self->force).speed;
        // A speed stat of 1 gives 1.1; a stat of 3 would give 1.3 and is held at 1.2.
        pace.speed *= std::clamp(1 + stat * part_speed_step, slowest_parts, fastest_parts);
    }
    const bool horror = world.room.mode == GameMode::horror || world.room.mode == GameMode::horror2;
    const proto::ModeSoldier* record = horror ? own_mode_record(world) : nullptr;
    if (!record) return pace;
    // Replaces the product so far, so force, gun and parts have no say in an undead's speed; the
    // boost below comes after it and still multiplies.
    if (record->kind != Undead::none) pace.speed = undead_kind(record->kind).speed;
    if (record->status & ModeStatus::super_speed) pace.speed *= boosted_speed;
    if (record->status & ModeStatus::super_jump) pace.jump *= boosted_jump;
    return pace;
}

void OwnMovement::spawn(const proto::SpawnRecord& spawn, double now) {
    OwnSoldier& own = world_.own;
    SpawnPlace place{spawn.position, spawn.yaw};
    // A place that came with the record wins; otherwise spawn_index picks one from the map's list.
    if (!spawn.placed) {
        const std::vector<SpawnPlace> places =
            map_ ? candidates(*map_, world_.room.mode, spawn.side) : std::vector<SpawnPlace>{};
        place = places.empty() ? SpawnPlace{} : places[spawn.spawn_index % places.size()];
    }
    own.own_state = MoveState{};
    own.own_state.position = collision_ ? drop_to_ground(world_.move, *collision_, place.position) : place.position;
    own.prev_state = own.own_state;
    own.step_time = 0;
    own.eye_lift = 0;
    own.prev_eye_lift = 0;
    own.yaw = place.yaw;
    own.pitch = 0;
    own.own_alive = true;
    own.spawn_time = now;
    own.sprayed = false;
    own.own_health = spawn.health;
    own.side = spawn.side;
    own.loadout = spawn.weapons;
    own.kept_weapons = own.start_loadout;
    world_.watch.death_stage = 0;
    world_.round.damage_taken.clear();
    world_.round.damage_given.clear();
    world_.round.has_death_report = false;
    world_.round.death_report = DeathReport{};
    for (size_t slot = 0; slot < loadout_size; ++slot) {
        // An empty slot ends with no ammunition instead of keeping the counts of the last life.
        const WeaponDef* weapon = own.loadout[slot] == no_weapon ? nullptr : weapon_def(own.loadout[slot]);
        own.magazine[slot] = weapon ? weapon->magazine : 0;
        own.reserve[slot] = weapon ? weapon->reserve : 0;
    }
    own.recoil_spread = 0;
    own.move_spread = 0;
    own.kick_pitch_target = 0;
    own.kick_yaw_target = 0;
    own.kick_pitch = 0;
    own.kick_yaw = 0;
}

OwnMovement::Steps OwnMovement::step(float dt, const MoveInput& input, float speed_factor, float jump_factor) {
    OwnSoldier& own = world_.own;
    Steps steps;
    // While he is dead or there is no collision world, time is not saved up, so no burst of steps
    // follows later.
    if (!own.own_alive || !collision_) {
        own.prev_state = own.own_state;
        own.step_time = 0;
        own.eye_lift = 0;
        own.prev_eye_lift = 0;
        return steps;
    }
    // A copy, so that the jump factor lasts for this call and does not pile up in world_.move.
    MoveParams params = world_.move;
    params.jump_speed *= jump_factor;
    const float reach = eye_lift_reach * params.step_height;
    const float decay = std::exp(-eye_lift_decay_per_second * own_step_seconds);
    own.step_time += dt;
    while (own.step_time >= own_step_seconds && steps.taken < most_steps_a_frame) {
        own.prev_state = own.own_state;
        own.prev_eye_lift = own.eye_lift;
        const MoveResult result =
            move_soldier(own.own_state, input, own_step_seconds, params, *collision_, speed_factor);
        if (result.landed) steps.landed = true;
        // Counts stairs only: when he jumps off or lands, one of the two states is off the ground
        // and the lift is left alone.
        if (own.prev_state.on_ground && own.own_state.on_ground)
            own.eye_lift -= stair_offset(params, own.prev_state.position, own.own_state.position);
        // The bound keeps a run of stairs from adding up past 2.5 step heights. Decaying once per
        // fixed step lets the eye settle at the same rate at any frame rate.
        own.eye_lift = std::clamp(own.eye_lift, -reach, reach) * decay;
        if (std::fabs(own.eye_lift) < 0.05f) own.eye_lift = 0;
        own.step_time -= own_step_seconds;
        own.step_count += 1;
        steps.taken += 1;
    }
    // After a long frame the remaining time is thrown away; kept, it could make the following
    // frames take the full number of steps as well.
    if (steps.taken == most_steps_a_frame) own.step_time = 0;
    return steps;
}

MoveState OwnMovement::drawn_state() const {
    const OwnSoldier& own = world_.own;
    // The factor turns the time left over into a share of a step of 1/64 s: 0.0078125 s gives 0.5.
    // It has to match own_step_seconds.
    return blend(own.prev_state, own.own_state, std::clamp(own.step_time * 64, 0.0f, 1.0f));
}

float OwnMovement::drawn_eye_lift() const {
    const OwnSoldier& own = world_.own;
    const float t = std::clamp(own.step_time * 64, 0.0f, 1.0f);
    return own.prev_eye_lift + (own.eye_lift - own.prev_eye_lift) * t;
}

void OwnMovement::teleport(const eng::Vec3& point, float yaw, float pitch) {
    OwnSoldier& own = world_.own;
    own.own_state.position = collision_ ? drop_to_ground(world_.move, *collision_, point) : point;
    own.own_state.velocity = {};
    own.own_state.on_ground = true;
    own.own_state.on_ladder = false;
    own.eye_lift = 0;
    own.prev_eye_lift = 0;
    // Has to come after the changes to own_state, since it copies them.
    own.prev_state = own.own_state;
    own.yaw = yaw;
    own.pitch = pitch;
}

}  // namespace brn
