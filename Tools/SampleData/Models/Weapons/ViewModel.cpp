// How each kind of weapon is held before the eye, and what the hands do with it.
#include "Tools/SampleData/Models/Weapons/ViewModel.h"

#include <algorithm>
#include <cmath>

#include "Tools/SampleData/Models/Solids.h"
#include "Tools/SampleData/Models/Weapons/Hands.h"

namespace sample::models {
namespace {

// The weapon comes first, since the game takes the first root for the grip.
enum ViewBone : int {
    // These values index a Pose and name parents in rig_of, so the first seven entries there must
    // stand in the same order.
    weapon_bone,
    magazine_bone,
    action_bone,
    right_hand_bone,
    right_arm_bone,
    left_hand_bone,
    left_arm_bone,
    // Must stay last, so that it equals the number of bones before it. The flame, cartridge and
    // camera bones of the rig come after these and have no place in a Pose.
    moving_bone_count
};

// Forearms point away from these, which lie outside the picture.
constexpr Vec3 right_elbow{30, -36, 2};
constexpr Vec3 left_elbow{-22, -42, 24};
constexpr Vec3 out_of_view{-12, -52, 28};

// The game lets a grenade fly at this share of the throw.
constexpr float release_phase = 0.35f;

// Both hands are given relative to the weapon here, whereas Moment holds its left hand in the
// space of the eye. A product with the weapon's matrix on the right leads from one to the other.
struct Carry {
    Mat4 weapon;      // at rest, before the eye
    Mat4 right_hand;  // on the weapon
    Mat4 left_hand;   // likewise
    Grasp right_grasp;
    Grasp left_grasp;
};

// One moment of a clip.
struct Moment {
    Mat4 weapon;
    Mat4 left_hand;
    // Both shifts are measured along the weapon's own axes, so they need no correction when the
    // weapon tilts.
    Vec3 magazine_shift{};
    Vec3 action_shift{};
    // Sends the weapon, with its magazine and action, far out of the picture, while the right hand
    // goes on following `weapon`.
    bool let_go = false;
};

// A left hand that lies under a barrel: its thumb ahead and its fingers round the far side.
Mat4 cradling(Vec3 support) {
    // The rows are the three axes in cyclic order, which makes this a pure turn. Two exchanged
    // rows would turn the hand inside out.
    return Mat4::from_rows(upward, forward, rightward, {}) * place(support, {.roll = -14});
}

// Blade and grenade leave the left hand's place empty because holding() keeps that hand out of
// view. Its grasp is still needed, since the hand's mesh and wrist are made from it.
Carry carry_of(const WeaponShape& shape) {
    constexpr Grasp on_grip{.thumb = Thumb::beside, .on_trigger = true};
    constexpr Grasp fist{1.3f, 1.6f};
    switch (shape.handling) {
        case Handling::pistol:
            return {place({12, -13.5f, 36}, {-7, 2, -3}),
                    turned(grip_rake),
                    place(shape.support, {14, -22, 0}),
                    on_grip,
                    {2.6f, 3.2f, Thumb::beside}};
        case Handling::blade: return {place({17, -15, 37}, {-32, -22, -12}), {}, {}, fist, fist};
        case Handling::grenade:
            return {place({15, -11.5f, 34}, {-4, -6, -8}), Mat4::translation({0, -1.9f, 0}), {}, {2.3f, 2.4f}, fist};
        default:
            return {place({17, -21, 35}, {-7, 2, -2}),
                    turned(grip_rake),
                    cradling(shape.support),
                    on_grip,
                    {2.4f, 2.6f, Thumb::ahead, false, 0.35f}};
    }
}

// Makes the moments of all clips of one weapon.
class Animator {
public:
    // Copies what the clips need instead of keeping a reference, because the clips outlive the
    // call that was given the shape.
    explicit Animator(const WeaponShape& shape)
        : carry_(carry_of(shape)),
          handling_(shape.handling),
          support_(shape.support),
          magazine_hold_(shape.magazine_hold),
          magazine_exit_(shape.magazine_exit) {}

