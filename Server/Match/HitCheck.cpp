#include "Server/Match/HitCheck.h"

#include <algorithm>
#include <cmath>

#include "Common/Protocol/MatchFlags.h"
#include "Common/Rules/Penetration.h"
#include "Data/Movement/HitBoxes.h"
#include "Data/Movement/Stance.h"
#include "Engine/Core/Log.h"
#include "Engine/Math/Angles.h"
#include "Server/Maps/ServerMap.h"
#include "Server/Match/History.h"
#include "Server/Match/MatchState.h"
#include "Server/Match/Sight.h"
#include "Server/Match/Snapshots.h"

namespace brns {
namespace {

namespace proto = brn::proto;
using brn::HitZone;
using brn::WeaponDef;
using eng::Vec3;

constexpr size_t max_pending_throws = 4;
constexpr double least_fuse_seconds = 0.3;
constexpr double longest_fuse_seconds = 10;
constexpr float farthest_throw_cm = 4500;

constexpr double fire_rate_allowance = 1.1;
constexpr double least_credit = 0.98;

// How far the client's eye may be from the server's copy of it, which lags a state or more behind.
constexpr float origin_tolerance_cm = 330;
// A grenade leaves the hand a forearm's length before the eye (55 cm on the client), which the lag allowed for the
// eye covers. The burst is measured from this start, so a start taken as the client gives it would let a grenade
// burst anywhere on the map.
constexpr float farthest_throw_start_cm = origin_tolerance_cm;
constexpr float least_aim_length = 0.5f;
constexpr float least_shot_cm = 1;
constexpr float human_margin_cm = 7;
constexpr float undead_margin_cm = 21;  // their bodies are larger than the boxes
constexpr float short_of_the_body_cm = 2;
constexpr uint32_t max_logged_mismatches = 6;
constexpr uint32_t max_logged_refusals = 12;

constexpr double swing_seconds = 0.251;
constexpr float swing_degrees = 30;

bool carries(const Soldier& soldier, uint16_t weapon) {
    return std::ranges::count(soldier.weapons, weapon) > 0;
}

// The credit earns the weapon's rate, with a tenth to spare; false, and the credit as it was, when it falls short.
bool spend_credit(FireRate& rate, const WeaponDef& weapon, double most, double now) {
    const double shots_a_second = std::max(weapon.rpm, 1.0f) / 60.0;
    const double earned = (now - rate.last_shot_in_slot) * fire_rate_allowance * shots_a_second;
    const double credit = std::min(rate.fire_credit + earned, most);
    if (credit < least_credit) return false;
    rate = {now, credit - 1};
    return true;
}

// The limits below leave room for lag and for everything that an honest client can do.
float greatest_reach(const WeaponDef& weapon) {
    return weapon.weapon_class == brn::WeaponClass::melee ? weapon.melee_range * 1.6f + 120
                                                          : weapon.range * 1.25f + 300;
}

// Whatever the gun could spread by at its worst, running or in the air, with room for lag and rounding.
float aim_tolerance_degrees(const WeaponDef& weapon) {
    const float spread = std::max(weapon.spread_stand, weapon.spread_crouch) + weapon.spread_max + 4;
    return std::min(spread * 2 * std::max({1.0f, weapon.spread_run, weapon.spread_air}) + 6, 60.0f);
}

float degrees_between(const Vec3& one, const Vec3& other) {
    return eng::degrees(std::acos(std::clamp(dot(one, other), -1.0f, 1.0f)));
}

bool has_just_swung(const Soldier& shooter, double now) {
    if (shooter.view_history.empty()) return false;
    const ViewSample& before = shooter.view_history.front();
    const float turn = std::abs(shooter.pitch - before.pitch) + std::abs(eng::wrap_degrees(shooter.yaw - before.yaw));
    return now - before.time <= swing_seconds && turn >= swing_degrees;
}

Blow bullet(const WeaponDef& weapon, float range, HitZone zone, float wall) {
    const float factor = brn::wall_damage_factor(wall, brn::penetration_depth(weapon));
    return {
        .amount = std::max(1, rounded(weapon_damage(weapon, range, zone) * factor)),
        .zone = zone,
        .weapon = weapon.id,
        .flags = wall > 0 ? brn::KillFlags::wall_shot : uint16_t{0},
    };
}

void add_pellet(Blow& total, const Blow& pellet) {
    total.amount += pellet.amount;
    total.flags |= pellet.flags;
    if (pellet.zone == HitZone::head) total.zone = HitZone::head;
}

}  // namespace

bool HitCheck::note_throw(Soldier& thrower, const proto::Throw& thrown) {
    const WeaponDef* weapon = brn::weapon_def(thrown.weapon);
    if (!weapon || weapon->weapon_class != brn::WeaponClass::throwing) return true;
    if (!carries(thrower, weapon->id)) return false;
    if (distance(thrown.position, match_.eye_of(thrower)) > farthest_throw_start_cm) return false;

    std::vector<PendingThrow>& pending = thrower.pending_throws;
    std::erase_if(pending, [&](const PendingThrow& old) { return match_.now - old.thrown_at > longest_fuse_seconds; });
    if (pending.size() >= max_pending_throws) pending.erase(pending.begin());
    pending.push_back({weapon->id, match_.now, thrown.position});
    return true;
}

void HitCheck::burst_grenade(Soldier& thrower, const WeaponDef& grenade, const Vec3& at) {
    const auto found = std::ranges::find(thrower.pending_throws, grenade.id, &PendingThrow::weapon);
    if (found == thrower.pending_throws.end()) return;
    const double flight = match_.now - found->thrown_at;
    const float way = distance(found->position, at);
    thrower.pending_throws.erase(found);
    if (flight < least_fuse_seconds || flight > longest_fuse_seconds || way > farthest_throw_cm) return;

    thrower.protected_until = 0;
    combat_.explode(thrower, grenade, at);
}

void HitCheck::check_hits(Soldier& shooter, const proto::Shoot& shoot) {
    const WeaponDef* weapon = brn::weapon_def(shoot.weapon);
    if (!weapon) return;
    if (weapon->weapon_class == brn::WeaponClass::throwing) return burst_grenade(shooter, *weapon, shoot.end);
    if (!shooter.alive || !carries(shooter, weapon->id) || !count_shot(shooter, *weapon)) return;
    snapshots_.relay_shot(shooter, weapon->id, shoot.origin, shoot.end);

    const size_t pellets = std::max<size_t>(weapon->pellets, 1);
    if (shoot.claims.empty()) {
        const Vec3 path = shoot.end - shoot.origin;
        if (pellets == 1 && length(path) > least_shot_cm) trace_shot(shooter, *weapon, normalize(path));
        return;
    }
    if (shoot.claims.size() > pellets) ++shooter.record.walled_hits;

    const Vec3 eye = match_.eye_of(shooter);
    const Vec3 origin = distance(shoot.origin, eye) <= origin_tolerance_cm ? shoot.origin : eye;
    const Vec3 aim = length(shoot.direction) > least_aim_length
                         ? normalize(shoot.direction)
                         : eng::direction_from_angles(shooter.yaw, shooter.pitch);
    deal_claims({shooter, *weapon, origin, aim}, std::span(shoot.claims).first(std::min(pellets, shoot.claims.size())));
}

// False for a shot that comes faster than the gun fires.
bool HitCheck::count_shot(Soldier& shooter, const WeaponDef& weapon) {
    FireRate& rate = shooter.fire_rates[static_cast<size_t>(weapon.slot)];
    if (!spend_credit(rate, weapon, max_fire_credit, match_.now)) {
        ++shooter.record.shots_past_rate;
        return false;
    }
    shooter.protected_until = 0;
    shooter.last_shot_at = match_.now;
    ++shooter.record.shots;

    // A gun that he picked up is not his to wear out.
    const auto brought = std::ranges::find(shooter.loadout, weapon.id);
    if (brought != shooter.loadout.end())
        ++shooter.shots_by_slot[static_cast<size_t>(brought - shooter.loadout.begin())];
    return true;
}

// The pellets that meet one soldier are dealt as one blow.
void HitCheck::deal_claims(const Shot& shot, std::span<const proto::HitClaim> claims) {
    std::map<uint32_t, Blow> totals;
    for (const proto::HitClaim& claim : claims) {
        const Soldier* victim = match_.find_soldier(claim.soldier);
        if (!victim || !victim->alive || !match_.are_enemies(shot.shooter, *victim)) continue;
        const std::optional<Blow> pellet = judge(shot, *victim, claim);
        if (!pellet) continue;
        const auto [total, is_first] = totals.try_emplace(victim->id, *pellet);
        if (!is_first) add_pellet(total->second, *pellet);
    }

    if (!totals.empty()) ++shot.shooter.record.shots_that_hit;
    for (const auto& [id, blow] : totals) {
        if (Soldier* victim = match_.find_soldier(id)) combat_.damage(shot.shooter, *victim, blow);
    }
}

std::optional<Blow> HitCheck::judge(const Shot& shot, const Soldier& victim, const proto::HitClaim& claim) {
    const HitZone zone = confirm_zone(shot, victim, claim);
    if (zone == HitZone::none) return std::nullopt;
    const std::optional<float> wall = wall_on_the_way(shot, claim);
    if (!wall) return std::nullopt;

    ShotRecord& record = shot.shooter.record;
    ++record.hits;
    if (zone == HitZone::head && has_just_swung(shot.shooter, match_.now)) ++record.swing_head_shots;
    return bullet(shot.weapon, distance(shot.origin, claim.point), combat_.deflect_head_hit(victim, zone), *wall);
}

// The zone in which the claimed point lay on the victim at the moment seen; none when the shot cannot have met him.
HitZone HitCheck::confirm_zone(const Shot& shot, const Soldier& victim, const proto::HitClaim& claim) {
    const RewoundState seen = rewind(match_, victim, claim);
    if (!seen.alive) return HitZone::none;

    ShotRecord& record = shot.shooter.record;
    const double age = std::max(0.0, match_.now - seen.time);
    ++record.hits_checked;
    record.rewind_total += age;
    record.rewind_max = std::max(record.rewind_max, age);

    const float range = distance(shot.origin, claim.point);
    if (range > greatest_reach(shot.weapon) || range < least_shot_cm) return HitZone::none;

    const Vec3 direction = (claim.point - shot.origin) / range;
    const brn::HitTarget target{seen.position, seen.flags, seen.yaw};
    const float margin = victim.is_undead() ? undead_margin_cm : human_margin_cm;
    const HitZone zone = brn::hit_zone_at(claim.point, target, match_.move, margin, claim.zone);
    if (zone == HitZone::none || degrees_between(shot.aim, direction) > aim_tolerance_degrees(shot.weapon) ||
        !brn::ray_hits_soldier(shot.origin, direction, target, match_.move, range + margin, margin,
                               brn::HitTable::wide)) {
        if (++record.hits_refused <= max_logged_refusals) {
            const Vec3 local = brn::to_soldier_frame(claim.point - seen.position, seen.yaw);
            eng::log_print(eng::LogLevel::info,
                           "hitreg: %s's hit on %s refused: at x %.0f y %.0f z %.0f in his frame, %.0f ms back (tick "
                           "%u, span %u, blend %u, ahead %u ms; flags %04x)",
                           shot.shooter.name.c_str(), victim.name.c_str(), local.x, local.y, local.z, age * 1000,
                           claim.tick, unsigned{claim.tick_span}, unsigned{claim.blend}, unsigned{claim.ahead_ms},
                           unsigned{seen.flags});
        }
        return HitZone::none;
    }

    if (zone != claim.zone && ++record.zone_mismatches <= max_logged_mismatches) {
        const Vec3 local = brn::to_soldier_frame(claim.point - seen.position, seen.yaw);
        eng::log_print(
            eng::LogLevel::info,
            "hitreg: %s's hit on %s said zone %d, taken as %d: at x %.0f y %.0f z %.0f in his frame (h %.0f, "
            "flags %04x)",
            shot.shooter.name.c_str(), victim.name.c_str(), static_cast<int>(claim.zone), static_cast<int>(zone),
            local.x, local.y, local.z, brn::stance_height(match_.move, seen.flags), unsigned{seen.flags});
    }
    return zone;
}

// Centimetres of wall; none when that is more than the weapon passes. Without a map the client's word has to do.
std::optional<float> HitCheck::wall_on_the_way(const Shot& shot, const proto::HitClaim& claim) const {
    const float depth = brn::penetration_depth(shot.weapon);
    if (!match_.server_map) {
        const auto wall = static_cast<float>(claim.wall);
        if (wall == 0) return wall;
        return depth > 0 && wall <= depth ? std::optional<float>(wall) : std::nullopt;
    }

    const Vec3 end = claim.point - normalize(claim.point - shot.origin) * short_of_the_body_cm;
    const float thickness = match_.server_map->solid.wall_thickness(shot.origin, end, depth);
    if (thickness != eng::too_thick) return thickness;
    ++shot.shooter.record.walled_hits;
    return std::nullopt;
}

// A client cannot claim a hit on an enemy who is withheld from it, so a blind shot through a wall is traced here.
void HitCheck::trace_shot(Soldier& shooter, const WeaponDef& weapon, const Vec3& direction) {
    const float depth = brn::penetration_depth(weapon);
    if (!match_.server_map || depth <= 0) return;

    const Vec3 eye = match_.eye_of(shooter);
    Soldier* victim = nullptr;
    brn::SoldierHit nearest{weapon.range};
    for (Soldier& other : match_.living()) {
        if (sight_.is_visible_to(shooter, other)) continue;
        const auto hit = brn::ray_hits_soldier(eye, direction, {other.position, other.move_flags, other.yaw},
                                               match_.move, nearest.distance, 0, brn::HitTable::tight);
        if (!hit) continue;
        victim = &other;
        nearest = *hit;
    }
    if (!victim) return;

    const float wall = match_.server_map->solid.wall_thickness(eye, eye + direction * nearest.distance, depth);
    if (wall == eng::too_thick) return;
    ++shooter.record.hits;
    ++shooter.record.shots_that_hit;
    combat_.damage(shooter, *victim, bullet(weapon, nearest.distance, nearest.zone, wall));
}

}  // namespace brns
