/*
 * Turns one shot of the weapon in hand into the record for the server and into what the player
 * sees, hears and feels of it. fire spends the round, scatters the pellets about the kicked aim,
 * and traces each one against the map and, through pick_soldier, against the other soldiers,
 * adding claims to the record as it goes. pick_soldier discards most of its work with a cheap
 * widened shape before it tests posed triangles, whose zones are kept for each model. count_shot
 * must see the finished record before it is sent, and recoil comes after the pellets, so a shot's
 * own kick bends only later shots.
 */
#include "Game/World/Shooter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "Common/Rules/Modes.h"
#include "Common/Rules/Penetration.h"
#include "Common/Rules/Weapons.h"
#include "Data/Collision/CollisionWorld.h"
#include "Data/Models/Model.h"
#include "Data/Movement/HitBoxes.h"
#include "Data/Movement/Stance.h"
#include "Engine/Math/Angles.h"
#include "Game/World/SoldierBodies.h"
#include "Game/World/ViewModel.h"
#include "Game/World/WorldHooks.h"
#include "Game/World/WorldState.h"

namespace brn {

namespace {

constexpr double drawn_gun_seconds = 0.25;  // since his gun was last drawn, for a case to leave it

// Widens the first, cheap test in pick_soldier, so that a drawn limb reaching out of the hit shape
// still gets its triangles tested. With a smaller margin such hits would be dropped before the
// exact test.
constexpr float coarse_margin = 20;
// Pellets past this count make no blood and no impact sound, but they still claim hits and leave
// marks.
constexpr int blood_pellets = 3;
constexpr int tracer_pellets = 4;
// A longer pause than this starts a new burst, whose time SoldierBodies uses to restart the
// shooting motion.
constexpr double burst_gap_seconds = 0.35;

// Cuts the ray by the box's three pairs of faces and keeps the stretch that lies between all of
// them. With origin 0, direction 1 and faces at 10 and 30 on one axis, that stretch is 10 to 30,
// and the entry at 10 is returned. The result counts in lengths of `direction`, and is 0 when the
// origin is inside the box.
std::optional<float> slab(const eng::Vec3& origin, const eng::Vec3& direction, const eng::Vec3& low,
                          const eng::Vec3& high) {
    // Starting at 0 rejects a box behind the origin, since its far face then lies at a negative
    // distance, before near_t.
    float near_t = 0;
    float far_t = 1000000;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = axis == 0 ? origin.x : axis == 1 ? origin.y : origin.z;
        const float d = axis == 0 ? direction.x : axis == 1 ? direction.y : direction.z;
        const float lo = axis == 0 ? low.x : axis == 1 ? low.y : low.z;
        const float hi = axis == 0 ? high.x : axis == 1 ? high.y : high.z;
        // A ray that runs along this pair of faces never crosses them, and dividing by d would
        // give infinities or NaN. It passes only if it already lies between the two.
        if (std::fabs(d) < 1e-8f) {
            if (o < lo || o > hi) return std::nullopt;
            continue;
        }
        float t0 = (lo - o) / d;
        float t1 = (hi - o) / d;
        // A ray heading down the axis meets the high face first, so the two are put in order
        // before the stretch is narrowed.
        if (t0 > t1) std::swap(t0, t1);
        near_t = std::max(near_t, t0);
        far_t = std::min(far_t, t1);
        if (near_t > far_t) return std::nullopt;
    }
    return near_t;
}

}  // namespace

eng::Vec3 point_beside(const WorldSoldier& soldier, float side, float up, float forward) {
    return soldier.position + eng::ground_right(soldier.yaw) * side + eng::Vec3{0, up, 0} +
           eng::ground_forward(soldier.yaw) * forward;
}

// With `up` at 0.5 and a stance 120 cm high the point lies 60 cm above his feet, so the aim
// follows the height that his flags give.
eng::Vec3 test_aim_point(const WorldSoldier& soldier, const MoveParams& move, float side, float up, float forward) {
    return point_beside(soldier, side, up * stance_height(move, soldier.flags), forward);
}