    // The order matters: magazine and action build on the weapon's entry, and the arms on those of
    // the hands. The entries are complete placements before the eye, even for bones that have a
    // parent in the rig. In a product the left matrix applies first, so a shift happens in the
    // weapon's space and is then carried along.
    Pose pose_of(const Moment& moment) const {
        Pose pose(moving_bone_count);
        pose[weapon_bone] = moment.let_go ? Mat4::translation(out_of_view * 3) : moment.weapon;
        pose[magazine_bone] = Mat4::translation(moment.magazine_shift) * pose[weapon_bone];
        pose[action_bone] = Mat4::translation(moment.action_shift) * pose[weapon_bone];
        pose[right_hand_bone] = carry_.right_hand * moment.weapon;
        pose[left_hand_bone] = moment.left_hand;
        pose[right_arm_bone] =
            arm_from(right_elbow, pose[right_hand_bone].transform_point(right_wrist(carry_.right_grasp)));
        // The left hand is a mirrored right hand, so its wrist is the right one with x negated.
        pose[left_arm_bone] = arm_from(
            left_elbow, pose[left_hand_bone].transform_point(eng::scaled(right_wrist(carry_.left_grasp), {-1, 1, 1})));
        return pose;
    }

    Moment idle(float phase) const {
        return held({0.12f * wave(phase), 0.16f * wave(2 * phase), 0}, {.pitch = 0.25f * wave(phase)});
    }

    // A figure of eight through the resting place, so that starting and stopping need no clips of their own.
    Moment run(float phase) const {
        const float swing = wave(phase);
        return held({1.1f * swing, -0.9f * swing * swing, 0.4f * wave(2 * phase)}, {1.2f * swing, 0, -1.4f * swing});
    }

    Moment draw(float phase) const {
        // Falls fast and then gently: the weapon starts 24 below its place, is 6 below at half
        // time and arrives without a jerk at 1.
        const float away = (1 - phase) * (1 - phase);
        const float settle = wave(smoothstep(0.55f, 1, phase) / 2);
        return held({5 * away, -24 * away + 0.5f * settle, -6 * away}, {-14 * away, -38 * away + settle, 22 * away});
    }

    Moment shoot(float phase) const {
        const bool is_pistol = handling_ == Handling::pistol;
        const float kick = jolt(phase, 0.125f);
        Moment moment = is_pistol ? held({0, 0.8f * kick, -3 * kick}, {.pitch = 9 * kick})
                                  : held({0.15f * kick, 0.1f * kick, -2.4f * kick}, {0, 1.1f * kick, 0.8f * kick});
        // The action has its whole travel in the first half of the clip and rests afterwards. With
        // a pistol's 0.2 seconds it is done after 0.1. The clamp holds the phase at 1 from there
        // on.
        moment.action_shift.z = (is_pistol ? -3.6f : -7) * jolt(std::min(phase * 2, 1.0f), 0.25f);
        return moment;
    }

    // A heavy kick, after which the pump or the bolt is worked.
    Moment shoot_and_cycle(float phase) const {
        // The kick is over at 0.4, just before the action begins to open at 0.42. It is closed
        // again at 0.8, while the weapon is still turning back to rest.
        const float kick = jolt(std::min(phase / 0.4f, 1.0f), 0.14f);
        const float tilt = keyed<float>(phase, {{0.3f, 0}, {0.5f, 1}, {0.75f, 1}, {1, 0}});
        const float open = keyed<float>(phase, {{0.42f, 0}, {0.6f, 1}, {0.8f, 0}});
        Moment moment = held({0, 0.6f * kick - tilt, -6 * kick - open}, {-2 * tilt, 6 * kick + 3 * tilt, -9 * tilt});
        moment.action_shift.z = (handling_ == Handling::pump_gun ? -4.5f : -6) * open;
        // The hand takes the same shift as the pump and so stays on it. On a bolt gun the left
        // hand keeps its hold and only the bolt moves.
        if (handling_ == Handling::pump_gun)
            moment.left_hand = carry_.left_hand * Mat4::translation(moment.action_shift) * moment.weapon;
        return moment;
    }

