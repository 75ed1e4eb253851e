/*
 * Advances one soldier by one time step and answers a few related questions about placing, falling
 * and stairs. A MoveStep lives for one call: it frees the box from solid, settles the stance,
 * looks for a ladder, turns input into a wished direction and speed, jumps, moves by ladder,
 * ground or air, and then looks for ground below. The order matters, because later stages read
 * what earlier ones changed, such as on_ladder, on_ground and the stance that sizes the hull. What
 * must last until the next step goes into the caller's MoveState; MoveResult carries the events of
 * this step.
 */
#include "Data/Movement/Movement.h"

#include <algorithm>

#include "Data/Collision/SurfaceKind.h"
#include "Data/Movement/Hull.h"
#include "Engine/Math/Angles.h"

namespace brn {
namespace {

using eng::Vec3;

// Tried in this order, smallest first, so he is raised no further than the first lift that frees
// him.
constexpr float unstick_lifts_cm[] = {1, 2, 4, 8, 16, 24, 32};
constexpr float skin_lift_cm = 1;
constexpr float least_input = 1e-4f;
constexpr float standstill_speed = 0.1f;
constexpr float least_steered_speed = 1;  // slower than this, a flight has no direction to turn
constexpr float ground_probe_cm = 2;
constexpr float take_off_speed = 30;  // away from a surface; faster than this he does not land on it

constexpr float least_ladder_reach_cm = 0.5f;
constexpr float ladder_grip_speed = 20;  // into the ladder, so that he stays within reach of it
constexpr float least_ladder_speed = 1;
constexpr float least_climb_cm = 0.01f;
constexpr float ladder_jump_lift = 0.5f;  // of a jump from the ground
constexpr float least_level_normal_squared = 1e-6f;
constexpr float least_ladder_level_normal = 1e-4f;

constexpr Vec3 up(float height) {
    return {0, height, 0};
}

// Lands exactly on the target once it is within reach: from 0.9 towards 1 with a most of 0.25 the
// result is 1, not 1.15. A negative most would break the clamp.
float approach(float value, float target, float most) {
    return value + std::clamp(target - value, -most, most);
}

// Below stop_speed the loss stays constant, so he comes to rest instead of slowing for ever. With
// stop_speed 100, friction 5 and dt 0.01, a speed of 50 loses 5 and one of 300 loses 15. The
// standstill test also keeps the division away from zero.
void apply_friction(Vec3& velocity, const MoveParams& params, float dt) {
    const float speed = length(flat(velocity));
    const float slowed = std::max(0.0f, speed - std::max(params.stop_speed, speed) * params.friction * dt);
    const float factor = speed < standstill_speed ? 0 : slowed / speed;
    velocity.x *= factor;
    velocity.z *= factor;
}

// The level part of a ladder's normal as a direction; none for a normal that is all but upright.
Vec3 level_direction(const Vec3& normal) {
    const Vec3 level = flat(normal);
    return length_squared(level) > least_level_normal_squared ? normalize(level) : Vec3{};
}

// Pushing towards the ladder climbs it and pushing away descends; only what runs along it stays level.
Vec3 ladder_velocity(const Vec3& climb, const Vec3& normal, const MoveParams& params) {
    // With so little of the normal left level there is no outward direction to normalize, so he
    // gets neither climb nor grip.
    if (length(flat(normal)) < least_ladder_level_normal) return {};
    const Vec3 outwards = normalize(flat(normal));
    const float away = dot(climb, outwards);
    // Takes out the part that runs into or out of the ladder and gives it back as height. With
    // outwards (1, 0, 0), a climb of (-60, 80, 0) has away -60 and becomes (0, 140, 0), which is
    // then cut to ladder_speed.
    Vec3 velocity = climb - outwards * away - up(away);
    const float speed = length(velocity);
    if (speed > params.ladder_speed) velocity *= params.ladder_speed / speed;
    // The grip is added after the speed limit, so it takes nothing from the climb itself.
    return velocity - outwards * ladder_grip_speed;
}

class MoveStep {
public:
    // Both axes are clamped here, so later code can count on -1 to 1. The old on_ladder is copied
    // because look_for_ladder overwrites it.
    MoveStep(MoveState& state, const MoveInput& input, float dt, const MoveParams& params,
             const eng::CollisionWorld& world)
        : state_(state),
          input_(input),
          dt_(dt),
          params_(params),
          world_(world),
          forward_(std::clamp(input.forward, -1.0f, 1.0f)),
          right_(std::clamp(input.right, -1.0f, 1.0f)),
          was_on_ladder_(state.on_ladder) {}