// Each triangle's zone, by the bone that weighs most on its first corner.
std::vector<HitZone> triangle_zones(const qv::Model& model) {
    // Kept in the order of model.nodes, because a vertex names its bones by that index.
    std::vector<HitZone> bone_zones;
    for (const qv::Model::Node& node : model.nodes)
        bone_zones.push_back(hit_zone_of_bone(node.name));
    std::vector<HitZone> zones;
    for (const qv::Model::Mesh& mesh : model.meshes) {
        // Each triangle adds exactly one zone, even when its indices or bone are out of range.
        // ray_hits_mesh counts triangles with the same loop, so leaving one out would shift the
        // zones of all that follow.
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            HitZone zone = HitZone::chest;
            if (mesh.indices[i] < mesh.vertices.size()) {
                const qv::Vertex& vertex = mesh.vertices[mesh.indices[i]];
                const size_t heaviest = static_cast<size_t>(
                    std::max_element(vertex.weights.begin(), vertex.weights.end()) - vertex.weights.begin());
                const size_t bone = vertex.bones[heaviest];
                if (bone < bone_zones.size()) zone = bone_zones[bone];
            }
            zones.push_back(zone);
        }
    }
    return zones;
}

// The nearest triangle that the ray meets from either side, before `best`.
std::optional<SoldierPick> ray_hits_mesh(const WorldSoldier& soldier, const std::vector<eng::Vec3>& points,
                                         const std::vector<HitZone>& zones, const eng::Vec3& origin,
                                         const eng::Vec3& direction, float best) {
    std::optional<SoldierPick> hit;
    // `points` holds the vertices of all meshes end to end, while the indices start again at 0 in
    // each mesh. If the first mesh has 100 vertices, index 5 of the second is point 105.
    size_t base = 0;
    size_t triangle = 0;
    for (const qv::Model::Mesh& mesh : soldier.model->meshes) {
        // The triangle count advances in the loop header, so that triangles left by `continue` are
        // counted too and stay matched with `zones`.
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3, ++triangle) {
            const size_t a = base + mesh.indices[i];
            const size_t b = base + mesh.indices[i + 1];
            const size_t c = base + mesh.indices[i + 2];
            if (a >= points.size() || b >= points.size() || c >= points.size()) continue;
            const eng::Vec3 e1 = points[b] - points[a];
            const eng::Vec3 e2 = points[c] - points[a];
            const eng::Vec3 p = eng::cross(direction, e2);
            const float det = eng::dot(e1, p);
            // A determinant near zero means that the ray runs along the triangle's plane or that
            // the triangle has no area. Testing its size and not its sign is what lets both faces
            // be hit.
            if (std::fabs(det) < 1e-8f) continue;
            const eng::Vec3 s = origin - points[a];
            const float u = eng::dot(s, p) / det;
            // u and v are the shares of the two edges that lead from the first corner to the
            // meeting point. Inside the triangle neither is negative and their sum is at most 1.
            if (u < 0 || u > 1) continue;
            const eng::Vec3 q = eng::cross(s, e1);
            const float v = eng::dot(direction, q) / det;
            if (v < 0 || u + v > 1) continue;
            const float t = eng::dot(e2, q) / det;
            // `best` shrinks with every hit, so at equal distances the earlier triangle stays.
            if (t <= 0 || t >= best) continue;
            best = t;
            hit = SoldierPick{soldier.id, triangle < zones.size() ? zones[triangle] : HitZone::chest, t};
        }
        base += mesh.vertices.size();
    }
    return hit;
}

std::optional<SoldierPick> ray_hits_boxes(const WorldSoldier& soldier, const eng::Vec3& origin,
                                          const eng::Vec3& direction, float height) {
    struct Shape {
        float half_width, bottom, top;
        HitZone zone;
    };
    // For a height of 180 the head spans 154 to 178 cm, the chest 86.4 to 154 and the legs 0 to
    // 86.4.
    const Shape shapes[] = {{10, height - 26, height - 2, HitZone::head},
                            {20, 0.48f * height, height - 26, HitZone::chest},
                            {18, 0, 0.48f * height, HitZone::leg}};
    std::optional<SoldierPick> best;
    for (const Shape& shape : shapes) {
        const eng::Vec3 low = soldier.position + eng::Vec3{-shape.half_width, shape.bottom, -shape.half_width};
        const eng::Vec3 high = soldier.position + eng::Vec3{shape.half_width, shape.top, shape.half_width};
        const std::optional<float> t = slab(origin, direction, low, high);
        if (t && (!best || *t < best->distance)) best = SoldierPick{soldier.id, shape.zone, *t};
    }
    return best;
}

const std::vector<HitZone>& Shooter::zones_of(const qv::Model& model) const {
    auto [place, added] = zones_.try_emplace(&model);
    // Only a new entry is filled, so the triangles are walked once for a model. The returned
    // reference outlives later additions, as unordered_map does not move its elements.
    if (added) place->second = triangle_zones(model);
    return place->second;
}

