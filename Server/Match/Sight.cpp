/*
 * Once per update every living soldier's `seen` list is refreshed, and all later questions about
 * who may be shown whom are answered from those lists without casting a ray. `update_sight` must
 * therefore run before `is_visible_to` is asked for the current tick. An enemy is noticed by
 * nearness, by recent gunfire or by a clear line to some part of his body.
 */
#include "Server/Match/Sight.h"

#include <algorithm>

#include "Data/Movement/Stance.h"
#include "Server/Maps/ServerMap.h"
#include "Server/Match/Modes/ModeRules.h"

namespace brns {
namespace {

using eng::Vec3;

constexpr double memory_seconds = 1;
constexpr float always_seen_cm = 600;
constexpr double gunfire_seconds = 1.5;

// A viewer is given a look from either side, so that an enemy is known just before he comes round a corner.
constexpr float lean_cm = 30;
constexpr float shoulder_cm = 24;
// A wall this near the point aimed at is one that the target is leaning on.
constexpr float graze_cm = 15;

bool in_line_of_sight(const eng::CollisionWorld& world, const Vec3& eye, const Vec3& point) {
    const eng::CollisionHit hit = world.raycast(eye, point);
    return !hit.blocked() || distance(hit.point, point) <= graze_cm;
}

}  // namespace

void Sight::update_sight() {
    if (!match_.server_map) return;
    // The living are gathered once, in the map's order, rather than filtered out of it again for every viewer.
    living_.clear();
    for (Soldier& soldier : match_.living())
        living_.push_back(&soldier);
    // Each notice moves the end forward, so an enemy lost from view at 10.0 stays known until just
    // before 11.0. Without this he would flicker whenever a post passes between them.
    const double until = match_.now + memory_seconds;
    for (Soldier* viewer : living_) {
        for (const Soldier* target : living_) {
            if (match_.are_enemies(*viewer, *target) && notices(*viewer, *target)) viewer->seen.note(target->id, until);
        }
    }
}

bool Sight::notices(const Soldier& viewer, const Soldier& target) const {
    const float away = distance(viewer.position, target.position);
    const bool heard = match_.now - target.last_shot_at < gunfire_seconds && away < hearing_range_cm;
    // The cheap tests stand first, so rays are cast only where neither nearness nor gunfire
    // settles it.
    return away < always_seen_cm || heard || can_see(viewer, target);
}

bool Sight::can_see(const Soldier& viewer, const Soldier& target) const {
    const eng::CollisionWorld& world = match_.server_map->opaque;
    const Vec3 towards = normalize(flat(target.position - viewer.position));
    // Level and at right angles to the line between the two. If one stands straight above the
    // other there is no such line, and the x axis serves instead.
    const Vec3 side = towards == Vec3{} ? Vec3{1, 0, 0} : Vec3{-towards.z, 0, towards.x};

    const float height = brn::stance_height(match_.move, target.move_flags);
    const auto at = [&](float above_feet) { return target.position + Vec3{0, above_feet, 0}; };
    const Vec3 shoulders = at(0.7f * height);
    // For a height of 180 these lie 168, 117 and 20 above the feet, and the shoulders at 126.
    const Vec3 body[] = {at(height - 12), at(0.65f * height), at(20), shoulders + side * shoulder_cm,
                         shoulders - side * shoulder_cm};

    const Vec3 eye = match_.eye_of(viewer);
    const auto sees_from = [&](const Vec3& from) {
        return std::ranges::any_of(body, [&](const Vec3& point) { return in_line_of_sight(world, from, point); });
    };
    // The leaning eye must itself be reachable from the real one, or a viewer pressed against a
    // wall would look out from its far side. At worst a pair costs 17 rays: 5 from the eye, and 1
    // + 5 for each lean.
    const auto sees_leaning = [&](const Vec3& from) { return !world.raycast(eye, from).blocked() && sees_from(from); };
    return sees_from(eye) || sees_leaning(eye + side * lean_cm) || sees_leaning(eye - side * lean_cm);
}

bool Sight::is_visible_to(const Soldier& viewer, const Soldier& target) const {
    if (!match_.server_map || viewer.is_spectator() || !target.alive || !match_.are_enemies(viewer, target))
        return true;
    if (rules_.is_revealed(viewer, target)) return true;
    if (viewer.alive) return viewer.sees(target.id, match_.now);
    // Without teams a dead viewer has no mates to see through, so he is shown everyone.
    if (!match_.mode_info.team) return true;
    return std::ranges::any_of(match_.living(), [&](const Soldier& mate) {
        return mate.side == viewer.side && mate.sees(target.id, match_.now);
    });
}

}  // namespace brns
