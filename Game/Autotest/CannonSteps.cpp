/*
 * Walks the cannon scenario through a chain of steps, each of which waits on its own clock, takes
 * a picture, sets up the next scene and hands over. The room and match steps come first and end
 * the run if they time out; the later ones run only while there is a world whose map has the
 * wanted cannon. The yaw along the cannon is worked out once, when the match begins, and kept for
 * aiming in the later steps.
 */
#include "Game/Autotest/CannonSteps.h"

#include "Common/Protocol/MatchActions.h"
#include "Common/Rules/Cannons.h"
#include "Engine/Math/Angles.h"
#include "Game/App/App.h"
#include "Game/Autotest/ScenarioRooms.h"
#include "Game/World/GameWorld.h"

namespace brn {
namespace {

constexpr const char* cannon_map = "pirateship";
// Counted from 0, so the map needs at least three cannons.
constexpr size_t cannon_index = 2;
constexpr uint8_t room_minutes = 5;
// Larger than any yaw, so two whole yaws fit in one int: 90 along and 180 across make 180090, and
// the remainder by 1000 gives 90 back.
constexpr int across_factor = 1000;
constexpr double longest_wait_for_room = 12;
constexpr double longest_wait_for_match = 40;
// The server mans and fires the cannon a round trip after it is asked; a slow machine may take seconds a frame.
constexpr double longest_wait_for_gunner = 10;
constexpr double longest_wait_for_ball = 10;

// How the soldier stands to it, in cm along its facing and across it.
constexpr float behind_cm = 260;
constexpr float far_behind_cm = 520;
constexpr float far_aside_cm = 420;
constexpr float at_hand_cm = 70;
constexpr float watch_behind_cm = 320;
constexpr float watch_aside_cm = 220;
constexpr float fire_pitch = 12;

// A level vector at right angles to the facing and as long as its level part: a facing of (0, 0,
// 1) gives (1, 0, 0).
eng::Vec3 across(const Cannon& cannon) {
    return {cannon.facing.z, 0, -cannon.facing.x};
}

const Cannon* cannon_two(const GameWorld& world) {
    const std::span<const Cannon> cannons = map_cannons(world.state().room.map);
    return cannons.size() > cannon_index ? &cannons[cannon_index] : nullptr;
}

}  // namespace

// Tries every whole degree and keeps the largest dot product, so the direction need not have unit
// length. A zero vector ties everywhere and gives 0.
int best_yaw_toward(const eng::Vec3& direction) {
    int best = 0;
    float best_dot = -1e30f;
    for (int yaw = 0; yaw < 360; ++yaw) {
        const float dot = eng::dot(eng::direction_from_angles(static_cast<float>(yaw), 0), direction);
        if (dot <= best_dot) continue;
        best_dot = dot;
        best = yaw;
    }
    return best;
}

// The first switch settles the steps that can run without a world and turns away those of other
// groups. The rest need the cannon; without one the step is still claimed, and simply waits.
bool CannonSteps::run_step() {
    switch (run_.step) {
        case Step::cannon: open_room(); return true;
        case Step::cannon_match: wait_for_match(); return true;
        case Step::cannon_behind:
        case Step::cannon_side:
        case Step::cannon_beside:
        case Step::cannon_manned:
        case Step::cannon_ball: break;
        default: return false;
    }
    GameWorld* world = run_.world();
    const Cannon* cannon = world ? cannon_two(*world) : nullptr;
    if (!cannon) return true;
    switch (run_.step) {
        case Step::cannon_behind: behind(*cannon, *world); break;
        case Step::cannon_side: side(*cannon, *world); break;
        case Step::cannon_beside: beside(*world); break;
        case Step::cannon_manned: manned(*cannon, *world); break;
        default: ball(*world); break;
    }
    return true;
}

void CannonSteps::open_room() {
    // The room is asked for on entering the step; later frames only wait for its screen.
    if (run_.entered) {
        proto::RoomSettings settings = scenario_room("Autotest cannon", GameMode::pirate, cannon_map);
        settings.minutes = room_minutes;
        run_.app.session.lobby.create_room(settings);
    }
    if (run_.screen() == Screen::room && run_.t > 1) {
        run_.app.session.lobby.start_game();
        run_.autotest_next_step(Step::cannon_match);
    } else if (run_.t > longest_wait_for_room) {
        run_.check(false, Severity::error, "cannon: the room never opened");
        run_.end_run();
    }
}

void CannonSteps::wait_for_match() {
    // This wait has its own limit, and its own line for it.
    run_.long_wait = true;
    GameWorld* world = run_.world();
    // Three cannons guarantee that cannon_two below returns a cannon, so its result can be
    // dereferenced.
    const bool cannons = world && map_cannons(world->state().room.map).size() >= 3;
    if (run_.screen() == Screen::match && world && world->state().own.own_alive && run_.t > 3 && cannons) {
        const Cannon& cannon = *cannon_two(*world);
        const int along = best_yaw_toward(cannon.facing);
        yaws_ = along;
        world->teleport_player(cannon.position - cannon.facing * behind_cm, static_cast<float>(along), -4);
        run_.autotest_next_step(Step::cannon_behind);
    } else if (run_.t > longest_wait_for_match) {
        run_.check(false, Severity::error, "cannon: the match never began");
        run_.end_run();
    }
}

void CannonSteps::behind(const Cannon& cannon, GameWorld& world) {
    if (run_.t <= 1.2) return;
    run_.shot("C00_cannon_from_behind");
    const eng::Vec3 side = across(cannon);
    // The remainder keeps the yaw along the cannon while the one across it is added above.
    yaws_ = yaws_ % across_factor + across_factor * best_yaw_toward(side);
    const eng::Vec3 stand = cannon.position - cannon.facing * far_behind_cm - side * far_aside_cm;
    eng::Vec3 look = cannon.position - stand;
    const float length = eng::length(look);
    // Standing exactly at the cannon would divide by zero; the zero vector gives yaw 0 instead.
    look = length < 1e-8f ? eng::Vec3{} : look / length;
    world.teleport_player(stand, static_cast<float>(best_yaw_toward(look)), -10);
    run_.autotest_next_step(Step::cannon_side);
}

void CannonSteps::side(const Cannon& cannon, GameWorld& world) {
    if (run_.t <= 1) return;
    run_.shot("C00b_cannon_from_its_side");
    world.teleport_player(cannon.position - cannon.facing * at_hand_cm, static_cast<float>(yaws_ % across_factor),
                          fire_pitch);
    // Marked after the teleport, since the next step waits for the server to hear of the new
    // place.
    at_hand_.mark(world.state());
    run_.autotest_next_step(Step::cannon_beside);
}

// The server lets him man the cannon only once it has heard that he stands at it.
void CannonSteps::beside(const GameWorld& world) {
    if (!at_hand_.heard(world.state()) || run_.t <= 1) return;
    run_.shot("C01_cannon_beside_it");
    run_.app.session.match.send_cannon({proto::CannonAction::man, cannon_index, {}});
    run_.autotest_next_step(Step::cannon_manned);
}

void CannonSteps::manned(const Cannon& cannon, GameWorld& world) {
    // Waits at least 0.8 s, then until the cannon is manned or 10 s have passed. A timeout is
    // noted as "NOT manned", and the scenario still goes on to the shot.
    if (run_.t <= 0.8 || (!world.mans_cannon() && run_.t <= longest_wait_for_gunner)) return;
    run_.shot("C02_cannon_manned");
    run_.check(world.mans_cannon(), Severity::noted, "cannon: %s", world.mans_cannon() ? "manned" : "NOT manned");
    const auto along = static_cast<float>(yaws_ % across_factor);
    // The aim comes from the stored yaw and the fixed pitch, not from the soldier's view, so he
    // can be moved aside to watch straight after asking.
    run_.app.session.match.send_cannon(
        {proto::CannonAction::fire, cannon_index, eng::direction_from_angles(along, fire_pitch)});
    const eng::Vec3 side = across(cannon);
    world.teleport_player(cannon.position - cannon.facing * watch_behind_cm + side * watch_aside_cm, along, 4);
    ball_seen_ = -1;
    reported_ = false;
    run_.autotest_next_step(Step::cannon_ball);
}

// Works in two passes: first the ball in flight, then, in a later frame, the cannon loading. If a
// ball is first seen at 0.5 s, the report comes just after 0.75 s and the loading picture after
// 2.6 s.
void CannonSteps::ball(GameWorld& world) {
    const size_t balls = world.state().effects.cannon_balls.size();
    if (ball_seen_ < 0 && balls > 0) ball_seen_ = run_.now;
    if (!reported_) {
        const bool seen_long_enough = ball_seen_ >= 0 && run_.now - ball_seen_ > 0.25;
        // Goes on waiting unless a ball was first seen over 0.25 s ago, or none has appeared
        // within 10 s. In the second case the check fails with a count of 0.
        if (!seen_long_enough && !(ball_seen_ < 0 && run_.t > longest_wait_for_ball)) return;
        run_.check(balls > 0, Severity::noted, "cannon: %zu ball(s) in the air", balls);
        run_.say("cannon: the ball is %s", world.describe_cannon_ball().c_str());
        run_.shot("C03_cannon_ball");
        reported_ = true;
        return;
    }
    if (run_.t <= 2.6) return;
    run_.shot("C04_cannon_loading");
    run_.end_run();
}

}  // namespace brn
