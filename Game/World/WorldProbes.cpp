/*
 * Sets up and measures scenes for test runs: it moves the own soldier, turns his view, fills in
 * sample grenades, reports and round results, and describes soldiers as text. The placing methods
 * try a fixed set of directions or spawns, test them with rays against the collision world and
 * write the winner to the own soldier's state. Their bool results tell whether the scene could be
 * set up. face_nearest_soldier() leaves its choice in world_.observed, which step_near_soldier()
 * and describe_observed() then read. The grenade methods share one way of building a throw, so a
 * predicted flight starts just as the thrown one does.
 */
#include "Game/World/WorldProbes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Common/Rules/Weapons.h"
#include "Data/Collision/CollisionWorld.h"
#include "Data/Maps/Map.h"
#include "Data/Movement/HitBoxes.h"
#include "Data/Movement/Movement.h"
#include "Data/Movement/Stance.h"
#include "Engine/Core/Log.h"
#include "Engine/Math/Angles.h"
#include "Game/Render/LevelDraw.h"
#include "Game/World/LocalInput.h"
#include "Game/World/ModeKeys.h"
#include "Game/World/OwnMovement.h"
#include "Game/World/Shooter.h"
#include "Game/World/SoldierBodies.h"
#include "Game/World/ThrownObjects.h"
#include "Game/World/WorldHooks.h"
#include "Game/World/WorldState.h"