    MoveResult run(float speed_factor) {
        unstick();
        change_stance();
        look_for_ladder();
        choose_wish(speed_factor);
        jump();

        // Taken after the jump and before the move, so that find_ground still knows the fall speed
        // whatever the move does to the velocity.
        const float start_fall_speed = -state_.velocity.y;
        if (state_.on_ladder) {
            move_on_ladder();
        } else if (state_.on_ground) {
            move_on_ground();
        } else {
            move_in_air();
        }
        find_ground(start_fall_speed);
        return result_;
    }

private:
    // Follows the present stance, so it must be asked for again after a change. The three below
    // have a fixed stance, for testing one before it is taken.
    Hull hull() const { return {params_, world_, state_.crouched, state_.tucked}; }
    Hull standing_hull() const { return {params_, world_, false, false}; }
    Hull crouched_hull() const { return {params_, world_, true, false}; }
    Hull tucked_hull() const { return {params_, world_, true, true}; }
    bool held(uint16_t button) const { return (input_.buttons & button) != 0; }
    Vec3 away_from_ladder() const { return level_direction(state_.ladder_normal); }

    // Moves the feet up or down when the box fits there.
    bool shift_feet(const Hull& box, float height) {
        if (!box.fits_at(state_.position + up(height))) return false;
        state_.position.y += height;
        return true;
    }

    void unstick() {
        const auto lift = [&](float height) { return shift_feet(hull(), height); };
        // The lift happens inside the test: any_of stops at the first height that fits, and by
        // then the feet have moved. A box sunk 3 cm into a floor fails at 1 and 2 and ends 4 cm
        // up. If none fits, he stays where he was.
        if (!hull().fits_at(state_.position) && !std::ranges::any_of(unstick_lifts_cm, lift)) return;
        // Free, but within a floor's skin: every sweep down would start solid and he would hang there for good.
        if (trace_hull(hull(), state_.position, state_.position - up(skin_lift_cm)).start_solid) lift(skin_lift_cm);
    }

    void change_stance() {
        if (held(MoveButtons::crouch) && !state_.crouched) crouch();
        // While there is no room he stays crouched, and this is tried again next step.
        if (!held(MoveButtons::crouch) && state_.crouched) stand_up();

        // Still last step's ladder and ground, since both are looked for later. A crouched jump is
        // therefore tucked in the step after it.
        const bool airborne = !state_.on_ground && !state_.on_ladder;
        if (state_.crouched && !state_.tucked && airborne &&
            shift_feet(tucked_hull(), params_.crouch_height - params_.tuck_height)) {
            state_.tucked = true;
            // Set at once, not eased: the feet have just gone up by the amount the eye offset
            // loses, so the view does not jump.
            state_.tuck_amount = 1;
        }
        // On the ground the feet stay and the box grows upwards, so under a low ceiling he remains
        // tucked.
        if (state_.tucked && state_.on_ground && crouched_hull().fits_at(state_.position)) state_.tucked = false;

        // The share of a full change made in this step: 0.01 s of a crouch_time of 0.2 s is 0.05.
        // A time of zero finishes it in one step.
        const float rate = params_.crouch_time > 0 ? dt_ / params_.crouch_time : 1;
        state_.crouch_amount = approach(state_.crouch_amount, state_.crouched, rate);
        state_.tuck_amount = approach(state_.tuck_amount, state_.tucked, rate);
    }

    // In the air the head stays where it is and the feet come up.
    void crouch() {
        state_.crouched = true;
        // On the ground the box shrinks from the top and the view eases down in change_stance. A
        // ladder counts as off the ground here.
        if (state_.on_ground) return;
        // If the tucked box does not fit higher up, the feet stay and the box shrinks from the top
        // instead.
        shift_feet(tucked_hull(), params_.stand_height - params_.tuck_height);
        state_.tucked = true;
        state_.crouch_amount = state_.tuck_amount = 1;
    }

    void stand_up() {
        const float legs = params_.stand_height - (state_.tucked ? params_.tuck_height : params_.crouch_height);
        // In the air the legs go down first: with a stand_height of 180 and a tuck_height of 100
        // the feet drop 80. If something is in the way, he may still rise from where his feet are,
        // and then the view eases up.
        if (!state_.on_ground && shift_feet(standing_hull(), -legs)) {
            state_.crouch_amount = state_.tuck_amount = 0;
        } else if (!standing_hull().fits_at(state_.position)) {
            return;
        }
        state_.crouched = state_.tucked = false;
    }

