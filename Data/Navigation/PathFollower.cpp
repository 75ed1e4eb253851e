/*
 * Steers a bot along a path of grid nodes, with one call of follow for each step. The cursor first
 * moves past the nodes already reached; then, at intervals, the farthest node that can be walked
 * to in a straight line becomes the one to steer at. The direction to it is turned into forward
 * and right relative to the view, and the link at the cursor adds jump or crouch. A backoff bends
 * that direction for a while and holds back the link's buttons, but the cursor keeps moving. A
 * path has to be set before there is anything to follow.
 */
#include "Data/Navigation/PathFollower.h"

#include <algorithm>

#include "Engine/Math/Angles.h"

namespace brns {
namespace {

using brn::MoveButtons;
using eng::Vec3;

constexpr size_t passed_window = 12;  // nodes ahead that may turn out to be reached already
constexpr float reached_radius_cm = 50;
constexpr float reached_height_cm = 70;

constexpr size_t lookahead_nodes = 8;
constexpr int32_t refresh_interval_steps = 8;
constexpr float lookahead_height_cm = 200;
constexpr float ground_probe_spacing_cm = 40;
constexpr float ground_probe_slack_cm = 10;
constexpr float least_steering_cm = 1;
constexpr float climb_jump_cm = 90;

constexpr int32_t backoff_length_steps = 32;
// The count is compared before it goes down, so the hop falls on the 12th of the 32 steps.
constexpr int32_t backoff_hop_step = 21;  // counting down
constexpr float backoff_side_degrees = 60;

// Feels for ground along the line, so that a straight short cut does not lead over a gap or a
// steep slope.
bool ground_all_the_way(const eng::CollisionWorld& world, const brn::MoveParams& params, const Vec3& from,
                        const Vec3& to) {
    // A line of 100 cm gets 3 probes, at a third, two thirds and the end. The start is not probed,
    // and a line of no length still gets one.
    const int probes = std::max(1, static_cast<int>(std::ceil(flat_distance(from, to) / ground_probe_spacing_cm)));
    const Vec3 above{0, params.step_height, 0};
    const Vec3 below{0, -params.step_height - ground_probe_slack_cm, 0};
    for (int probe = 1; probe <= probes; ++probe) {
        // The height is interpolated too, so the probes follow a ramp, and each one may be off by
        // about a step up or down.
        const Vec3 point = lerp(from, to, static_cast<float>(probe) / static_cast<float>(probes));
        const eng::CollisionHit hit = world.raycast(point + above, point + below);
        if (!hit.blocked() || hit.normal.y < params.min_ground_normal_y) return false;
    }
    return true;
}

}  // namespace

void PathFollower::set_path(std::vector<int32_t> path) {
    path_ = std::move(path);
    // Place 0 is where he stands, so the goal is place 1. A path of one node or none is done at
    // once. A backoff under way goes on with the new path.
    cursor_ = lookahead = std::min<size_t>(1, path_.size());
    steps_to_refresh_ = 0;
}

void PathFollower::start_backoff(bool left) {
    backoff_steps = backoff_length_steps;
    backoff_dir = left ? -1.0f : 1.0f;
}

bool PathFollower::follow(const NavGrid& grid, const eng::CollisionWorld& world, const brn::MoveParams& params,
                          const brn::MoveState& state, brn::MoveInput& input, bool set_yaw) {
    // Cleared before the early return, so that a finished path leaves no movement behind. Other
    // buttons in the input stay as they are.
    input.forward = input.right = 0;
    input.buttons &= static_cast<uint16_t>(~(MoveButtons::jump | MoveButtons::crouch));

    pass_reached_nodes(grid, state.position);
    if (done()) return false;
    // A target that has just been passed is replaced at once, without waiting for the interval.
    if (lookahead < cursor_ || --steps_to_refresh_ <= 0) look_ahead(grid, world, params, state.position);

    const Vec3 to_target = flat(grid.node(path_[lookahead]).position - state.position);
    // This close, the direction is mostly noise, so he keeps to the yaw he has.
    heading_ = length(to_target) > least_steering_cm ? eng::yaw_of(to_target) : input.yaw;
    if (set_yaw) input.yaw = heading_;

    // Zero if the yaw was just set, which gives plain forward. Otherwise he may look elsewhere
    // while walking: a target 90 degrees off gives forward 0 and right 1.
    float bearing = eng::wrap_degrees(heading_ - input.yaw);
    if (backoff_steps > 0) bearing += back_off(state, input);
    input.forward = std::cos(eng::radians(bearing));
    input.right = std::sin(eng::radians(bearing));

    if (backoff_steps == 0) input.buttons |= buttons_for_link(grid, state);
    return true;
}

// Does not stop at the first node out of reach: if the cursor is at 3 and node 5 is close, it goes
// to 6 and node 4 counts as passed. The height test keeps a node on another floor from counting.
void PathFollower::pass_reached_nodes(const NavGrid& grid, const Vec3& feet) {
    const size_t end = std::min(cursor_ + passed_window, path_.size());
    for (size_t place = cursor_; place < end; ++place) {
        const Vec3 offset = grid.node(path_[place]).position - feet;
        if (length_squared(flat(offset)) <= reached_radius_cm * reached_radius_cm &&
            std::abs(offset.y) <= reached_height_cm) {
            cursor_ = place + 1;
        }
    }
}

// Picks the farthest of the next few nodes that he can walk straight to.
void PathFollower::look_ahead(const NavGrid& grid, const eng::CollisionWorld& world, const brn::MoveParams& params,
                              const Vec3& feet) {
    steps_to_refresh_ = refresh_interval_steps;
    const size_t last = std::min(cursor_ + lookahead_nodes, path_.size() - 1);
    // The node at the cursor is taken untested; each later one must pass the tests below.
    for (lookahead = cursor_; lookahead < last; ++lookahead) {
        const NavLink* link = grid.link_between(path_[lookahead], path_[lookahead + 1]);
        const Vec3& next = grid.node(path_[lookahead + 1]).position;
        // He has to get to the node where a drop or climb begins before he heads for its far end.
        if (link && link->kind != NavLinkKind::walk) return;
        if (std::abs(next.y - feet.y) > lookahead_height_cm) return;
        if (!passage_clear(world, params, feet, next) || !ground_all_the_way(world, params, feet, next)) return;
    }
}

// One step of backing off; answers how far from the target's bearing it leads.
float PathFollower::back_off(const brn::MoveState& state, brn::MoveInput& input) {
    if (backoff_steps == backoff_hop_step && state.on_ground) input.buttons |= MoveButtons::jump;
    // Backing off has moved him, so the next step must choose its target afresh.
    if (--backoff_steps == 0) steps_to_refresh_ = 0;
    // To the right this is 120 degrees, so forward is -0.5 and right 0.87; to the left it is 240,
    // with right at -0.87.
    return 180 - backoff_dir * backoff_side_degrees;
}

uint16_t PathFollower::buttons_for_link(const NavGrid& grid, const brn::MoveState& state) const {
    // The cursor is at least 1 for a path with nodes, and follow has already returned if the path
    // is done, so both places exist.
    const int32_t from = path_[cursor_ - 1];
    const int32_t to = path_[cursor_];
    const NavLink* link = grid.link_between(from, to);
    const bool climbs = link && link->kind == NavLinkKind::climb;

    uint16_t buttons = 0;
    if (climbs && state.on_ground && flat_distance(state.position, grid.node(to).position) < climb_jump_cm) {
        buttons |= MoveButtons::jump;
    }
    // Either end is enough: he ducks before he enters a low node and stays down until he has
    // reached the one after it.
    if (grid.node(from).crouch_only || grid.node(to).crouch_only) buttons |= MoveButtons::crouch;
    return buttons;
}

}  // namespace brns