    // The tracks are timed against one another. The hand is fully on the magazine from 0.17 to
    // 0.76, which covers its whole journey from 0.19 to 0.69. The gun dips as the magazine comes
    // out and jerks up at 0.7, right after the new one is seated. Whoever moves one key must check
    // the others.
    Moment reload(float phase) const {
        const float raised = keyed<float>(phase, {{0, 0}, {0.14f, 1}, {0.8f, 1}, {1, 0}});
        const float tug =
            keyed<float>(phase, {{0.18f, 0}, {0.23f, -0.8f}, {0.34f, 0}, {0.66f, 0}, {0.7f, 1.4f}, {0.78f, 0}});
        Moment moment = presented(raised, tug);

        const Vec3 clear_of_well = magazine_exit_ * 11;
        // Taking off the hold brings the gripped point, not the magazine's origin, to the place
        // out of view. The gun may still move, so this is worked out afresh for each phase. The
        // magazine waits there from 0.4 to 0.46, and the same mesh returns as the fresh one.
        const Vec3 at_belt = moment.weapon.inverse().transform_point(out_of_view) - magazine_hold_;
        moment.magazine_shift = keyed<Vec3>(phase, {{0.19f, {}},
                                                    {0.27f, clear_of_well},
                                                    {0.4f, at_belt},
                                                    {0.46f, at_belt},
                                                    {0.6f, clear_of_well},
                                                    {0.69f, {}}});
        const Mat4 on_magazine = place(magazine_hold_ + moment.magazine_shift, {20, 12, 0}) * moment.weapon;
        moment.left_hand =
            mix(moment.left_hand, on_magazine, keyed<float>(phase, {{0.04f, 0}, {0.17f, 1}, {0.76f, 1}, {0.92f, 0}}));
        return moment;
    }

    Moment load_shells(float phase) const {
        constexpr float shells = 4;
        // Cuts the middle of the clip into four equal rounds that run from 0 to 1. Phase 0.405
        // gives 0.285 / 0.76 * 4 = 1.5, thus halfway through the second shell. Before 0.12 and
        // after 0.88 the result is 0, which leaves the hand at the loading port.
        const float loading = std::fmod(std::clamp((phase - 0.12f) / 0.76f, 0.0f, 1.0f) * shells, 1.0f);
        Moment moment = presented(keyed<float>(phase, {{0, 0}, {0.12f, 1}, {0.88f, 1}, {1, 0}}),
                                  0.6f * keyed<float>(loading, {{0.7f, 0}, {0.88f, 1}, {1, 0}}));
        const Vec3 fetch = keyed<Vec3>(loading, {{0, {}}, {0.35f, {-6, -24, -10}}, {0.72f, {0, -4, -3}}, {0.9f, {}}});
        // The hand goes down empty during the first 0.35 of a round. Only from there does the
        // shell travel with it, by the same offset.
        if (loading > 0.35f) moment.magazine_shift = fetch;
        const Mat4 feeding = cradling(magazine_hold_ + fetch) * moment.weapon;
        moment.left_hand =
            mix(moment.left_hand, feeding, keyed<float>(phase, {{0.02f, 0}, {0.12f, 1}, {0.88f, 1}, {0.98f, 0}}));
        return moment;
    }

    Moment slash(float phase) const {
        return swing(phase, place({25, -8, 38}, {-40, -10, 30}), place({4, -10, 46}, {-35, -30, -35}),
                     place({-16, -22, 42}, {-30, -35, -85}));
    }

    Moment stab(float phase) const {
        return swing(phase, place({20, -17, 27}, {-16, -66, -20}), place({8, -12, 58}, {-24, -62, -20}),
                     place({9, -13, 54}, {-24, -60, -20}));
    }