// Keeps the upper 24 bits of a 32-bit draw, which a float holds exactly, so the result runs from 0
// to just below 1 and cannot round up to it. A draw of 0x80000000 gives 0.5.
float Shooter::random_fraction() {
    return static_cast<float>(world_.random() >> 8) * (1.0f / 16777216.0f);
}

std::optional<SoldierPick> Shooter::pick_soldier(const eng::Vec3& origin, const eng::Vec3& direction,
                                                 float max_distance) const {
    const bool teams = mode_info(world_.room.mode).team;
    // Shrinks to the nearest hit so far, so soldiers farther off already fail the coarse test and
    // their bodies need not be worked out.
    float best = max_distance;
    std::optional<SoldierPick> found;
    for (const auto& [id, soldier] : world_.soldiers) {
        if (world_.is_own(id) || !soldier.alive || soldier.hidden) continue;
        if (teams && soldier.side == world_.own.side) continue;
        const HitTarget target{soldier.position, soldier.flags, soldier.yaw};
        const auto coarse =
            ray_hits_soldier(origin, direction, target, world_.move, best, coarse_margin, HitTable::wide);
        if (!coarse) continue;
        std::optional<SoldierPick> exact;
        // The points are empty when the test run asks for boxes or when the body has not been
        // posed, and only then does the tight hit shape decide. For a posed body, a ray that
        // passes between the triangles is a miss, whatever the shape would say.
        const std::vector<eng::Vec3> points =
            world_.hit_test.boxes_only ? std::vector<eng::Vec3>{} : soldier_points(soldier);
        if (!points.empty()) {
            exact = ray_hits_mesh(soldier, points, zones_of(*soldier.model), origin, direction, best);
        } else if (const auto box =
                       ray_hits_soldier(origin, direction, target, world_.move, best, 0, HitTable::tight)) {
            exact = SoldierPick{id, box->zone, box->distance};
        }
        if (!exact || exact->distance >= best) continue;
        best = exact->distance;
        found = exact;
    }
    return found;
}

// A gun shoots with "shoot". A blade swings with the bayonet motions its gun has, or else with its plain ones, taking
// them in turn.
std::string Shooter::shot_clip(const WeaponDef& weapon) {
    if (weapon.weapon_class != WeaponClass::melee) return "shoot";
    const FirstPersonGun* gun = view ? view->view_model_of(weapon.id) : nullptr;
    if (!gun) return "shoot";
    const auto present = [&](std::initializer_list<const char*> names) {
        std::vector<const char*> found;
        for (const char* name : names) {
            if (gun->model->find_animation(name)) found.push_back(name);
        }
        return found;
    };
    std::vector<const char*> candidates = present({"shoot_bayonet", "shoot_bayonet_01", "shoot_bayonet_02"});
    if (candidates.empty()) candidates = present({"shoot", "shoot_01"});
    // With two motions found, swings 0, 1 and 2 play the first, the second and the first again.
    const uint32_t swing = swing_count++;
    return candidates.empty() ? "shoot" : candidates[swing % candidates.size()];
}