namespace brn {
namespace {

constexpr int view_directions = 24;            // looked at round the soldier
constexpr float view_step_degrees = 15;        // between two of them
constexpr float view_reach_cm = 4000;          // beyond this every direction counts as open
constexpr float chest_height_cm = 110;         // aimed at, above a soldier's feet
constexpr float wall_test_height_cm = 120;     // a wall between two soldiers is looked for at this height
constexpr float wall_margin = 0.1f;            // of the way to the wall, kept free in front of it
// Compared with the room left after wall_margin is taken off, so a wall has to be at least 0.35 of
// the way out for a spot to be taken at once.
constexpr float nearest_stop = 0.25f;          // of the way to the chosen spot, at the least
constexpr double drawn_muzzle_seconds = 0.25;  // since his gun's flame point was last placed
constexpr float glow_ray_cm = 400;
constexpr int glow_rays = 16;
constexpr float glow_keep_off_cm = 40;  // from the wall that a ray met
constexpr float glow_least_cm = 60;     // from the glow, at the least
constexpr float standing_eye_cm = 164;
// Added to a squared distance, so it weighs as much as about 63 m. A clear spawn 60 m off (3.6e7)
// beats a blocked one at 10 m (4.1e7), but a clear one 70 m off (4.9e7) does not.
constexpr float blocked_view_cost = 4e7f;
constexpr float object_rise_cm = 60;
constexpr float undead_distance_cm = 320;
constexpr float blood_ray_cm = 3000;
constexpr float throw_ahead_cm = 55;
constexpr float throw_speed = 700;
constexpr float throw_lift = 200;
// Wraps round to 4294967280.
constexpr uint32_t sample_killer = static_cast<uint32_t>(-16);

}  // namespace

// Yaw 0 looks along +z and yaw 90 along +x, hence atan2 with x first. Pitch is positive upwards: a
// target 100 cm along x and 100 cm up gives yaw 90 and pitch 45. If the target is the eye itself,
// both angles are 0.
void WorldProbes::face(const eng::Vec3& eye, const eng::Vec3& target) {
    const eng::Vec3 to = target - eye;
    world_.own.yaw = wrap_yaw(eng::degrees(std::atan2(to.x, to.z)));
    world_.own.pitch = eng::degrees(std::atan2(to.y, std::hypot(to.x, to.z)));
}

void WorldProbes::place(const eng::Vec3& spot, const eng::Vec3& target) {
    // The move comes first because the eye position below is worked out from the own state, which
    // has to hold the new spot. The old angles passed here are replaced at once by face().
    mover_.teleport(spot, world_.own.yaw, world_.own.pitch);
    face(eye_position(world_.move, world_.own.own_state), target);
}

// A ray that starts inside something solid counts as blocked, whatever its fraction says.
bool WorldProbes::clear_from(const eng::Vec3& from, const eng::Vec3& to) const {
    const eng::CollisionHit hit = collision_->raycast(from, to);
    return !hit.start_solid && hit.fraction >= 1;
}

// Sends 16 level rays out from the glow, 22.5 degrees apart, and stands the soldier along the one
// that runs furthest, looking back at the glow. Of equal rays the first wins.
bool WorldProbes::stand_by_glow(size_t glow) {
    if (!level_ || glow >= level_->blended_centres.size() || !collision_) return false;
    const eng::Vec3 centre = level_->blended_centres[glow];
    eng::Vec3 best_direction;
    float best = -1;
    for (int ray = 0; ray < glow_rays; ++ray) {
        const eng::Vec3 direction = eng::ground_forward(static_cast<float>(ray) * 360.0f / glow_rays);
        const eng::CollisionHit hit = collision_->raycast(centre, centre + direction * glow_ray_cm);
        const float clear = hit.fraction < 1 || hit.start_solid ? hit.fraction * glow_ray_cm : glow_ray_cm;
        if (clear > best) {
            best = clear;
            best_direction = direction;
        }
    }
    // A ray that runs 300 cm puts the eye 260 cm from the glow, and a fully open one 360 cm. With
    // less than 100 cm of room the distance stays at 60 cm.
    const eng::Vec3 spot = centre + best_direction * std::max(best - glow_keep_off_cm, glow_least_cm);
    // The spot is meant for the eye, so the feet go one standing eye height below it and the look
    // at the glow is level.
    place(spot - eng::Vec3{0, world_.move.stand_eye, 0}, centre);
    return true;
}

// Collects the bounds of water parts that have something to draw: some indices, a picture in the
// first texture slot that is not marked transparent, and valid bounds. The boxes are copies, so
// they do not depend on the parts afterwards.
std::vector<eng::Box> shown_water_areas(std::span<const LevelPart> parts) {
    std::vector<eng::Box> water;
    for (const LevelPart& part : parts) {
        const TextureEntry* picture = part.surface.texture_at(0);
        const bool shown = part.index_count > 0 && picture && !picture->transparent;
        if (part.surface.water && shown && part.bounds.valid()) water.push_back(part.bounds);
    }
    return water;
}

// Picks the water box with the largest ground area, then the spawn with the best view of its
// middle, and turns the view there. The view is changed only once a spawn has been found.
bool WorldProbes::face_water(std::span<const eng::Box> water) {
    if (!level_ || !collision_ || water.empty()) return false;
    const eng::Box* largest = nullptr;
    // Below zero, so that a flat box of area 0 can still be chosen. A size that is not a number
    // never compares greater and leaves the pointer null.
    float largest_area = -1;
    for (const eng::Box& area : water) {
        const float size = (area.max.x - area.min.x) * (area.max.z - area.min.z);
        if (size > largest_area) {
            largest_area = size;
            largest = &area;
        }
    }
    if (!largest) return false;  // no area with a measurable size
    const eng::Vec3 target = largest->centre() + eng::Vec3{0, 20, 0};
    const eng::Vec3* chosen = nullptr;
    eng::Vec3 chosen_ground;
    float best = 0;
    for (const qv::MapSpawn& spawn : level_->spawns) {
        // Spawns are judged from the ground under them, because that is where the soldier is put
        // further down.
        const eng::Vec3 ground = drop_to_ground(world_.move, *collision_, spawn.position);
        const eng::Vec3 eye = ground + eng::Vec3{0, standing_eye_cm, 0};
        const eng::Vec3 to = target - eye;
        float cost = eng::dot(to, to);
        if (!clear_from(eye, target)) cost += blocked_view_cost;
        // The first spawn is taken at any cost, so a level where each view is blocked still gives
        // the cheapest one. Only a level without spawns fails.
        if (!chosen || cost < best) {
            best = cost;
            chosen = &spawn.position;
            chosen_ground = ground;
        }
    }
    if (!chosen) return false;
    mover_.teleport(chosen_ground, world_.own.yaw, world_.own.pitch);
    const eng::Vec3 eye = eye_position(world_.move, world_.own.own_state);
    const eng::Vec3 toward = eng::normalize(target - eye);
    // The dot of two unit vectors is not below -1, so the first direction tried replaces this. The
    // search goes through 180 yaws and 31 pitches and asks direction_from_angles() itself, so it
    // needs no inverse of that function.
    float best_dot = -2;
    for (int yaw = 0; yaw < 360; yaw += 2) {
        for (int pitch = -40; pitch <= 20; pitch += 2) {
            const float along =
                eng::dot(eng::direction_from_angles(static_cast<float>(yaw), static_cast<float>(pitch)), toward);
            if (along > best_dot) {
                best_dot = along;
                world_.own.yaw = wrap_yaw(static_cast<float>(yaw));
                world_.own.pitch = static_cast<float>(pitch);
            }
        }
    }
    OwnSoldier& own = world_.own;
    // Left-over recoil would push the view off the angles just chosen.
    own.kick_pitch = own.kick_yaw = own.kick_pitch_target = own.kick_yaw_target = 0;
    return true;
}

bool WorldProbes::stand_by_mode_object(ModeObjectKind kind) {
    if (!collision_) return false;
    // Only the first object of this kind is tried; a second one is not looked at when the first
    // has no clear spot.
    const auto object = std::ranges::find(world_.mode.state.objects, kind, &proto::ModeObject::kind);
    if (object == world_.mode.state.objects.end()) return false;
    const eng::Vec3 rise{0, object_rise_cm, 0};
    const float distances[] = {450, 300, 180};
    for (int i = 0; i < 24; ++i) {
        // Eight directions on three rings, the widest first: i = 10 is 90 degrees round at 300 cm.
        // Both ends of the sight test are raised by the same 60 cm, so that the ground at the
        // object's foot does not block it.
        const eng::Vec3 spot =
            object->position + eng::ground_forward(static_cast<float>(i % 8) * 45) * distances[i / 8] + rise;
        if (!clear_from(object->position + rise, spot)) continue;
        place(spot, object->position);
        return true;
    }
    return false;
}

// Whether a soldier is undead is known from the game mode's own list, so each one is looked up
// there by id, and a soldier without a record is passed over. The nearest is then viewed from 320
// cm away.
bool WorldProbes::face_nearest_undead() {
    if (!collision_) return false;
    const WorldSoldier* nearest = nullptr;
    float best = 0;
    for (const auto& [id, soldier] : world_.soldiers) {
        if (world_.is_own(id) || !soldier.alive || soldier.hidden) continue;
        const auto record = std::ranges::find(world_.mode.state.soldiers, id, &proto::ModeSoldier::soldier);
        if (record == world_.mode.state.soldiers.end() || !is_undead(record->role)) continue;
        const float distance = eng::length(soldier.position - world_.own.own_state.position);
        if (!nearest || distance < best) {
            best = distance;
            nearest = &soldier;
        }
    }
    if (!nearest) return false;
    const eng::Vec3 rise{0, object_rise_cm, 0};
    for (int i = 0; i < 8; ++i) {
        // The first try is straight ahead of him, since the angle starts from his own yaw; the
        // others follow in steps of 45 degrees. If all eight are blocked, nothing has been moved.
        const eng::Vec3 spot = nearest->position +
                               eng::ground_forward(static_cast<float>(i) * 45 + nearest->yaw) * undead_distance_cm +
                               rise;
        if (!clear_from(nearest->position + rise, spot)) continue;
        mover_.teleport(spot, world_.own.yaw, world_.own.pitch);
        // Reads the own position after the teleport, so the angles hold for the new spot. The eye
        // is taken at a fixed standing height here and the aim goes to his chest.
        face(world_.own.own_state.position + eng::Vec3{0, standing_eye_cm, 0},
             nearest->position + eng::Vec3{0, chest_height_cm, 0});
        return true;
    }
    return false;
}

// Needs a surface within 30 m of the camera along its view, and starts the blood in front of it,
// flying towards it.
bool WorldProbes::test_blood() {
    if (!collision_) return false;
    const Camera& camera = world_.camera;
    const eng::Vec3 forward = camera.forward();
    const eng::CollisionHit hit = collision_->raycast(camera.eye, camera.eye + forward * blood_ray_cm);
    if (hit.fraction >= 1) return false;
    // Keeps 90 cm short of the surface, but at least 60 cm from the eye: a hit at 300 cm gives
    // 210, and one at 100 cm gives 60.
    const float along = std::max(hit.fraction * blood_ray_cm - 90, 60.0f);
    hooks_.spawn_blood(camera.eye + forward * along, forward, true);
    return true;
}

// Takes the first loadout slot with a throwable weapon and brings the own soldier to the moment of
// holding it ready.
bool WorldProbes::hold_grenade() {
    OwnSoldier& own = world_.own;
    for (int slot = 0; slot < static_cast<int>(loadout_size); ++slot) {
        const WeaponDef* weapon = weapon_def(own.loadout[static_cast<size_t>(slot)]);
        if (!weapon || weapon->weapon_class != WeaponClass::throwing) continue;
        if (own.slot != slot) hooks_.select_weapon(slot);
        // At least one has to be there to hold: 0 becomes 1, and a larger count stays. This and
        // the clip fields come after the change of weapon, so they are the values that remain.
        own.magazine[static_cast<size_t>(slot)] = std::max(own.magazine[static_cast<size_t>(slot)], 1);
        own.grenade_held = true;
        own.view_clip = "hold";
        own.view_clip_time = 0;
        own.view_clip_speed = 1;
        own.view_clip_loops = false;
        return true;
    }
    return false;
}

// The model check is a callback that may be unset; then no weapon qualifies and the result is
// null. The pointer refers to an entry of the weapon table and is not the caller's to free.
const WeaponDef* WorldProbes::carried_throwable(GrenadeKind kind) const {
    for (const WeaponDef& weapon : base_weapons()) {
        if (weapon.weapon_class != WeaponClass::throwing || weapon.grenade != kind) continue;
        if (has_carried_model && has_carried_model(weapon.id)) return &weapon;
    }
    return nullptr;
}

// Used both for the real throw and for the flights tried in face_flash_throw(), so a change here
// alters both alike. A level throw starts 55 cm ahead of the eye, at 700 forward and 200 up.
Grenade WorldProbes::test_grenade(const WeaponDef& weapon, float yaw, float pitch) const {
    const eng::Vec3 forward = eng::direction_from_angles(yaw, pitch);
    Grenade grenade;
    grenade.position = world_.camera.eye + forward * throw_ahead_cm;
    grenade.velocity = forward * throw_speed + eng::Vec3{0, throw_lift, 0};
    grenade.fuse = weapon.fuse;
    grenade.weapon = weapon.id;
    grenade.spin = 0;
    grenade.last_bounce = -10;
    return grenade;
}

bool WorldProbes::test_throw(GrenadeKind kind) {
    const WeaponDef* weapon = carried_throwable(kind);
    if (!weapon) return false;
    // The throw follows the camera's angles, not own.yaw and own.pitch. A direction chosen by
    // face_flash_throw() therefore counts only once the camera has taken it over.
    world_.effects.grenades.push_back(test_grenade(*weapon, world_.camera.yaw, world_.camera.pitch));
    eng::log_print(eng::LogLevel::info, "test: threw a %s (%s)", weapon->display_name.c_str(), weapon->code.c_str());
    return true;
}

// A grenade thrown at arm's length against a wall, a post or a cart comes back past the thrower or drops behind
// what it met, and a flash-bang there rightly blinds nobody. So each way round is tried by flying the throw ahead of
// time, and the first in whose burst the eye would be blinded is taken: at the fuse's end and a little after, since
// a frame that ends later bursts the grenade further on.
void WorldProbes::face_flash_throw(float yaw, float pitch) {
    constexpr int tries = 12;
    constexpr float turn_degrees = 360.0f / tries;
    constexpr float late_frames[] = {0, 0.1f, 0.2f};
    // Set before anything is tried, so the direction asked for stands when there is no weapon to
    // throw or no way round works.
    world_.own.yaw = wrap_yaw(yaw);
    world_.own.pitch = pitch;
    const WeaponDef* weapon = carried_throwable(GrenadeKind::flash);
    if (!weapon) return;
    const eng::Vec3 eye = world_.camera.eye;
    for (int turn = 0; turn < tries; ++turn) {
        const float turned = yaw + turn_degrees * static_cast<float>(turn);
        const Grenade grenade = test_grenade(*weapon, turned, pitch);
        // One burst out of sight is enough to reject a direction: all three lateness values must
        // give a blinding time above 0. The turned yaw is used for both the flight and the view,
        // since the soldier will look where he throws.
        const bool seen = std::ranges::all_of(late_frames, [&](float late) {
            const eng::Vec3 burst = burst_point(grenade, collision_, late);
            return flash_blind_seconds(eye, turned, pitch, burst, weapon->blast_radius, collision_) > 0;
        });
        if (!seen) continue;
        world_.own.yaw = wrap_yaw(turned);
        eng::log_print(eng::LogLevel::info,
                       "test: a flash-bang thrown %.0f degrees round would burst in sight, %.0f cm off",
                       turn_degrees * static_cast<float>(turn), eng::length(burst_point(grenade, collision_) - eye));
        return;
    }
    eng::log_print(eng::LogLevel::warn, "test: no way round throws a flash-bang that bursts in sight");
}

// Fills in a death by the other side and marks the own soldier dead at this moment, so that the
// report and his state agree.
void WorldProbes::sample_death_report(double now) {
    DeathReport& report = world_.round.death_report;
    // Starts from an empty report, so nothing of an earlier death is left in fields that are not
    // set below.
    report = DeathReport{};
    report.killer = sample_killer;
    report.killer_name = "Sample Rifleman";
    report.killer_side = world_.own.side == Side::red ? Side::blue : Side::red;
    const WeaponDef* weapon = weapon_by_code("A013");
    // If the code is not in the weapon table, the report goes without a weapon.
    report.weapon = weapon ? weapon->id : no_weapon;
    report.flags = 1;
    report.killer_health = 23;
    report.distance_m = 18.4f;
    report.taken = {104, 3};
    report.given = {77, 2};
    world_.round.has_death_report = true;
    world_.own.own_alive = false;
    world_.own.death_time = now;
}

void WorldProbes::sample_round_win(double now) {
    RoundState& round = world_.round;
    round.red_score = 3;
    round.blue_score = 1;
    round.round_end_reason = 0;
    // The banner names the own side as the winner; a side other than blue gets the red text.
    // Banner and result share one start time.
    round.banner = world_.own.side == Side::blue ? "BLUE TEAM WINS THE ROUND" : "RED TEAM WINS THE ROUND";
    round.banner_time = now;
    round.round_result = 0;
    round.round_result_time = now;
}

// Puts the own soldier on the ground at a spawn with the given yaw. On request it turns him to the
// sun, and then walks him towards the wall he faces. The order matters: the walk follows own.yaw,
// so the sun must have been found before it.
void WorldProbes::face_sun(int spawn_index, float yaw, float wall_distance, bool face) {
    if (!collision_) return;
    OwnSoldier& own = world_.own;
    // A negative index becomes 0. The cast keeps only the low eight bits, so 256 would also mean
    // 0.
    const eng::Vec3 spawn = hooks_.spawn_point(own.side, static_cast<uint8_t>(std::max(spawn_index, 0)));
    own.own_state.position = drop_to_ground(world_.move, *collision_, spawn);
    own.yaw = wrap_yaw(yaw);
    own.pitch = 0;
    if (face) {
        // sun_dir is the way the light travels, so the sun itself lies the opposite way.
        const eng::Vec3 toward = eng::normalize(world_.light.sun_dir * -1.0f);
        float best = -2;
        for (int y = 0; y < 360; y += 2) {
            // Pitch stops at 30 degrees either way. A sun 50 degrees up leaves the view about 20
            // degrees off, and the log line gives that remainder.
            for (int p = -30; p <= 30; p += 2) {
                const float along =
                    eng::dot(eng::direction_from_angles(static_cast<float>(y), static_cast<float>(p)), toward);
                if (along > best) {
                    best = along;
                    own.yaw = wrap_yaw(static_cast<float>(y));
                    own.pitch = static_cast<float>(p);
                }
            }
        }
        // Logged once for this object, however often the method is called. The clamp is there
        // because rounding can lift the dot just above 1, where acos has no result.
        if (!sun_faced_logged_) {
            sun_faced_logged_ = true;
            eng::log_print(eng::LogLevel::info, "autotest: facing the sun (yaw %.0f, pitch %.0f, %.0f degrees off it)",
                           own.yaw, own.pitch, eng::degrees(std::acos(std::clamp(best, -1.0f, 1.0f))));
        }
    }
    if (wall_distance > 0) {
        const eng::Vec3 eye = eye_position(world_.move, own.own_state);
        const eng::Vec3 heading = eng::ground_forward(own.yaw);
        const eng::CollisionHit hit = collision_->raycast(eye, eye + heading * 6000);
        if (hit.blocked()) {
            // With a wall 2000 cm ahead and 300 asked for, he walks 1700. If he is already nearer
            // than asked he stays where he is, as the walk does not go backwards.
            const float walk = std::max(hit.fraction * 6000 - wall_distance, 0.0f);
            // Dropped again, because the ground may be higher or lower at the end of the walk.
            own.own_state.position = drop_to_ground(world_.move, *collision_, own.own_state.position + heading * walk);
        }
    }
    own.own_state.velocity = {};
    own.kick_pitch = own.kick_yaw = own.kick_pitch_target = own.kick_yaw_target = 0;
    // Copied last, when position and velocity are final, so that nothing blended between the two
    // states shows a slide from the old place.
    own.prev_state = own.own_state;
}

void WorldProbes::face_away_from_sun() {
    const eng::Vec3 travel = world_.light.sun_dir;
    // Looking along the light's travel puts the sun behind him. When the light falls almost
    // straight down it has no usable heading, and the yaw stays as it was.
    if (travel.x * travel.x + travel.z * travel.z > 0.0001f)
        world_.own.yaw = wrap_yaw(eng::degrees(std::atan2(travel.x, travel.z)));
    world_.own.pitch = -62;
    world_.third_person = true;
    if (!sun_away_logged_) {
        sun_away_logged_ = true;
        eng::log_print(eng::LogLevel::info,
                       "autotest: the map's sun travels (%.2f, %.2f, %.2f); facing yaw %.0f, away from it", travel.x,
                       travel.y, travel.z, world_.own.yaw);
    }
}

// The distance runs from the own soldier's position, not from the eye, and "me" tells whether he
// is alive himself.
std::string WorldProbes::describe_soldier(uint32_t id) const {
    const WorldSoldier* soldier = world_.find(id);
    if (!soldier) return "nobody";
    char text[160];
    std::snprintf(text, sizeof text, "%s%s, %.0f cm off, flags %04x, me %s", soldier->alive ? "alive" : "down",
                  soldier->hidden ? " and hidden" : "", eng::length(soldier->position - world_.own.own_state.position),
                  static_cast<unsigned>(soldier->flags), world_.own.own_alive ? "alive" : "down");
    return text;
}

// Aims from the camera's eye at a point on the soldier that test_aim_point() works out from the
// three offsets. On false the view is unchanged.
bool WorldProbes::aim_at_soldier(uint32_t id, float side, float up, float forward) {
    const WorldSoldier* soldier = world_.find(id);
    if (!soldier || !soldier->alive || soldier->hidden) return false;
    const eng::Vec3 point = test_aim_point(*soldier, world_.move, side, up, forward);
    const eng::Vec3 eye = world_.camera.eye;
    // Closer than 1 cm there is no meaningful direction to turn to.
    if (eng::length(point - eye) < 1) return false;
    face(eye, point);
    OwnSoldier& own = world_.own;
    own.kick_pitch = own.kick_yaw = own.kick_pitch_target = own.kick_yaw_target = 0;
    return true;
}

// Lists the damage marks of the last three seconds and their sum: marks of 12 and 30 give "12 30 =
// 42". Without recent marks the text is empty.
std::string WorldProbes::damage_text(uint32_t id, double now) const {
    const auto found = world_.round.damage_numbers.find(id);
    if (found == world_.round.damage_numbers.end()) return {};
    std::string text;
    int total = 0;
    for (const DamageMarks::Mark& mark : found->second.marks) {
        if (now - mark.time > 3) continue;
        text += std::to_string(mark.damage) + " ";
        total += mark.damage;
    }
    return text.empty() ? text : text + "= " + std::to_string(total);
}

namespace {

constexpr float probe_reach_cm = 1000000;
constexpr float probe_step_cm = 2;
constexpr float probe_half_width_cm = 90;
constexpr float probe_margin_cm = 24;
// Indexed by the number of the HitZone, so the order has to follow that enum. The report starts at
// index 1.
constexpr const char* zone_names[] = {"", "head", "chest", "stomach", "arms", "legs"};

// Chest and stomach count as one zone, so a shape that mixes them up still agrees with the mesh;
// chest against arms does not.
bool same_zone(HitZone a, HitZone b) {
    const auto body = [](HitZone zone) { return zone == HitZone::stomach ? HitZone::chest : zone; };
    return body(a) == body(b);
}

// A whole of 0 gives 0 instead of a division by zero, as when no ray met the shape.
float percent(int part, int whole) {
    return whole == 0 ? 0.0f : static_cast<float>(part) * 100 / static_cast<float>(whole);
}

// How one kind of shape agrees with the posed body over the grid.
struct ShapeTally {
    // hits counts the rays that met the shape, and both those that met the mesh as well. same and
    // both_heads are parts of both, while heads counts the shape's own head hits whether or not
    // the mesh was met.
    int hits = 0;
    int both = 0;
    int same = 0;
    int heads = 0;
    int both_heads = 0;