    // The left hand comes up and takes the pin away, and the arm is drawn back.
    Moment pull_pin(float phase) const {
        const Mat4 offered = nudged(carry_.weapon, {-8, 2, 2});
        // The grenade is held still from 0.3 to 0.5, so the hand that reaches the ring at 0.32 and
        // leaves it at 0.42 touches a resting target. The end is cocked(), where hurl() begins, so
        // the two clips join without a jump.
        const Mat4 weapon = keyed<Mat4>(phase, {{0, carry_.weapon}, {0.3f, offered}, {0.5f, offered}, {1, cocked()}});
        const Vec3 beside_ring = support_ + Vec3{-3, -1.5f, 0};
        const Vec3 at_ring = offered.transform_point(beside_ring);
        const Vec3 hand = keyed<Vec3>(phase, {{0, out_of_view},
                                              {0.32f, at_ring},
                                              {0.42f, at_ring},
                                              {0.62f, at_ring + Vec3{-13, -3, 0}},
                                              {1, out_of_view}});
        Moment moment{weapon, place(hand, {50, 20, 0})};
        // The pin, which is the grenade's action, follows the hand from here. At 0.42 the hand is
        // still at the ring, so the shift starts from zero.
        if (phase > 0.42f) moment.action_shift = weapon.inverse().transform_point(hand) - beside_ring;
        return moment;
    }

    Moment hurl(float phase) const {
        const Mat4 weapon = keyed<Mat4>(phase, {{0, cocked()},
                                                {0.14f, place({27, -1, 20}, {0, 45, 0})},
                                                {release_phase + 0.04f, place({11, -1, 52}, {-10, -10, -20})},
                                                {0.8f, place({4, -46, 38}, {-25, -70, -30})}});
        const Vec3 pin_in_left_hand = weapon.inverse().transform_point(out_of_view);
        // The weapon's path runs on after the release because the right hand still follows it to
        // the end of the throw. In a clip of 0.6 seconds the grenade goes after 0.21.
        return {weapon, place(out_of_view), {}, pin_in_left_hand, phase > release_phase};
    }

private:
    // The elbow sinks with a low hand, or the sleeve would swing up into the picture.
    static Mat4 arm_from(Vec3 elbow, Vec3 wrist) {
        // A wrist at -30 pulls the right elbow from -36 down to -48, while one at -10 leaves it
        // alone. The elbow thus stays at least 18 below the wrist, so the direction between them
        // can never be zero.
        elbow.y = std::min(elbow.y, wrist.y - 18);
        return looking_along(wrist - elbow, rightward) * Mat4::translation(wrist);
    }

    static Mat4 cocked() { return place({22, -7, 31}, {-8, 22, 4}); }

    // Deriving the left hand from the weapon keeps it on the gun through whatever movement the
    // clip makes.
    Moment holding(const Mat4& weapon) const {
        const bool is_one_handed = handling_ == Handling::blade || handling_ == Handling::grenade;
        return {weapon, is_one_handed ? place(out_of_view) : carry_.left_hand * weapon};
    }

    Moment held(Vec3 shift, Turn turn) const { return holding(nudged(carry_.weapon, shift, turn)); }

    // Lifted and tilted, so that the magazine is in the picture wherever it sits on the gun.
    Moment presented(float share, float jerk) const {
        const Mat4 tilt = turned({-20, 14, 26});
        const Vec3 magazine_in_view = handling_ == Handling::pump_gun ? Vec3{9, -11, 46} : Vec3{5, -15, 44};
        // Tilts first, then shifts so that the tilted magazine point lands on magazine_in_view.
        // The cap of 2.5 on its height keeps a magazine on top of the gun from pushing the whole
        // weapon down.
        const Mat4 raised =
            tilt * Mat4::translation(magazine_in_view -
                                     tilt.transform_point({0, std::min(magazine_hold_.y, 2.5f), magazine_hold_.z}));
        return holding(nudged(mix(carry_.weapon, raised, share), {0, jerk, 0}, {.pitch = jerk}));
    }

