/*
 * Moves a soldier's box through the world by sweeping it and bending his velocity at whatever it
 * meets. step_move runs slide_move from the floor and again from a raised start, then compares how
 * far each got. slide_move sweeps through trace_hull a few times, and after each contact
 * velocity_between looks for a velocity that enters none of the planes touched. Position and
 * velocity are changed in place, and nothing is remembered between calls.
 */
#include "Data/Movement/Hull.h"

#include <algorithm>
#include <array>

#include "Data/Movement/Stance.h"

namespace brn {
namespace {

using eng::Vec3;

// Also the size of the plane list in slide_move: a sweep adds at most one plane, so the list
// cannot overflow.
constexpr int max_sweeps = 4;
constexpr float least_speed_squared = 1e-6f;
constexpr float least_level_part_squared = 1e-6f;
constexpr float snap_to_zero_speed = 0.01f;
constexpr float step_down_slack_cm = 2;
constexpr float least_step_gain = 0.01f;  // in squared distance

// What is left of a velocity along a plane.
Vec3 along_plane(const Vec3& velocity, const Vec3& normal) {
    // Takes away the part along the normal, which must have unit length. (300, 0, 400) against a
    // wall with normal (-1, 0, 0) leaves (0, 0, 400).
    Vec3 left = velocity - normal * dot(normal, velocity);
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(left[axis]) < snap_to_zero_speed) left[axis] = 0;
    }
    return left;
}

// A slope too steep to stand on is taken for a wall when it would lift him.
Vec3 clip_velocity(const MoveParams& params, const Vec3& velocity, const Vec3& normal) {
    const Vec3 clipped = along_plane(velocity, normal);
    const bool steep = normal.y > 0 && normal.y < params.min_ground_normal_y;
    // Measured against the rise he already has, so a slope that does not speed up his climb is
    // clipped as usual.
    const bool lifts = clipped.y > std::max(0.0f, velocity.y);
    if (steep && lifts && length_squared(flat(normal)) > least_level_part_squared) {
        // With a normal of (-0.87, 0.5, 0), running at (700, 0, 0) would turn into a climb of
        // about 300. Against the levelled normal (-1, 0, 0) he simply stops.
        return along_plane(velocity, normalize(flat(normal)));
    }
    return clipped;
}

// A velocity that enters none of the planes: along one of them, else along the crease of two, else none.
Vec3 velocity_between(const MoveParams& params, const Vec3& velocity, std::span<const Vec3> planes) {
    Vec3 clipped;
    for (const Vec3& plane : planes) {
        clipped = clip_velocity(params, velocity, plane);
        // The plane just clipped against is left out, by address, because rounding can leave the
        // result very slightly inside it.
        const auto stays_out = [&](const Vec3& other) { return &other == &plane || dot(other, clipped) >= 0; };
        if (std::ranges::all_of(planes, stays_out)) return clipped;
    }
    // Two planes meet in a line he can follow; with three or more he is wedged and stops.
    if (planes.size() != 2) return {};
    const Vec3 crease = normalize(cross(planes[0], planes[1]));
    // `clipped` is left over from the second plane. The sign of the crease does not matter, since
    // it enters twice.
    return crease * dot(crease, clipped);
}

}  // namespace

bool Hull::fits_at(const Vec3& feet) const {
    return !world.box_blocked(hull_centre(params, feet, crouched, tucked), hull_half_extents(params, crouched, tucked));
}

eng::CollisionHit trace_hull(const Hull& hull, const Vec3& from, const Vec3& to) {
    const Vec3 half_extents = hull_half_extents(hull.params, hull.crouched, hull.tucked);
    // From the feet to the middle of the box, where sweep_box wants it; taken off the hit point
    // again below.
    const Vec3 to_centre{0, half_extents.y, 0};
    eng::CollisionHit hit = hull.world.sweep_box(from + to_centre, to + to_centre, half_extents);
    hit.point -= to_centre;
    return hit;
}

void slide_move(const Hull& hull, Vec3& position, Vec3& velocity, float dt) {
    const Vec3 first_velocity = velocity;
    Vec3 unclipped = velocity;            // as it was when the box last moved
    std::array<Vec3, max_sweeps> planes;  // touched since then
    size_t plane_count = 0;
    float time_left = dt;

    for (int sweep = 0; sweep < max_sweeps && length_squared(velocity) >= least_speed_squared; ++sweep) {
        const eng::CollisionHit hit = trace_hull(hull, position, position + velocity * time_left);
        if (hit.start_solid) {
            // Stuck in something: the position is left alone, and sideways and downward speed are
            // dropped while upward speed survives.
            velocity = {0, std::max(0.0f, velocity.y), 0};
            return;
        }
        // Once he has moved, the planes touched earlier no longer bind him. Without movement they
        // pile up, and the velocity from before the first of them is clipped anew against the
        // whole set.
        if (hit.fraction > 0) {
            position = hit.point;
            unclipped = velocity;
            plane_count = 0;
        }
        if (hit.fraction >= 1) return;

        planes[plane_count++] = hit.normal;
        velocity = velocity_between(hull.params, unclipped, std::span(planes).first(plane_count));
        // Turned back on itself, it would shake in a corner.
        if (dot(velocity, first_velocity) <= 0) {
            velocity = {};
            return;
        }
        // The fraction is of the time that was left, not of dt: 0.1 s with a hit at 0.25 leaves
        // 0.075 s.
        time_left -= time_left * hit.fraction;
    }
}

void step_move(const Hull& hull, Vec3& position, Vec3& velocity, float dt) {
    const Vec3 start = position;
    Vec3 raised_velocity = velocity;
    slide_move(hull, position, velocity, dt);

    const eng::CollisionHit up = trace_hull(hull, start, start + Vec3{0, hull.params.step_height, 0});
    // Without room to begin the raised attempt, the slide along the floor stands.
    if (up.start_solid) return;
    Vec3 raised = up.point;
    slide_move(hull, raised, raised_velocity, dt);

    // A low ceiling can stop the lift early, so this may be less than step_height.
    const float rise = up.point.y - start.y;
    // Reaches a little below the starting level, 47 cm after a full lift of 45, so that a floor
    // slightly lower is still found.
    const eng::CollisionHit down = trace_hull(hull, raised, raised - Vec3{0, rise + step_down_slack_cm, 0});
    const Vec3 stepped = down.start_solid ? raised : down.point;
    const bool on_floor = down.fraction < 1 && down.normal.y >= hull.params.min_ground_normal_y;
    const auto progress = [&](const Vec3& end) { return length_squared(flat(end - start)); };
    // Only level distance counts, and the raised path must win by a margin, so on open ground the
    // plain slide is kept. Without a floor to stand on at its end the step is refused, however far
    // it got.
    if (on_floor && progress(stepped) > progress(position) + least_step_gain) {
        position = stepped;
        // The vertical speed is that of the floor slide, so going up a step adds none.
        velocity = {raised_velocity.x, velocity.y, raised_velocity.z};
    }
}

}  // namespace brn