// Expects a loaded round and a run-out action_delay, since it tests neither.
proto::Shoot Shooter::fire(const WeaponDef& weapon, float spread, double now) {
    OwnSoldier& own = world_.own;
    const size_t slot = static_cast<size_t>(own.slot);
    const bool melee = weapon.weapon_class == WeaponClass::melee;
    // At 600 rounds a minute the next shot waits 0.1 s. The floor of 1 keeps a rate of zero from
    // dividing.
    own.action_delay = 60 / std::max(weapon.rpm, 1.0f);
    if (!melee) own.magazine[slot] -= 1;
    hooks_.attack_sound(world_.own_id, weapon.id, std::nullopt);
    shots_fired += 1;
    hooks_.rumble(melee ? 0.2f : 0.3f, 0.07f);
    own.view_clip = shot_clip(weapon);
    own.view_clip_time = 0;
    own.view_clip_speed = 1;
    own.view_clip_loops = false;
    if (WorldSoldier* self = world_.find(world_.own_id)) {
        // The gap has to be measured before last_shot_time is overwritten, or no shot would ever
        // open a burst.
        if (now - self->last_shot_time > burst_gap_seconds) self->burst_time = now;
        self->last_shot_time = now;
        self->shots_seen += 1;
    }

    const bool straight = world_.hit_test.no_spread;
    const float m = straight ? 0 : spread;
    const float yaw = own.yaw + own.kick_yaw;
    const float pitch = own.pitch + own.kick_pitch;
    proto::Shoot shoot;
    shoot.step = own.step_count;
    shoot.weapon = weapon.id;
    shoot.origin = world_.camera.eye;
    const eng::Vec3 d = eng::direction_from_angles(yaw, pitch);
    shoot.direction = d;
    const float range = melee ? weapon.melee_range : weapon.range;
    const int pellets = std::max<int>(weapon.pellets, 1);
    const float depth = penetration_depth(weapon);
    const eng::Vec3 r = eng::ground_right(own.yaw);
    const eng::Vec3 up = eng::cross(d, r);

    for (int i = 0; i < pellets; ++i) {
        const float around = random_fraction() * 2 * eng::pi;
        // The angle off the aim is drawn evenly, not the area, so pellets crowd towards the centre
        // of the spread.
        const float off = random_fraction() * m;
        // A step sideways of tan(off) on an aim of length 1: at 2 degrees that is about 0.035, or
        // 35 cm at 10 m.
        eng::Vec3 pellet = d + (r * std::cos(around) + up * std::sin(around)) * std::tan(eng::radians(off));
        const float length = eng::length(pellet);
        pellet = length < 1e-8f ? eng::Vec3{} : pellet / length;
        if (shot_log.size() < max_shot_log) {
            const auto angle = [&](const eng::Vec3& a) {
                // Rounding can push the product of two unit vectors just past 1, where acos gives
                // NaN.
                return eng::degrees(std::acos(std::clamp(eng::dot(pellet, a), -1.0f, 1.0f)));
            };
            shot_log.push_back({angle(eng::direction_from_angles(own.yaw, own.pitch)), angle(d)});
        }

        eng::Vec3 end = shoot.origin + pellet * range;
        eng::Vec3 normal{0, 1, 0};
        bool wall_impact = false;
        float map_distance = range;
        if (collision_) {
            const eng::CollisionHit hit = collision_->raycast(shoot.origin, end);
            if (hit.blocked()) {
                end = hit.point;
                normal = hit.normal;
                // A shot that begins inside a solid has no surface to mark, so it makes neither
                // mark nor sound there.
                wall_impact = !hit.start_solid;
                map_distance = hit.fraction * range;
            }
        }
        // Soldiers are sought over the whole range and not just up to the map's surface, because a
        // bullet may reach one through a wall.
        const std::optional<SoldierPick> picked = pick_soldier(shoot.origin, pellet, range);
        if (i == 0) {
            char text[128];
            if (picked) {
                std::snprintf(text, sizeof text, "on %u (zone %d) %.0f cm off, the map %.0f cm off", picked->soldier,
                              static_cast<int>(picked->zone), picked->distance, map_distance);
            } else {
                std::snprintf(text, sizeof text, "nobody; the map %.0f cm off", map_distance);
            }
            shot_text = text;
        }
        if (picked) {
            const eng::Vec3 point = shoot.origin + pellet * picked->distance;
            // 0 means a clear line to him, a positive value the thickness passed through, and a
            // negative one that the wall stops the pellet and there is no claim.
            float wall = 0;
            bool claim = true;
            if (map_distance < picked->distance) {
                wall = collision_ && depth > 0 ? collision_->wall_thickness(shoot.origin, point, depth) : -1;
                claim = wall >= 0;
            }
            // Past the claims that a shot can carry, a pellet still ends at the soldier it met.
            if (claim && shoot.claims.size() < proto::max_hit_claims) {
                const WorldSoldier& target = *world_.find(picked->soldier);
                proto::HitClaim hit;
                hit.soldier = picked->soldier;
                hit.zone = picked->zone;
                hit.point = point;
                // A thin wall of 0.4 is sent as 1, so that it cannot be taken for a clear line,
                // and anything over 255 as 255.
                hit.wall = wall > 0 ? static_cast<uint8_t>(std::clamp(wall, 1.0f, 255.0f)) : 0;
                // The point fits him only at the moment at which he is drawn here, so the values
                // that fix that moment travel with it.
                hit.tick = target.tick;
                hit.tick_span = target.tick_span;
                hit.blend = target.blend;
                hit.ahead_ms = target.ahead_ms;
                shoot.claims.push_back(hit);
            }
            if (claim) {
                if (i < blood_pellets) hooks_.spawn_blood(point, pellet, true);
                // On a clear line the pellet ends in him, and the wall behind gets no mark.
                // Through a wall, `end` stays on the surface, so mark, sound and tracer still
                // belong there.
                if (wall <= 0) {
                    end = point;
                    wall_impact = false;
                }
            }
        }
        if (wall_impact) {
            if (i < blood_pellets) hooks_.impact_sound(end, pellet, melee);
            if (!melee) hooks_.spawn_impact(end, normal);
        }
        if (i == 0) shoot.end = end;
        if (i < tracer_pellets && !melee) {
            // Without a muzzle from the view model the tracer starts 30 cm along the aim and 6 cm
            // below the eye.
            const eng::Vec3 from =
                view && view->muzzle_valid ? view->apparent_muzzle : shoot.origin + d * 30 - eng::Vec3{0, 6, 0};
            world_.effects.tracers.push_back(Tracer{from, end, now, 1, 0});
        }
    }
    // Comes before send_shot, as it may still add a claim to the record.
    count_shot(shoot);
    if (!melee && !straight) {
        throw_case(weapon, d, r, now);
        recoil(weapon, now);
    }
    if (!world_.replay) hooks_.send_shot(shoot);
    return shoot;
}

