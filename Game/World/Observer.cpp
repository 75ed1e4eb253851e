/*
 * Places the world's camera for somebody who watches: update_observer serves a replay,
 * update_down_view the time after the own soldier's death. Both settle whom to follow, through
 * cycle_observed or cycle_spectated, and hand that id to follow_camera; the replay can also go on
 * to fly. The choice is kept in world_.watch, where id 0 means nobody, and the two uses have
 * separate ids there, observed and death_stage.
 */
#include "Game/World/Observer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Common/Protocol/Msg.h"
#include "Common/Rules/Modes.h"
#include "Data/Collision/CollisionWorld.h"
#include "Data/Movement/Stance.h"
#include "Engine/Math/Angles.h"
#include "Engine/Platform/InputState.h"
#include "Engine/Platform/KeyCodes.h"
#include "Game/World/WorldState.h"

namespace brn {

namespace {

constexpr float chase_distance = 220;
constexpr float fly_speed = 600;
constexpr float fast_fly_speed = 1800;
constexpr double down_view_after = 2.5;
constexpr int key_v = 'V';

// Brings an angle into the range from -180 up to, but not including, 180: 190 becomes -170, and
// -190 becomes 170. fmod keeps the sign of its input, hence the extra 360 for a negative result.
float wrap(float angle) {
    float wrapped = std::fmod(angle + 180.0f, 360.0f);
    if (wrapped < 0) wrapped += 360;
    return wrapped - 180;
}

bool pressed(const eng::InputState& keys, int code) {
    return keys.was_pressed(code);
}

}  // namespace

// Takes a step first and then looks for a living soldier, so the dead are passed over in either
// direction. After n steps the index is back where it began, so when nobody lives the present
// choice stays, or entry 0 if there was none.
void Observer::cycle_observed(int step) {
    std::vector<uint32_t> candidates;
    for (const auto& [id, soldier] : world_.soldiers) {
        if (soldier.model && soldier.side != Side::spectator) candidates.push_back(id);
    }
    if (candidates.empty()) return;
    const int n = static_cast<int>(candidates.size());
    const auto at = std::find(candidates.begin(), candidates.end(), world_.watch.observed);
    int c = at == candidates.end() ? 0 : static_cast<int>(at - candidates.begin());
    for (int i = 0; i < n; ++i) {
        c = ((c + n + step) % n + n) % n;
        if (world_.soldiers.at(candidates[static_cast<size_t>(c)]).alive) break;
    }
    world_.watch.observed = candidates[static_cast<size_t>(c)];
}

bool Observer::follow_camera(uint32_t id, bool behind, float aspect) {
    const WorldSoldier* soldier = world_.find(id);
    if (!soldier) return false;
    Camera& camera = world_.camera;
    const eng::Vec3 eye = soldier->position + eng::Vec3{0, eye_height(world_.move, soldier->flags), 0};
    // A dead soldier is shown from behind even when his eyes were asked for.
    if (!behind && soldier->alive) {
        camera.eye = eye;
        camera.yaw = soldier->yaw;
        camera.pitch = soldier->pitch;
    } else {
        // The view from behind follows half his pitch and looks 10 degrees further down: a pitch
        // of 40 gives 10, and the result stays within -45 to 25.
        const float p = std::clamp(soldier->pitch * 0.5f, -35.0f, 35.0f) - 10;
        const float y = soldier->yaw;
        camera.yaw = y;
        camera.pitch = p;
        eng::Vec3 point = eye + eng::Vec3{-chase_distance * std::sin(eng::radians(y)) * std::cos(eng::radians(p)),
                                          40 - chase_distance * std::sin(eng::radians(p)),
                                          -chase_distance * std::cos(eng::radians(y)) * std::cos(eng::radians(p))};
        if (collision_) {
            const eng::CollisionHit hit = collision_->raycast(eye, point);
            // A wall halfway, at fraction 0.5, puts the camera at 0.45, a little in front of it;
            // the floor of 0.1 keeps the camera from falling onto the eye itself.
            if (hit.blocked()) point = eye + (point - eye) * std::max(hit.fraction - 0.05f, 0.1f);
        }
        camera.eye = point;
    }
    camera.update(aspect);
    return true;
}

void Observer::update_observer(float dt, const eng::InputState& keys, float sensitivity, float aspect,
                               bool pointer_busy, bool keyboard_busy) {
    ObserverState& watch = world_.watch;
    // An id whose soldier has left the table is dropped first, so that the next line can pick
    // somebody new in the same frame.
    if (watch.observed != 0 && !world_.find(watch.observed)) watch.observed = 0;
    if (watch.observed == 0) cycle_observed(1);
    if (!keyboard_busy) {
        if (pressed(keys, eng::key::right) || (!pointer_busy && pressed(keys, eng::key::mouse_left))) cycle_observed(1);
        if (pressed(keys, eng::key::left)) cycle_observed(-1);
        if (pressed(keys, key_v)) watch.view_mode = (watch.view_mode + 1) % 3;
    }
    watch.scores_held = !keyboard_busy && keys.is_down(eng::key::tab);
    capture_mouse = false;
    // View modes 0 and 1 follow, through the eyes or from behind; mode 2, or nobody to follow,
    // goes on to fly. The followed pose is copied into the free camera's each frame, so that a
    // switch to mode 2 starts from the picture last seen.
    if (watch.view_mode < 2 && watch.observed != 0 && follow_camera(watch.observed, watch.view_mode == 1, aspect)) {
        watch.free_position = world_.camera.eye;
        watch.free_yaw = world_.camera.yaw;
        watch.free_pitch = world_.camera.pitch;
        watch.free_placed = true;
        return;
    }
    fly(dt, keys, sensitivity, aspect, pointer_busy, keyboard_busy);
}

void Observer::fly(float dt, const eng::InputState& keys, float sensitivity, float aspect, bool pointer_busy,
                   bool keyboard_busy) {
    ObserverState& watch = world_.watch;
    if (!watch.free_placed) {
        const WorldSoldier* soldier = world_.find(watch.observed);
        watch.free_position = soldier ? soldier->position + eng::Vec3{0, 260, 0} : eng::Vec3{0, 400, 0};
        watch.free_yaw = soldier ? soldier->yaw : 0;
        watch.free_pitch = -20;
        watch.free_placed = true;
    }
    if (keys.is_down(eng::key::mouse_right) && !pointer_busy) {
        capture_mouse = true;
        const float k = sensitivity * 0.066f;
        watch.free_yaw = wrap(watch.free_yaw + keys.dx * k);
        watch.free_pitch = std::clamp(watch.free_pitch - keys.dy * k, -89.0f, 89.0f);
    }
    if (!keyboard_busy) {
        const eng::Vec3 forward = eng::direction_from_angles(watch.free_yaw, watch.free_pitch);
        const eng::Vec3 right = eng::ground_right(watch.free_yaw);
        eng::Vec3 direction;
        if (keys.is_down('W')) direction = direction + forward;
        if (keys.is_down('S')) direction = direction - forward;
        if (keys.is_down('D')) direction = direction + right;
        if (keys.is_down('A')) direction = direction - right;
        if (keys.is_down('E') || keys.is_down(eng::key::space)) direction = direction + eng::Vec3{0, 1, 0};
        if (keys.is_down('Q') || keys.is_down(eng::key::control)) direction = direction - eng::Vec3{0, 1, 0};
        const float length = eng::length(direction);
        // Opposite keys cancel to a zero vector, which must not be divided by. For the rest,
        // dividing by the length makes diagonal flight as fast as straight flight.
        if (length > 1e-8f) {
            const float speed = keys.is_down(eng::key::shift) ? fast_fly_speed : fly_speed;
            watch.free_position = watch.free_position + direction / length * speed * dt;
        }
    }
    Camera& camera = world_.camera;
    camera.eye = watch.free_position;
    camera.yaw = watch.free_yaw;
    camera.pitch = watch.free_pitch;
    camera.update(aspect);
}

void Observer::cycle_spectated(int step) {
    ObserverState& watch = world_.watch;
    const bool teams = mode_info(world_.room.mode).team;
    std::vector<uint32_t> candidates;
    for (const auto& [id, soldier] : world_.soldiers) {
        if (world_.is_own(id) || !soldier.alive || !soldier.model) continue;
        if (teams && soldier.side != world_.own.side) continue;
        candidates.push_back(id);
    }
    if (candidates.empty()) {
        watch.death_stage = 0;
        return;
    }
    const int n = static_cast<int>(candidates.size());
    const auto found = std::ranges::find(candidates, watch.death_stage);
    // With nobody followed yet, the start index is chosen so that a step of +1 lands on the first
    // candidate, (-1 + n + 1) % n = 0, and a step of -1 on the last, n - 1.
    const int i = found != candidates.end() ? static_cast<int>(found - candidates.begin()) : step > 0 ? -1 : 0;
    watch.death_stage = candidates[static_cast<size_t>(((i + n + step) % n + n) % n)];
}

// The order of the checks matters: a followed soldier who died or left is replaced before the
// player's steps are applied, so those count from the new one. Input that arrives before the delay
// has passed has no effect.
bool Observer::update_down_view(double now, float aspect, const DownViewInput& input) {
    const OwnSoldier& own = world_.own;
    ObserverState& watch = world_.watch;
    if (own.own_alive || mode_info(world_.room.mode).respawn || world_.round.match_over ||
        now - own.death_time <= down_view_after)
        return false;
    const WorldSoldier* followed = world_.find(watch.death_stage);
    if (watch.death_stage != 0 && (!followed || !followed->alive)) watch.death_stage = 0;
    if (watch.death_stage == 0) cycle_spectated(1);
    for (const int step : input.steps)
        cycle_spectated(step);
    // Two switches in one frame cancel out; only an odd count changes the view.
    if (input.toggles % 2 != 0) watch.behind = !watch.behind;
    if (watch.death_stage == 0) return false;
    return follow_camera(watch.death_stage, watch.behind, aspect);
}

uint32_t Observer::observed_soldier() const {
    if (world_.replay) return world_.watch.view_mode == 0 ? world_.watch.observed : 0;
    if (world_.own.own_alive) return 0;
    return world_.watch.behind ? 0 : world_.watch.death_stage;
}

void reset_for_seek(WorldState& world) {
    world.replay_queue.clear();
    EffectState& effects = world.effects;
    effects.tracers.clear();
    effects.grenades.clear();
    effects.smokes.clear();
    effects.cases.clear();
    effects.marks.clear();
    effects.puffs.clear();
    effects.blasts.clear();
    world.round.kill_feed.clear();
    world.round.banner.clear();
    world.round.match_over = false;
    effects.flashed_until = -10;
    world.round.red_score = 0;
    world.round.blue_score = 0;
    // The entries stay, so an id held by the watch state can still be found, but the past samples
    // go: after a jump backwards they belong to a later time than the one now shown.
    for (auto& [id, soldier] : world.soldiers) {
        soldier.alive = false;
        soldier.history.clear();
        soldier.last_sample_time = 0;
        soldier.death_clip_time = 0;
        for (size_t i = 0; i < 4; ++i)
            soldier.scores[i] = 0;
    }
}

bool skipped_while_seeking(uint8_t message_kind) {
    using proto::Msg;
    switch (static_cast<Msg>(message_kind)) {
        case Msg::damage:
        case Msg::shot:
        case Msg::thrown:
        case Msg::radio_line: return true;
        default: return static_cast<Msg>(message_kind) == Msg::chat_line;
    }
}

}  // namespace brn