    bool ladder_in_reach() {
        float reach = std::max(least_ladder_reach_cm, params_.ladder_reach_ground);
        if (!state_.on_ground) reach = std::max(reach, params_.ladder_reach_air);
        // Lowering the centre by half and growing the half extent by the same half keeps the top
        // and moves only the bottom. With body.y 90 and 20 below, the centre is at 80 and the box
        // spans -20 to 180.
        const float half_below = std::max(0.0f, params_.ladder_reach_below) / 2;
        const Vec3 body = hull_half_extents(params_, state_.crouched, state_.tucked);
        return world_.surface_normal(state_.position + up(body.y - half_below), body + Vec3{reach, half_below, reach},
                                     static_cast<uint8_t>(qv::SurfaceKind::ladder), state_.ladder_normal);
    }

    void look_for_ladder() {
        // A jump off a ladder starts this timer; until it runs out no ladder is looked for, or he
        // would grab the same one again.
        state_.ladder_timer = std::max(0.0f, state_.ladder_timer - dt_);
        state_.on_ladder = state_.ladder_timer <= 0 && ladder_in_reach();
        result_.grabbed_ladder = state_.on_ladder && !was_on_ladder_;
        // Climbing off the top: this push carries him onto the ledge.
        if (was_on_ladder_ && !state_.on_ladder && state_.velocity.y > 0) {
            // Needs last step's upward speed, so climbing down off a ladder gives no push. Nor
            // does jumping off, which clears on_ladder within its own step.
            state_.velocity -= away_from_ladder() * params_.ladder_speed;
        }
    }

    void choose_wish(float speed_factor) {
        const Vec3 wish = eng::ground_right(input_.yaw) * right_ + eng::ground_forward(input_.yaw) * forward_;
        const float strength = length(wish);
        top_speed_ = speed_factor * params_.run_speed;
        // For smaller input wish_ stays zero, and whatever is multiplied by it later adds nothing.
        if (strength > least_input) {
            wish_ = wish / strength;
            // Slows by the share of the wish that points backwards. With a back_factor of 0.6,
            // straight back gives 0.6, and back and sideways together give 1 - 0.71 * 0.4, about
            // 0.72.
            if (forward_ < 0) top_speed_ *= 1 + std::min(-forward_ / strength, 1.0f) * (params_.back_factor - 1);
        }
        if (held(MoveButtons::walk)) top_speed_ *= params_.walk_factor;
        if (state_.crouched && state_.on_ground) top_speed_ *= params_.crouch_factor;
        // Two full axes have a strength of 1.41 but run no faster than one; a half-pushed stick
        // gives half the speed.
        wish_speed_ = std::min(1.0f, strength) * top_speed_;
    }

    void jump() {
        const bool pressed = held(MoveButtons::jump) && !state_.jump_held;
        // Noted in the air too, so a button held through a landing does not jump again until it is
        // released.
        state_.jump_held = held(MoveButtons::jump);
        if (!pressed || (!state_.on_ladder && !state_.on_ground)) return;

        if (state_.on_ladder) {
            state_.velocity =
                away_from_ladder() * params_.ladder_jump_speed + up(params_.jump_speed * ladder_jump_lift);
            state_.on_ladder = false;
            state_.ladder_timer = params_.ladder_delay;
        } else {
            // From a crouch his head peaks as high as it would from standing.
            const float extra_height = state_.crouched ? params_.stand_height - params_.crouch_height : 0;
            // From v² = u² + 2gh. With jump_speed 300, gravity 800 and 50 cm extra, √(90000 +
            // 80000) is about 412, which peaks at 106 cm instead of 56.
            state_.velocity.y = std::sqrt(params_.jump_speed * params_.jump_speed + 2 * params_.gravity * extra_height);
        }
        // Sends this same step through move_in_air, while the jumped flag keeps find_ground from
        // pulling him back down.
        state_.on_ground = false;
        result_.jumped = true;
    }

    // Unlike wish_, forward follows the pitch here, so the view direction adds height of its own,
    // which ladder_velocity keeps.
    Vec3 climb_wish() const {
        const Vec3 wish =
            eng::direction_from_angles(input_.yaw, input_.pitch) * forward_ + eng::ground_right(input_.yaw) * right_;
        const float strength = length(wish);
        if (strength <= least_input) return {};
        const float speed = params_.ladder_speed * (held(MoveButtons::walk) ? params_.walk_factor : 1);
        return wish / strength * std::min(1.0f, strength) * speed;
    }