// What the test run counts of every shot; a forged claim goes with a shot that met nobody.
void Shooter::count_shot(proto::Shoot& shoot) {
    HitCounters& counters = world_.hit_counters;
    counters.shots_sent += 1;
    if (!shoot.claims.empty()) {
        counters.shots_hitting += 1;
        const auto on_head = [](const proto::HitClaim& claim) { return claim.zone == HitZone::head; };
        if (std::ranges::any_of(shoot.claims, on_head)) counters.head_shots += 1;
    }
    const uint32_t forged = world_.hit_test.test_target;
    const WorldSoldier* target = forged ? world_.find(forged) : nullptr;
    // An honest claim keeps the forged one out, and shots_hitting was counted above, so forged
    // claims are tallied in forced_hits alone.
    if (!target || !shoot.claims.empty()) return;
    // Claimed at the offset the run gave, beside him, where no honest client could have met him.
    const AimOffset& offset = world_.hit_test.test_offset;
    proto::HitClaim hit;
    hit.soldier = forged;
    hit.zone = HitZone::chest;
    hit.point = point_beside(*target, offset.side, offset.up, offset.forward);
    hit.tick = target->tick;
    hit.tick_span = target->tick_span;
    hit.blend = target->blend;
    hit.ahead_ms = target->ahead_ms;
    shoot.claims.push_back(hit);
    counters.forced_hits += 1;
}

// In third person the case leaves the gun of his drawn body, and only if that place was set within
// the last quarter second, so none flies from where he used to be. In first person it leaves the
// view model.
void Shooter::throw_case(const WeaponDef& weapon, const eng::Vec3& d, const eng::Vec3& r, double now) {
    const eng::Vec3 velocity = world_.own.own_state.velocity;
    if (world_.third_person) {
        const WorldSoldier* self = world_.find(world_.own_id);
        if (self && self->has_eject_point && now - self->muzzle_time < drawn_gun_seconds)
            hooks_.spawn_case(self->eject_point, r, {0, 1, 0}, d, velocity, weapon.id);
    } else if (view && view->eject_valid) {
        hooks_.spawn_case(view->eject_point, r, eng::cross(d, r), d, velocity, weapon.id);
    }
}

void Shooter::recoil(const WeaponDef& weapon, double now) {
    OwnSoldier& own = world_.own;
    // After a pause of one and a half shot intervals, and at least 0.15 s, the sideways kick draws
    // a new side; within a burst it flips one time in five. At 300 rounds a minute the pause is
    // 0.3 s. It reads the own last_shot_time because fire has already set the drawn soldier's to
    // now.
    if (now - own.last_shot_time > std::max(90 / std::max(weapon.rpm, 1.0f), 0.15f)) {
        own.kick_side = (world_.random() & 1) ? 1 : -1;
    } else if (random_fraction() < 0.2f) {
        own.kick_side = -own.kick_side;
    }
    own.last_shot_time = now;
    own.flash_variant = static_cast<int>(world_.random() % 3);
    own.recoil_spread = std::min(own.recoil_spread + weapon.spread_per_shot, weapon.spread_max);
    own.kick_pitch_target = std::min(own.kick_pitch_target + weapon.recoil_up, weapon.recoil_up_max);
    // Each shot adds between half and all of recoil_side: with 0.4 and a fraction of 0.5 that is
    // 0.3. The clamp has two ends because the side can change, while the upward kick only needs a
    // cap.
    own.kick_yaw_target =
        std::clamp(own.kick_yaw_target + (0.5f + 0.5f * random_fraction()) * own.kick_side * weapon.recoil_side,
                   -weapon.recoil_side_max, weapon.recoil_side_max);
}

}  // namespace brn
