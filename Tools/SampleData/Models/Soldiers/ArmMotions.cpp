// Holding, drawing, firing and reloading every kind of weapon; knife strokes, the throw, and the claws of the undead.
#include "Engine/Core/Text.h"
#include "Tools/SampleData/Models/Soldiers/SoldierMotions.h"

namespace sample::models {
namespace {

using Act = std::function<Posture(float phase)>;

// A way of holding a gun in both hands.
struct Hold {
    // The middle of the motion names: "05" leads to "u_05_wait".
    const char* code;
    // Where the right fist is in model space; `support` and `magazine` are measured from here and
    // turn with the gun.
    Vec3 grip;
    Vec3 support;  // the left fist, from the grip
    Turn support_turn;
    Vec3 magazine;  // likewise
    float twist;    // of the chest, bringing the left shoulder forward
    // How far the gun jumps back at the peak of a shot; firing derives its rise and tilt from this
    // too.
    float kick;     // centimetres
    float shot_seconds;
};

constexpr Turn palm_up{40, 18, -70};
constexpr Turn thumb_up{28, 0, -8};
constexpr Vec3 ahead_of_grip{-1, -7, 14};
constexpr Vec3 under_grip{-1, -10, 0};

// Held level, this puts the left fist at {12, 145, 65}: the grip plus 4 up and 24 forward. This
// hold and the next have names because aiming_rifle and pumping use them directly.
constexpr Hold rifle_hold{"05", {12, 141, 41}, {0, 4, 24}, palm_up, ahead_of_grip, 32, 2.2f, 0.1f};
constexpr Hold shotgun_hold{"04", {12, 140, 40}, {0, 3, 27}, palm_up, {-1, 0, 12}, 34, 6, 0.2f};
constexpr Hold holds[] = {
    rifle_hold,
    shotgun_hold,
    {"02", {6, 149, 62}, {-2.5f, -2.5f, 0}, {22, 0, 0}, under_grip, 8, 3.5f, 0.2f},  // pistols
    {"06", {15, 132, 37}, {0, 3, 26}, palm_up, {-6, -4, 14}, 36, 2.6f, 0.1f},        // machine guns
    {"09", {12, 141, 41}, {0, -2, 23}, thumb_up, ahead_of_grip, 30, 2, 0.1f},        // guns with a front grip
    {"10", {11, 142, 42}, {0, 0, 13}, thumb_up, under_grip, 22, 1.6f, 0.1f},         // short guns
    {"11", {17, 128, 34}, {-2, 8, 22}, {30, 0, 60}, {-6, -4, 12}, 36, 1.4f, 0.1f},   // from the hip
    {"12", {10, 143, 46}, {0, 3, 12}, palm_up, under_grip, 20, 1.8f, 0.1f},          // machine pistols
    {"13", {14, 146, 58}, {-24, 0, 0}, {}, under_grip, 0, 3.5f, 0.2f},               // one in each hand
};

// In model space, not from the grip, so it stays on the body while the gun moves.
constexpr Vec3 magazine_pouch{-1, 121, 31};

// "05" and "reload" give "u_05_reload". The act is copied into the motion, which calls it long
// after the caller's temporary has gone.
Motion arm_motion(const char* code, const char* action, float seconds, const Act& act) {
    return {eng::stringf("u_%s_%s", code, action), seconds, [act](float phase) { return pose_of(act(phase)); }};
}

// A positive lean bows the chest forward, since pitch counts the nose up; a negative one leans it
// back.
Posture with_hands(Mat4 right, Mat4 left, float twist, float lean = 0) {
    Posture posture{.right_hand = right, .left_hand = left};
    posture.chest.yaw = twist;
    posture.chest.pitch -= lean;
    return posture;
}

// The left hand goes wherever the gun is moved.
Posture holding(const Hold& hold, Vec3 shift = {}, Turn turn = {}) {
    const Mat4 gun = place(hold.grip + shift, turn);
    // The support is placed in the gun's space and then carried by the gun, so shifts and turns of
    // the gun keep the left fist on it.
    Posture posture = with_hands(gun, place(hold.support, hold.support_turn) * gun, hold.twist);
    // A twist of 32 tips the head 6.4 degrees to the right.
    posture.head.roll = hold.twist / 5;
    return posture;
}

// The sine is zero at both ends, so the motion can repeat without a jump. Both hands rise by the
// same half centimetre, which keeps them together on the gun. The posture is captured by value
// because callers pass temporaries.
Act breathing(const Posture& still) {
    return [still](float phase) {
        Posture posture = still;
        posture.chest.pitch += 0.8f * wave(phase);
        posture.right_hand = nudged(still.right_hand, {0, 0.5f * wave(phase), 0});
        posture.left_hand = nudged(still.left_hand, {0, 0.5f * wave(phase), 0});
        return posture;
    };
}

Act going(const Posture& from, const Posture& to) {
    return [=](float phase) { return mix(from, to, smoothstep(0, 1, phase)); };
}

// At a quarter of the shot the rifle is 2.2 cm back, 0.44 cm up and tilted by 2.64 degrees, and
// the chest by 1.1. The jolt is 0 at both ends, so shots start and finish in the plain hold.
Posture firing(const Hold& hold, float phase) {
    const float kick = hold.kick * jolt(phase, 0.25f);
    Posture posture = holding(hold, {0, 0.2f * kick, -kick}, {.pitch = kick * 1.2f});
    posture.chest.pitch += kick / 2;
    return posture;
}

Posture reloading(const Hold& hold, float phase) {
    // The gun comes down in the first 0.14 of the motion, stays there while the left hand works,
    // and goes up again from 0.82.
    const float lowered = keyed<float>(phase, {{0, 0}, {0.14f, 1}, {0.82f, 1}, {1, 0}});
    // Subtracting the grip cancels the one in holding, so every gun is lowered to the same place,
    // {9, 136, 42}.
    const Vec3 to_chest = Vec3{9, 136, 42} - hold.grip;
    Posture posture = holding(hold, to_chest * lowered, {-22 * lowered, 16 * lowered, 24 * lowered});
    posture.head.pitch -= 16 * lowered;

    // Taken after the gun has been moved: this and `seated` are worked out afresh for each phase,
    // so the left hand follows a gun that is still coming down or going up.
    const Mat4 support = posture.left_hand;
    const Mat4 seated = place(hold.magazine, thumb_up) * posture.right_hand;
    // Out of the gun 3 to the left and 9 down, measured along the body's axes however the gun is
    // tilted.
    const Mat4 pulled = nudged(seated, {-3, -9, 0});
    const Mat4 pouch = place(magazine_pouch, {55, -20, 0});
    // The hand goes from the support to the magazine, pulls it, rests at the pouch and returns the
    // same way. Repeated places make pauses: in 2.2 seconds it is at the pouch from 0.88 to about
    // 1.06. Times must rise, as keyed stops at the first later key.
    posture.left_hand = keyed<Mat4>(phase, {{0.05f, support},
                                            {0.18f, seated},
                                            {0.27f, pulled},
                                            {0.4f, pouch},
                                            {0.48f, pouch},
                                            {0.62f, pulled},
                                            {0.7f, seated},
                                            {0.78f, seated},
                                            {0.95f, support}});
    return posture;
}

Posture pumping(float phase) {
    Posture posture = holding(shotgun_hold);
    // Half the phase gives half a sine, so the hand slides 10 cm back by the middle and returns to
    // the support at the end.
    posture.left_hand = nudged(posture.left_hand, {0, 0, -10 * wave(phase / 2)});
    return posture;
}

// The firing and reloading motions keep a reference to `hold`, so it must outlive them. The
// entries of `holds` do; a local copy would not.
void add_gun_motions(const Hold& hold, std::vector<Motion>& motions) {
    // As in reloading, the grip cancels out: every gun is drawn from {14, 128, 31}, pointing left
    // and down.
    const Posture lowered = holding(hold, Vec3{14, 128, 31} - hold.grip, {-40, -22, 0});
    motions.push_back(arm_motion(hold.code, "wait", 3, breathing(holding(hold))));
    motions.push_back(arm_motion(hold.code, "take", 0.5f, going(lowered, holding(hold))));
    motions.push_back(
        arm_motion(hold.code, "shoot00", hold.shot_seconds, [&hold](float phase) { return firing(hold, phase); }));
    motions.push_back(arm_motion(hold.code, "reload", 2.2f, [&hold](float phase) { return reloading(hold, phase); }));
}

// Winds up, strikes and comes back to the guard.
Act stroke(const Posture& guard, const Posture& wound_up, const Posture& struck) {
    return [=](float phase) {
        // The strike lands at 0.45 and rests until 0.55, so a stroke of half a second hits after
        // 0.225 seconds. Guard at both ends lets it join the waiting motion, which begins there
        // too.
        return keyed<Posture>(phase, {{0, guard}, {0.2f, wound_up}, {0.45f, struck}, {0.55f, struck}, {1, guard}});
    };
}

// What serves a weapon that is held in one hand and never reloaded.
void add_one_handed_motions(const char* code, const Posture& guard, std::vector<Motion>& motions) {
    // Only the right hand starts at the belt; the left hand, chest and head are already in the
    // guard.
    Posture at_belt = guard;
    at_belt.right_hand = place({21, 116, 22}, {.pitch = -50});
    motions.push_back(arm_motion(code, "wait", 3, breathing(guard)));
    motions.push_back(arm_motion(code, "take", 0.4f, going(at_belt, guard)));
    // The motion for reloading still exists under its name, but merely draws the weapon again.
    motions.push_back(arm_motion(code, "reload", 0.4f, going(at_belt, guard)));
}

// A blade stands up out of the fist, so a negative pitch points it forward.
void add_melee_motions(std::vector<Motion>& motions) {
    const Mat4 fending = place({-12, 138, 46}, {25, 30, 30});
    const Mat4 drawn_in = place({-17, 130, 30}, {25, 10, 30});
    const Posture guard = with_hands(place({21, 130, 43}, {-12, -28, -8}), fending, 12);
    const Posture raised = with_hands(place({33, 158, 26}, {15, 40, 35}), fending, 34, -3);
    // The fist crosses from {33, 158, 26} to {-8, 130, 60} while the chest swings from 34 to -26
    // degrees, so the whole body carries the slash.
    const Posture slashed = with_hands(place({-8, 130, 60}, {-40, -55, 55}), drawn_in, -26, 4);
    const Posture cocked = with_hands(place({26, 130, 22}, {0, -65, 0}), fending, 34);
    // The fist goes from 22 to 72 forward, and the blade, already pitched down by 65 degrees in
    // `cocked`, stays pointed ahead.
    const Posture thrust = with_hands(place({7, 142, 72}, {-8, -70, 0}), drawn_in, -28, 4);

    add_one_handed_motions("01", guard, motions);
    motions.push_back(arm_motion("01", "shoot00", 0.5f, stroke(guard, raised, slashed)));
    motions.push_back(arm_motion("01", "shoot01", 0.5f, stroke(guard, cocked, thrust)));
}

// The blades that hold and swing in a way of their own: "u_01_wait_<family>", "u_01_take_<family>" and
// "u_01_shoot_<family>". The game falls back to the knife's motions for every other blade.
struct BladeFamily {
    const char* name;
    // The guard is the start and end of the swing; for a family that is held, it is also the
    // waiting posture and the end of the draw.
    Posture guard;
    Posture wound_up;
    Posture struck;
    float swing_seconds;
    bool held = true;  // a family that only swings is held as another one is
};

std::vector<BladeFamily> blade_families() {
    // The same two places for the left hand as in add_melee_motions; a change to one does not
    // reach the other.
    const Mat4 fending = place({-12, 138, 46}, {25, 30, 30});
    const Mat4 drawn_in = place({-17, 130, 30}, {25, 10, 30});
    const Mat4 beside = place({-16, 132, 38}, {20, 0, 10});
    return {
        // A hatchet held at the shoulder and brought down over it.
        {"ax_hatchet", with_hands(place({25, 146, 30}, {.pitch = 15}), fending, 14),
         with_hands(place({16, 168, 10}, {10, 75, 0}), fending, 30, -4),
         with_hands(place({6, 118, 60}, {-5, -105, 0}), drawn_in, -24, 8), 0.7f},
        // Claws low and forward, raked across from the right.
        {"claw", with_hands(place({19, 130, 44}, {-10, -60, 0}), fending, 10),
         with_hands(place({33, 150, 22}, {45, -20, 20}), fending, 34, -2),
         with_hands(place({-12, 126, 56}, {-55, -65, 20}), drawn_in, -30, 5), 0.55f},
        // Big shears held in both fists and driven straight ahead.
        {"scissors", with_hands(place({9, 128, 42}, {.pitch = -80}), beside, 6),
         with_hands(place({11, 132, 24}, {.pitch = -70}), nudged(beside, {0, 0, -14}), 18),
         with_hands(place({5, 140, 76}, {.pitch = -92}), nudged(beside, {8, 6, 30}), -8, 6), 0.5f},
        // A combat knife in a fist held high, stabbed downwards.
        {"shark_m10", with_hands(place({20, 132, 42}, {-12, -40, -8}), fending, 12),
         with_hands(place({21, 160, 24}, {0, 30, 0}), fending, 30, -4),
         with_hands(place({6, 122, 62}, {-10, -120, 0}), drawn_in, -22, 7), 0.5f},
        // A machete cut wide, from high on the right to low on the left.
        {"jungle_machete", with_hands(place({22, 134, 40}, {-12, -30, -8}), fending, 12),
         with_hands(place({22, 156, 20}, {50, 20, 40}), fending, 26, -4),
         with_hands(place({-16, 126, 52}, {-70, -60, 40}), drawn_in, -30, 6), 0.65f, false},
    };
}

void add_blade_family_motions(std::vector<Motion>& motions) {
    // The list is a temporary that lasts for the loop only. The acts copy their postures, so
    // nothing refers to it afterwards.
    for (const BladeFamily& family : blade_families()) {
        const std::string name = family.name;
        Posture at_belt = family.guard;
        at_belt.right_hand = place({21, 116, 22}, {.pitch = -50});
        // "jungle_machete" is the one with `held` off, so it gets a swing but no waiting or
        // drawing motion.
        if (family.held) {
            // The joined string lives until the end of this statement, which is enough because
            // arm_motion formats it into the motion's own name.
            motions.push_back(arm_motion("01", ("wait_" + name).c_str(), 3, breathing(family.guard)));
            motions.push_back(arm_motion("01", ("take_" + name).c_str(), 0.45f, going(at_belt, family.guard)));
        }
        motions.push_back(arm_motion("01", ("shoot_" + name).c_str(), family.swing_seconds,
                                     stroke(family.guard, family.wound_up, family.struck)));
    }
}

// Others learn of a throw when the grenade is already flying, so there is hardly any wind-up.
void add_grenade_motions(std::vector<Motion>& motions) {
    const Posture guard = with_hands(place({22, 143, 33}, {-15, 35, 0}), place({-6, 139, 45}, {45, 15, 0}), 20);
    // Leans back with the right fist at 14 forward; by `released` it is at 66 and the chest has
    // turned from 42 to -24 degrees.
    Posture cocked = with_hands(place({27, 160, 14}, {0, 85, 0}), place({-14, 148, 58}, {10, 15, 60}), 42, -5);
    cocked.right_elbow = {0.5f, -1, 1};
    const Posture released = with_hands(place({12, 158, 66}, {-10, 5, -50}), place({-21, 128, 28}, {20, 0, 0}), -24, 4);
    const Posture spent = with_hands(place({2, 128, 58}, {-25, -35, -60}), released.left_hand, -28, 5);

    add_one_handed_motions("08", guard, motions);
    // Starts cocked instead of in the guard, and ends in `released`, where the next motion picks
    // up. Change that posture for both or the arm will jump.
    motions.push_back(arm_motion("08", "shoot00", 0.2f, going(cocked, released)));
    motions.push_back(arm_motion("08", "shoot00_stop", 0.5f, [=](float phase) {
        // The arm follows through until 0.3, which is 0.15 seconds, and takes the rest of the half
        // second to return to the guard.
        return keyed<Posture>(phase, {{0, released}, {0.3f, spent}, {1, guard}});
    }));
}

// The hands move against each other: at phase 0.25 the right is at 142 and the left at 129. The
// head turns 0.3 of a period ahead, but all parts run whole periods, so the end meets the start.
Posture groping(float phase) {
    const float sway = wave(phase);
    Posture posture = with_hands(place({20, 138 + 4 * sway, 64}, {0, -12, -80}),
                                 place({-15, 133 - 4 * sway, 60}, {0, -20, 80}), 6 * sway, 3);
    posture.head = {6 * wave(phase + 0.3f), 2, 12 + 4 * sway};
    return posture;
}

}  // namespace

Posture aiming_rifle() {
    return holding(rifle_hold);
}

std::vector<Motion> arm_motions() {
    std::vector<Motion> motions;
    // Must go by reference, because the motions keep the address of the hold; a copy would be gone
    // after each turn of the loop.
    for (const Hold& hold : holds) {
        add_gun_motions(hold, motions);
    }
    // Begins in the plain shotgun hold, which is where the firing motion ends, so the pump follows
    // a shot without a jump.
    motions.push_back(arm_motion(shotgun_hold.code, "shoot00_stop", 0.4f, pumping));
    add_melee_motions(motions);
    add_blade_family_motions(motions);
    add_grenade_motions(motions);
    return motions;
}

std::vector<Motion> undead_arm_motions() {
    // The sway is zero here, so the strokes start and end where the waiting motion begins.
    const Posture guard = groping(0);
    const Mat4 high = place({24, 156, 34}, {10, 50, -70});
    const Mat4 low = place({2, 128, 62}, {-30, -35, -70});
    const Mat4 left_back = place({-16, 128, 36}, {0, -10, 70});
    // The mirrored hand would be at {-24, 156, 34}; the nudge brings it to {-14, 154, 38}, so the
    // two arms are not exact mirror images.
    const Mat4 left_high = nudged(mirrored(high), {10, -2, 4});
    return {
        arm_motion("01", "wait", 2.4f, groping),
        arm_motion("01", "shoot", 0.6f,
                   stroke(guard, with_hands(high, guard.left_hand, 26), with_hands(low, left_back, -26, 5))),
        arm_motion("01", "shoot01", 0.6f,
                   stroke(guard, with_hands(high, left_high, 0, -4),
                          with_hands(nudged(low, {10, 0, 0}), nudged(mirrored(low), {-6, 0, 0}), 0, 6))),
    };
}

Motion menu_motion() {
    const Mat4 hanging = place({27, 86, 8}, {-10, -72, 0});
    // The toes point 14 degrees outwards; mirroring turns the left foot as far the other way.
    const Mat4 planted = place({16, ankle_height, 0}, {.yaw = 14});
    const Posture at_ease{.hips = place({0, 97, 0}),
                          .chest = {.pitch = 1},
                          .head = {.yaw = -8},
                          .right_hand = hanging,
                          .left_hand = mirrored(hanging),
                          .right_elbow = {0.4f, 0, -1},
                          .left_elbow = {-0.4f, 0, -1},
                          .right_foot = planted,
                          .left_foot = mirrored(planted)};
    return {"a_interface_01", 4, [at_ease](float phase) {
                // The breathing is worked out first and the sway is added to its result, so the
                // hands keep their rise and fall.
                Posture posture = breathing(at_ease)(phase);
                // A quarter period ahead, so the hips start at their furthest right, 0.8 cm from
                // the middle. The feet have places of their own, which this does not change.
                posture.hips = nudged(posture.hips, {0.8f * wave(phase + 0.25f), 0, 0});
                posture.head.yaw += 7 * wave(phase + 0.1f);
                return pose_of(posture);
            }};
}

}  // namespace sample::models