    void move_on_ladder() {
        const Vec3 climb = climb_wish();
        // At the foot of a ladder, pushing away would mean descending into the floor, so he walks
        // off it instead.
        if (state_.on_ground && dot(away_from_ladder(), climb) > least_ladder_speed) {
            state_.on_ladder = false;
            accelerate_on_ground();
            step_move(hull(), state_.position, state_.velocity, dt_);
            return;
        }
        const float start_height = state_.position.y;
        // Replaces the velocity outright: neither momentum nor gravity acts on a ladder.
        state_.velocity = ladder_velocity(climb, state_.ladder_normal, params_);
        slide_move(hull(), state_.position, state_.velocity, dt_);
        // Judged by the height really gained or lost, so pushing against a ceiling does not count
        // as climbing.
        result_.climbed = std::abs(state_.position.y - start_height) > least_climb_cm;
    }

    void accelerate_on_ground() {
        state_.velocity.y = 0;
        apply_friction(state_.velocity, params_, dt_);
        // Only the speed missing along the wish is added, after friction. With wish_speed_ 300,
        // 290 already along it and a possible gain of 30, he gains 10. A zero wish leaves friction
        // alone at work.
        const float missing = wish_speed_ - dot(state_.velocity, wish_);
        if (missing > 0) state_.velocity += wish_ * std::min(missing, dt_ * params_.ground_accel * wish_speed_);
    }

    void move_on_ground() {
        accelerate_on_ground();
        const float speed = length(state_.velocity);
        // Speed across the wish can push the total over the limit, and so can a fast landing; both
        // are cut here at once.
        const float most = std::max(1.0f, top_speed_);
        if (speed > most) state_.velocity *= most / speed;
        step_move(hull(), state_.position, state_.velocity, dt_);
    }

    // The level velocity, turned towards the wish. Pulling against the flight slows it.
    Vec3 steered_flight() const {
        const float change = dt_ * params_.air_control;
        const float speed = length(flat(state_.velocity));
        // Too slow to have a heading, so the level velocity is replaced by a small one along the
        // wish.
        if (speed <= least_steered_speed) return wish_ * std::min(wish_speed_, change);

        const Vec3 heading = flat(state_.velocity) / speed;
        const Vec3 to_right{heading.z, 0, -heading.x};
        const float agreement = std::clamp(dot(heading, wish_), -1.0f, 1.0f);
        // The change is an arc at the present speed, so fast flights turn less: 10 at a speed of
        // 200 is 0.05 radians. The angle to the wish is the limit, so he does not turn past it.
        const float angle = std::min(change / speed, std::acos(agreement));
        // For a wish straight behind him the dot product is zero in principle, and he turns to the
        // right.
        const float turn = dot(to_right, wish_) >= 0 ? angle : -angle;

        float new_speed = speed;
        if (agreement < 0) {
            // The loss grows with how far the wish points back: from 200 with a change of 10, an
            // agreement of -0.5 leaves 195. A flight already faster than wish_speed_ keeps its
            // speed unless he pulls against it.
            new_speed = std::max(0.0f, speed + change * agreement);
        } else if (speed < wish_speed_) {
            new_speed = std::min(speed + change, wish_speed_);
        }
        return (heading * std::cos(turn) + to_right * std::sin(turn)) * new_speed;
    }

    // Half the gravity before the move and half after gives the same arc at any step length.
    void move_in_air() {
        // Without a wish the level velocity is left as it is; there is no friction in the air.
        if (wish_ != Vec3{}) state_.velocity = steered_flight() + up(state_.velocity.y);
        const float half_pull = params_.gravity * dt_ / 2;
        state_.velocity.y -= half_pull;
        slide_move(hull(), state_.position, state_.velocity, dt_);
        state_.velocity.y = std::max(state_.velocity.y - half_pull, -params_.max_fall_speed);
    }