    // The game counts the hit at once, so the wind-up is brief.
    Moment swing(float phase, const Mat4& wound_up, const Mat4& striking, const Mat4& spent) const {
        if (phase < 0.12f || phase > 0.45f)
            return holding(
                keyed<Mat4>(phase, {{0, carry_.weapon}, {0.12f, wound_up}, {0.45f, spent}, {1, carry_.weapon}}));
        // The strike passes through a third placement instead of blending straight from start to
        // end. It reaches `striking` at half share, which is phase 0.285, and meets the other
        // branch at 0.12 and 0.45.
        const float share = smoothstep(0.12f, 0.45f, phase);
        return holding(share < 0.5f ? mix(wound_up, striking, 2 * share) : mix(striking, spent, 2 * share - 1));
    }

    Carry carry_;
    Handling handling_;
    Vec3 support_;
    Vec3 magazine_hold_;
    Vec3 magazine_exit_;
};

struct Clip {
    const char* name;
    float seconds;
    Moment (Animator::*moment_at)(float phase) const;
};

// The game stretches "draw" and "reload" to the weapon's own times.
std::vector<Clip> clips_of(Handling handling) {
    std::vector<Clip> clips = {
        {"idle", 4, &Animator::idle}, {"move", 0.64f, &Animator::run}, {"draw", 0.5f, &Animator::draw}};
    const auto add = [&clips](Clip first, Clip second) { clips.insert(clips.end(), {first, second}); };
    const Clip reload{"reload", 2.2f, &Animator::reload};
    // Adds two clips to the three common ones. There is no default, so a compiler that checks enum
    // switches can point out a new kind of handling.
    switch (handling) {
        case Handling::long_gun: add({"shoot", 0.14f, &Animator::shoot}, reload); break;
        case Handling::pistol: add({"shoot", 0.2f, &Animator::shoot}, reload); break;
        case Handling::bolt_gun: add({"shoot", 1, &Animator::shoot_and_cycle}, reload); break;
        case Handling::pump_gun:
            add({"shoot", 0.62f, &Animator::shoot_and_cycle}, {"reload", 3.2f, &Animator::load_shells});
            break;
        case Handling::blade: add({"shoot", 0.48f, &Animator::slash}, {"shoot_01", 0.48f, &Animator::stab}); break;
        case Handling::grenade: add({"hold", 0.6f, &Animator::pull_pin}, {"throw", 0.6f, &Animator::hurl}); break;
    }
    return clips;
}

Rig rig_of(const WeaponShape& shape) {
    return {{"weapon"},
            {"magazine", weapon_bone},
            {"action", weapon_bone},
            {"right_hand"},
            {"right_arm"},
            {"left_hand"},
            {"left_arm"},
            {"flame", weapon_bone, shape.muzzle},
            {"cartridge", weapon_bone, shape.ejection_port},
            {"Camera01"}};
}

}  // namespace

ViewModel view_model_of(const WeaponShape& shape) {
    // The hands' meshes must have the same grasps as the wrists in the poses, so both this and the
    // Animator take them from carry_of().
    const Carry carry = carry_of(shape);
    ViewModel view{rig_of(shape), moving_bone_count};
    view.weapon =
        shape.body.bound_to(weapon_bone) + shape.magazine.bound_to(magazine_bone) + shape.action.bound_to(action_bone);
    view.hands = right_hand(carry.right_grasp).bound_to(right_hand_bone) + forearm().bound_to(right_arm_bone) +
                 right_hand(carry.left_grasp).mirrored().bound_to(left_hand_bone) +
                 (forearm().mirrored() + wrist_watch()).bound_to(left_arm_bone);

    const Animator animator(shape);
    for (const Clip& clip : clips_of(shape.handling)) {
        // Captured by value, because the function is called after both `animator` and the loop's
        // `clip` are gone.
        view.clips.push_back({clip.name, clip.seconds, [animator, clip](float phase) {
                                  return animator.pose_of((animator.*clip.moment_at)(phase));
                              }});
    }
    return view;
}

}  // namespace sample::models