    void add(const std::optional<SoldierPick>& mesh, const std::optional<HitZone>& shape) {
        // A ray that misses the shape changes nothing here, even if it met the mesh. Such rays are
        // counted by the caller, which is why overlap() has to be given the mesh total.
        if (!shape) return;
        ++hits;
        heads += *shape == HitZone::head ? 1 : 0;
        if (!mesh) return;
        ++both;
        same += same_zone(mesh->zone, *shape) ? 1 : 0;
        both_heads += mesh->zone == HitZone::head && *shape == HitZone::head ? 1 : 0;
    }
    // Rays on both, as a share of the rays on either: with 100 on the mesh, 120 on the shape and
    // 90 on both, it is 90 of 130, or 69.2 %.
    float overlap(int mesh_hits) const { return percent(both, mesh_hits + hits - both); }
};

}  // namespace

// Sends a grid of rays from the camera at the soldier and compares where they meet his posed mesh
// with where they meet the tight hit shapes and the older boxes. The report also gives the extent
// of each body zone in his own frame. It changes nothing in the world.
std::string WorldProbes::probe_hit_shapes(uint32_t id) const {
    const WorldSoldier* soldier = world_.find(id);
    if (!soldier) return "nobody there";
    const std::vector<eng::Vec3> points = soldier_points(*soldier);
    if (points.empty()) return "no posed body";

    // Where his posed vertices lie in his own frame, zone by zone.
    struct Extent {
        // Inverted at the start, so the first vertex sets both ends.
        eng::Vec3 low{1e9f, 1e9f, 1e9f};
        eng::Vec3 high{-1e9f, -1e9f, -1e9f};
        int count = 0;
    };
    std::array<Extent, 6> extents;
    // Runs through points in step with the meshes and their vertices. This relies on
    // soldier_points() giving one point per vertex in that same order; skipping a vertex here
    // would shift all that follow.
    size_t index = 0;
    for (const qv::Model::Mesh& mesh : soldier->model->meshes) {
        for (const qv::Vertex& vertex : mesh.vertices) {
            // The bone with the largest weight decides the zone: weights 0.2, 0.7, 0.1 pick the
            // second bone, and a tie the earlier one. A bone number outside the model's nodes
            // counts as chest.
            const size_t heaviest = static_cast<size_t>(std::max_element(vertex.weights.begin(), vertex.weights.end()) -
                                                        vertex.weights.begin());
            const size_t bone = vertex.bones[heaviest];
            const HitZone zone = bone < soldier->model->nodes.size()
                                     ? hit_zone_of_bone(soldier->model->nodes[bone].name)
                                     : HitZone::chest;
            // Relative to his position and yaw, so the extents can be compared wherever he stands
            // and faces.
            const eng::Vec3 at = to_soldier_frame(points[index++] - soldier->position, soldier->yaw);
            Extent& extent = extents[static_cast<size_t>(zone)];
            extent.low = {std::min(extent.low.x, at.x), std::min(extent.low.y, at.y), std::min(extent.low.z, at.z)};
            extent.high = {std::max(extent.high.x, at.x), std::max(extent.high.y, at.y), std::max(extent.high.z, at.z)};
            ++extent.count;
        }
    }

    const float height = stance_height(world_.move, soldier->flags);
    const eng::Vec3 eye = world_.camera.eye;
    const eng::Vec3 centre = soldier->position + eng::Vec3{0, height / 2, 0};
    const eng::Vec3 toward = centre - eye;
    const eng::Vec3 level{toward.x, 0, toward.z};
    const float level_length = eng::length(level);
    // A level vector at right angles to the line of sight: looking along +z it is +x. From
    // straight above or below there is no level direction, and the x axis serves.
    const eng::Vec3 across = level_length > 1e-4f ? eng::Vec3{level.z, 0, -level.x} / level_length : eng::Vec3{1, 0, 0};
    const std::vector<HitZone> zones = triangle_zones(*soldier->model);
    const HitTarget target{soldier->position, soldier->flags, soldier->yaw};
    int mesh_hits = 0;
    int mesh_heads = 0;
    ShapeTally tight;
    ShapeTally old;
    // The grid reaches 24 cm past his feet and head, so that shapes larger than the body are
    // caught too. For a height of 180 it spans 114 cm up and down, or 115 rows of 91 rays.
    const float reach = height / 2 + probe_margin_cm;
    for (float up = -reach; up <= reach; up += probe_step_cm) {
        for (float side = -probe_half_width_cm; side <= probe_half_width_cm; side += probe_step_cm) {
            // Each ray goes through a point of an upright grid at his middle, so the 2 cm spacing
            // holds there.
            const eng::Vec3 direction = eng::normalize(centre + across * side + eng::Vec3{0, up, 0} - eye);
            const std::optional<SoldierPick> mesh =
                ray_hits_mesh(*soldier, points, zones, eye, direction, probe_reach_cm);
            if (mesh) {
                ++mesh_hits;
                mesh_heads += mesh->zone == HitZone::head ? 1 : 0;
            }
            const std::optional<SoldierHit> box =
                ray_hits_soldier(eye, direction, target, world_.move, probe_reach_cm, 0, HitTable::tight);
            // Both tallies get the same mesh result for a ray, so their figures can be compared
            // directly.
            tight.add(mesh, box ? std::optional<HitZone>(box->zone) : std::nullopt);
            const std::optional<SoldierPick> three = ray_hits_boxes(*soldier, eye, direction, height);
            old.add(mesh, three ? std::optional<HitZone>(three->zone) : std::nullopt);
        }
    }

    const eng::Vec3 facing = eng::ground_forward(soldier->yaw);
    // Points from him back to the eye. The angle is 0 when he faces the camera and 180 when his
    // back is to it; from straight above or below it comes out as 0.
    const eng::Vec3 back = eng::length(level) > 1e-4f ? level * (-1 / level_length) : facing;
    const float angle = eng::degrees(std::acos(std::clamp(eng::dot(facing, back), -1.0f, 1.0f)));
    char text[512];
    // Zone agreement is a share of the rays that met both. Head overlap is taken over heads on
    // either: 40 on the mesh, 50 on the shape and 30 on both give 30 of 60, or 50 %.
    std::snprintf(text, sizeof text,
                  "%.0f cm off, facing %.0f degrees from you; %d rays on the mesh; shapes: %d (%d on both, overlap "
                  "%.1f %%, zone the same on %.1f %%, head overlap %.1f %%); old shapes: %d (%d on both, overlap "
                  "%.1f %%, zone the same on %.1f %%)",
                  eng::length(toward), angle, mesh_hits, tight.hits, tight.both, tight.overlap(mesh_hits),
                  percent(tight.same, tight.both),
                  percent(tight.both_heads, mesh_heads + tight.heads - tight.both_heads), old.hits, old.both,
                  old.overlap(mesh_hits), percent(old.same, old.both));
    std::string report = text;
    for (size_t zone = 1; zone < extents.size(); ++zone) {
        const Extent& extent = extents[zone];
        // A zone without vertices still holds its inverted start values and is left out.
        if (extent.count == 0) continue;
        std::snprintf(text, sizeof text, "; %s x %.0f..%.0f y %.0f..%.0f z %.0f..%.0f", zone_names[zone], extent.low.x,
                      extent.high.x, extent.low.y, extent.high.y, extent.low.z, extent.high.z);
        report += text;
    }
    std::snprintf(text, sizeof text, " (h %.0f)", height);
    return report + text;
}

// Sends level rays from the eye in 24 directions and turns to the longest. Open directions all
// come out at 40 m, and as only a longer one replaces the best, the first of them is kept.
void WorldProbes::face_open_view() {
    if (!collision_) return;
    const eng::Vec3 eye = eye_position(world_.move, world_.own.own_state);
    float best_yaw = 0;
    float best = -1;
    for (int step = 0; step < view_directions; ++step) {
        const float yaw = static_cast<float>(step) * view_step_degrees;
        const eng::Vec3 end = eye + eng::ground_forward(yaw) * view_reach_cm;
        const float free = collision_->raycast(eye, end).fraction * view_reach_cm;
        if (free > best) {
            best = free;
            best_yaw = yaw;
        }
    }
    world_.own.yaw = wrap_yaw(best_yaw);
    world_.own.pitch = 0;
}

// Stores the nearest living soldier in world_.observed and looks at his chest. Hidden ones are
// included here, unlike in nearest_soldier_id().
bool WorldProbes::face_nearest_soldier() {
    const eng::Vec3 eye = eye_position(world_.move, world_.own.own_state);
    float best = 0;
    // Id 0 stands for nobody. It is cleared first, so when no one is found an earlier choice is
    // gone as well.
    world_.observed = 0;
    for (const auto& [id, soldier] : world_.soldiers) {
        if (world_.is_own(id) || !soldier.alive) continue;
        const float distance = eng::length(soldier.position - eye);
        if (world_.observed == 0 || distance < best) {
            best = distance;
            world_.observed = id;
        }
    }
    const WorldSoldier* target = world_.find(world_.observed);
    if (!target) return false;
    const eng::Vec3 to = target->position + eng::Vec3{0, chest_height_cm, 0} - eye;
    world_.own.yaw = wrap_yaw(eng::degrees(std::atan2(to.x, to.z)));
    world_.own.pitch = eng::degrees(std::atan2(to.y, std::hypot(to.x, to.z)));
    return true;
}

bool WorldProbes::step_near_soldier(float distance, float yaw_offset) {
    // face_nearest_soldier() runs first because it sets world_.observed; its success is also what
    // allows the pointer below to be used without a test.
    if (!face_nearest_soldier() || !world_.own.own_alive || !collision_) return false;
    const WorldSoldier& target = *world_.find(world_.observed);
    // The way asked for first. A wall closer to him than the least way out would put the watcher behind it, looking
    // at the wall: then the mirrored way, or one from behind him, and failing all, the one with the most room, kept
    // short of its wall.
    const float ways[] = {yaw_offset, -yaw_offset, 180 - yaw_offset, 180 + yaw_offset};
    const eng::Vec3 rise{0, wall_test_height_cm, 0};
    eng::Vec3 spot = target.position;
    float most_room = -1;
    for (const float way : ways) {
        const eng::Vec3 end = target.position + eng::ground_forward(target.yaw + way) * distance;
        const eng::CollisionHit wall = collision_->raycast(target.position + rise, end + rise);
        // A wall at 0.6 of the way leaves 0.5: of 300 cm asked for, 150 are used. A wall nearer
        // than 0.1 makes the value negative, and the spot is then his own position.
        const float room = wall.blocked() ? wall.fraction - wall_margin : 1.0f;
        // The search ends at the first way with at least 0.25 of the distance free. With 0.1, 0.05
        // and 0.4 the third is taken; if none gets that far, the roomiest one stands.
        if (room <= most_room) continue;
        most_room = room;
        spot = target.position + (end - target.position) * std::max(room, 0.0f);
        if (room >= nearest_stop) break;
    }
    mover_.teleport(spot, world_.own.yaw, world_.own.pitch);
    // Turns the view from the new place. It also picks the nearest soldier anew, so
    // world_.observed can change here if someone else is now closer.
    return face_nearest_soldier();
}

// Measures from the own position, leaves the view and world_.observed alone, and returns 0 when no
// living, visible soldier is there.
uint32_t WorldProbes::nearest_soldier_id() const {
    uint32_t nearest = 0;
    float best = 0;
    for (const auto& [id, soldier] : world_.soldiers) {
        if (world_.is_own(id) || !soldier.alive || soldier.hidden) continue;
        const float distance = eng::length(soldier.position - world_.own.own_state.position);
        if (nearest == 0 || distance < best) {
            best = distance;
            nearest = id;
        }
    }
    return nearest;
}

// Describes the soldier that face_nearest_soldier() last chose. The speed is over the ground only,
// without rise or fall.
std::string WorldProbes::describe_observed(double now) const {
    const WorldSoldier* soldier = world_.find(world_.observed);
    if (!soldier) return "nobody";
    const WeaponDef* weapon = weapon_def(soldier->weapon);
    // Judged by how lately his muzzle point was placed: 0.1 s ago counts as drawn, 0.3 s does not.
    const bool drawn = now - soldier->muzzle_time < drawn_muzzle_seconds;
    char text[256];
    std::snprintf(text, sizeof text,
                  "%s plays %s + %s at %d cm/s, legs %d degrees off his aim, %s in hand%s, %zu snapshots buffered, "
                  "%.0f cm away",
                  soldier->name.c_str(), soldier->clip.c_str(), soldier->clip2.c_str(),
                  static_cast<int>(std::hypot(soldier->velocity.x, soldier->velocity.z)),
                  static_cast<int>(soldier->leg_turn), weapon ? weapon->display_name.c_str() : "nothing",
                  drawn ? " (drawn)" : " (NOT drawn)", soldier->history.size(),
                  eng::length(soldier->position - world_.own.own_state.position));
    return text;
}

}  // namespace brn