    void find_ground(float start_fall_speed) {
        const bool grounded = state_.on_ground;
        state_.on_ground = false;
        // Otherwise the probe would catch the floor he is just leaving and undo the jump or the
        // climb.
        if (result_.jumped || (state_.on_ladder && state_.velocity.y > least_ladder_speed)) return;

        // A walking soldier reaches a whole step down, which keeps him on stairs and slopes.
        const float reach = ground_probe_cm + (grounded && !state_.on_ladder ? params_.step_height : 0);
        const eng::CollisionHit floor = trace_hull(hull(), state_.position, state_.position - up(reach));
        if (floor.start_solid || floor.fraction >= 1 || floor.normal.y < params_.min_ground_normal_y) return;
        // Keeps the steps after a jump in the air: still near the floor but rising at 290, he is
        // over the limit. Somebody already on the ground is not asked, so that walking over uneven
        // ground does not throw him off.
        if (!grounded && dot(state_.velocity, floor.normal) > take_off_speed) return;

        state_.position = floor.point;
        state_.on_ground = true;
        if (!grounded && !was_on_ladder_ && !state_.on_ladder) {
            result_.landed = true;
            // The move may already have taken the fall out of the velocity, so the greater of the
            // speeds before and after it counts.
            result_.landing_speed = std::max(-state_.velocity.y, start_fall_speed);
        }
        state_.velocity.y = std::max(0.0f, state_.velocity.y);
    }

    MoveState& state_;
    const MoveInput& input_;
    const float dt_;
    const MoveParams& params_;
    const eng::CollisionWorld& world_;
    const float forward_;
    const float right_;
    const bool was_on_ladder_;

    Vec3 wish_;  // where he wants to go: level, and of unit length or zero
    float wish_speed_ = 0;
    float top_speed_ = 0;
    MoveResult result_;
};

}  // namespace

MoveResult move_soldier(MoveState& state, const MoveInput& input, float dt, const MoveParams& params,
                        const eng::CollisionWorld& world, float speed_factor) {
    return MoveStep(state, input, dt, params, world).run(speed_factor);
}

// The stance comes from the arguments, not from the state, so a stance can be tested before it is
// taken.
bool hull_is_free(const MoveParams& params, const eng::CollisionWorld& world, const MoveState& state, bool crouched,
                  bool tucked) {
    return Hull{params, world, crouched, tucked}.fits_at(state.position);
}

Vec3 drop_to_ground(const MoveParams& params, const eng::CollisionWorld& world, const Vec3& point) {
    constexpr float first_lift_cm = 40;
    constexpr float further_lift_cm = 20;
    constexpr int max_lifts = 8;
    constexpr float drop_cm = 600;

    const Hull hull{params, world};
    Vec3 start = point + up(first_lift_cm);
    // Lifts start at 40 cm and end at 200. That last height is not tested here; the sweep reports
    // it through start_solid, and then the point itself is returned.
    for (int lift = 0; lift < max_lifts && !hull.fits_at(start); ++lift) {
        start.y += further_lift_cm;
    }
    const eng::CollisionHit floor = trace_hull(hull, start, start - up(drop_cm));
    return floor.start_solid ? point : floor.point;
}

int32_t fall_damage(float height, int32_t adjust_percent) {
    constexpr float harmless_cm = 420;
    constexpr float highest_cm = 10000;
    constexpr float damage_per_cm = 0.22f;

    if (std::isnan(height) || height <= harmless_cm) return 0;
    // 0 at -100 percent or below, and 1 for anything positive. A fall of 1420 cm gives (1420 -
    // 420) * 0.22 = 220, and 110 with an adjustment of -50.
    const float share = std::clamp(1 + static_cast<float>(adjust_percent) / 100, 0.0f, 1.0f);
    return static_cast<int32_t>(std::lround((std::min(height, highest_cm) - harmless_cm) * damage_per_cm * share));
}

float stair_offset(const MoveParams& params, const Vec3& before, const Vec3& after) {
    constexpr float slope_slack_cm = 2;
    constexpr float stair_slack_cm = 4;

    const float cosine = std::clamp(params.min_ground_normal_y, 0.1f, 1.0f);
    // The most a walkable slope could rise over this distance. At a cosine of 0.7 the tangent is
    // about 1.02, so 10 cm allow 12.2 cm: a rise of 18 is a stair, one of 10 is not. The clamp
    // keeps the division away from zero.
    const float slope_rise = flat_distance(before, after) * std::sqrt(1 - cosine * cosine) / cosine + slope_slack_cm;
    const float rise = after.y - before.y;
    const bool is_stair =
        std::abs(rise) > std::max(slope_rise, stair_slack_cm) && std::abs(rise) <= params.step_height + stair_slack_cm;
    return is_stair ? rise : 0;
}

}  // namespace brn
