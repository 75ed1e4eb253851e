/*
 * Lets soldiers man, leave and fire fixed cannons, and flies the balls on the server until they
 * burst. Commands change a cannon's holder or add a ball; the regular update then frees cannons
 * whose gunner is gone and moves the balls. A ball that meets the map or an enemy deals its harm
 * through the burst alone, with no extra for a direct hit.
 */
#include "Server/Match/Modes/Cannons.h"

#include <algorithm>
#include <utility>

#include "Common/Rules/Cannons.h"
#include "Server/Maps/ServerMap.h"
#include "Server/Match/Announcer.h"
#include "Server/Match/Modes/Objectives.h"

namespace brns {
namespace {

namespace proto = brn::proto;
using eng::Vec3;

// The clients offer a cannon within the first; the other two leave room for lag.
constexpr float cannon_radius_cm = 170;
constexpr float manning_reach_cm = 210;
constexpr float leaving_reach_cm = 250;

constexpr float barrel_cm = 90;
constexpr Vec3 to_barrel{0, 80, 0};
constexpr float muzzle_speed = 1550;
constexpr double reload_seconds = 3;

constexpr float ball_gravity = 400;
// At muzzle speed a step covers about 13 cm, far less than the 70 cm of a direct hit, so a ball
// does not jump past a soldier between two checks.
constexpr float flight_step_seconds = 1.0f / 120;
constexpr double longest_flight_seconds = 10;
constexpr float direct_hit_cm = 70;
constexpr Vec3 off_the_floor{0, 30, 0};

uint16_t find_grenade() {
    const brn::WeaponDef* grenade = brn::weapon_by_name("m67");
    return grenade ? grenade->id : first_grenade(brn::GrenadeKind::explosive);
}

}  // namespace

Cannons::Cannons(const ModeContext& context) : ModeContext(context), grenade_(find_grenade()) {}

void Cannons::place(const ServerMap& map) {
    // Balls still in flight are dropped without a burst when the cannons are placed.
    cannonballs.clear();
    for (const brn::Cannon& cannon : brn::map_cannons(map.name)) {
        add_object(match, ObjectKind::cannon, cannon.position, cannon_radius_cm).home = cannon.facing;
    }
}

// Holder and state change together here, with 0 for a free cannon. The reload deadline is left
// alone, so a change of gunner does not shorten it.
void Cannons::set_gunner(MatchObject& cannon, uint32_t gunner) {
    cannon.holder = gunner;
    cannon.state = gunner != 0 ? ObjectState::cannon_manned : ObjectState::cannon_free;
    match.objects_changed = true;
}

void Cannons::on_cannon(const Soldier& soldier, const proto::CannonCommand& command) {
    // Of two with one number, the later.
    MatchObject* cannon = nullptr;
    for (MatchObject& object : match.objects_of(ObjectKind::cannon)) {
        if (object.index == command.cannon) cannon = &object;
    }
    if (!cannon) return;
    if (command.action == proto::CannonAction::man) return man(*cannon, soldier);

    // Leaving and firing are for the present gunner; from others they are ignored, as is a shot
    // before the reload is over.
    if (cannon->holder != soldier.id) return;
    if (command.action == proto::CannonAction::leave) set_gunner(*cannon, 0);
    if (command.action == proto::CannonAction::fire && match.now >= cannon->deadline)
        fire(*cannon, soldier, command.aim);
}

void Cannons::man(MatchObject& cannon, const Soldier& soldier) {
    // Tested before his other cannon is given up, so a refused soldier keeps the one he has.
    if (cannon.holder != 0 || distance(soldier.position, cannon.position) > manning_reach_cm) return;
    for (MatchObject& other : match.objects_of(ObjectKind::cannon)) {
        if (other.holder == soldier.id) set_gunner(other, 0);
    }
    set_gunner(cannon, soldier.id);
}

void Cannons::fire(MatchObject& cannon, const Soldier& gunner, const Vec3& aim) {
    // The aim comes from the client's command, so it is clamped to what this cannon allows before
    // anything is derived from it.
    const Vec3 direction = brn::clamp_cannon_aim({cannon.position, cannon.home}, aim);
    // For a cannon at the origin and a direction of (1, 0, 0), the muzzle is at (90, 80, 0).
    const Vec3 muzzle = cannon.position + direction * barrel_cm + to_barrel;
    const Vec3 velocity = direction * muzzle_speed;
    announcer.broadcast(proto::encode_cannon_shot({cannon.index, gunner.id, muzzle, velocity}));
    // The side is stored with the ball, so its flight does not depend on what becomes of the
    // gunner.
    cannonballs.push_back({muzzle, velocity, gunner.id, gunner.side, match.now});
    cannon.deadline = match.now + reload_seconds;
    match.objects_changed = true;
}

void Cannons::update_cannons(float dt) {
    for (MatchObject& cannon : match.objects_of(ObjectKind::cannon)) {
        const Soldier* gunner = match.find_soldier(cannon.holder);
        // A gunner who took the cannon at 210 cm can drift another 40 before he loses it.
        const bool manned = gunner && gunner->alive && distance(gunner->position, cannon.position) <= leaving_reach_cm;
        if (cannon.holder != 0 && !manned) set_gunner(cannon, 0);
    }

    // The list is emptied first and the balls still flying are put back, so nothing is erased from
    // a list being walked.
    for (Cannonball& ball : std::exchange(cannonballs, {})) {
        // A ball this old vanishes without a burst.
        if (match.now - ball.fired_at > longest_flight_seconds) continue;
        if (fly(ball, dt)) {
            cannonballs.push_back(ball);
        } else {
            explode_cannonball(ball);
        }
    }
}

// False when the ball has met the map or an enemy; it is then where it bursts.
bool Cannons::fly(Cannonball& ball, float dt) const {
    const auto is_struck = [&](const Soldier& soldier) {
        return soldier.side != ball.side && distance(soldier.centre(), ball.position) < direct_hit_cm;
    };
    // A dt of 0.02 s is flown as two full steps and a rest of about 0.0033 s.
    for (float left = dt; left > 0; left -= flight_step_seconds) {
        const float step = std::min(left, flight_step_seconds);
        ball.velocity.y -= ball_gravity * step;
        const eng::CollisionHit hit =
            match.server_map->solid.raycast(ball.position, ball.position + ball.velocity * step);
        ball.position = hit.point;
        // The test reads the ball's position by reference, so it sees where this step has brought
        // it.
        if (hit.blocked() || std::ranges::any_of(match.living(), is_struck)) return false;
    }
    return true;
}

void Cannons::explode_cannonball(const Cannonball& ball) {
    // Sent before the shooter is looked up: if he has left, the players still see the burst, but
    // it hurts nobody.
    announcer.broadcast(proto::encode_thrown(
        {.soldier = ball.shooter, .weapon = grenade_, .position = ball.position, .exploded = true}));
    Soldier* shooter = match.find_soldier(ball.shooter);
    if (!shooter) return;

    // Collected first: a kill may change sides and roles while the burst is still being dealt.
    std::vector<uint32_t> targets;
    for (const Soldier& target : match.living()) {
        if (match.are_enemies(*shooter, target)) targets.push_back(target.id);
    }
    for (const uint32_t id : targets) {
        Soldier* target = match.find_soldier(id);
        // Looked up again by id, since an earlier hit in this loop may have changed who is alive.
        if (!target || !target->alive) continue;
        int amount = brn::burst_damage(distance(ball.position, target->centre()));
        if (amount < 1) continue;
        // The line starts 30 cm above the burst, so that the floor beneath it does not count as
        // cover. Halving rounds down: 75 becomes 37.
        if (wall_between(match, ball.position + off_the_floor, target->centre())) amount /= 2;
        combat.damage(*shooter, *target, {.amount = amount, .weapon = grenade_, .area = true});
    }
}

}  // namespace brns
