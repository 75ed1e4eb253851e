// Hands and sleeves. They belong to the weapon's files, so they are the same for every force.
#include "Tools/SampleData/Models/Weapons/Hands.h"

#include "Tools/SampleData/Models/Solids.h"

namespace sample::models {
namespace {

// Models a right hand closed around a grip, and the forearm and watch that go with it. Palm,
// fingers and thumb are first built upright from the half sizes in `Grasp`, then slanted together
// in `right_hand`. `right_wrist` puts the same wrist point through the same slant, so a forearm
// placed there meets the palm. The parts share no state.
constexpr Colour skin = rgb(0xC4926F);
constexpr Colour glove = rgb(0x6A5B43);
constexpr Colour padding = rgb(0x3B362E);
constexpr Colour sleeve = rgb(0x5A6843);
constexpr Facets finger_facets{6, 0, upward};
constexpr float finger_spacing = 2.05f;

Mat4 slanted(const Grasp& grasp) {
    // A shear and not a turn: z = 0 stays where it is, and y changes by `slant` times z. With a
    // slant of 0.3, a point at z = 4 rises by 1.2 while a wrist at z = -7.2 sinks by 2.16.
    return Mat4::from_rows(rightward, upward, {0, grasp.slant, 1}, {});
}

Vec3 upright_wrist(const Grasp& grasp) {
    return {grasp.half_width * 0.6f + 0.9f, -1, -grasp.half_depth - 5};
}

// The glove ends halfway along the first joint.
Mesh finger(Vec3 knuckle, Vec3 first, Vec3 second, Vec3 tip, float radius) {
    // The hem lies 0.8 of the way from `knuckle` to `first`. The glove is wider than the skin
    // throughout, so the skin tube can start at the knuckle unseen.
    const Vec3 hem = eng::lerp(knuckle, first, 0.8f);
    // A short extra section at half the radius rounds off the fingertip. `tip` and `second` must
    // differ, or there is no direction to extend.
    const Vec3 end = tip + eng::normalize(tip - second) * 0.5f;
    return tube({{knuckle, radius * 1.15f}, {hem, radius * 1.1f}}, glove, finger_facets) +
           tube({{knuckle, radius * 0.9f},
                 {first, radius},
                 {second, radius * 0.94f},
                 {tip, radius * 0.85f},
                 {end, radius * 0.5f}},
                skin, finger_facets);
}

Mesh fingers(const Grasp& grasp) {
    const float side = grasp.half_width;
    const float front = grasp.half_depth;
    Mesh mesh;
    // From the top finger to the bottom one: y = 3.075, 1.025, -1.025 and -3.075, the last being
    // thinner.
    for (const float place : {1.5f, 0.5f, -0.5f, -1.5f}) {
        const float y = place * finger_spacing;
        const float radius = place < -1 ? 0.82f : 0.93f;
        const Vec3 knuckle{side + 1.5f, y, front - 2.2f};
        // Just the top finger, at place 1.5, can leave the grip. Its joints have fixed z values,
        // since the trigger does not move with the depth of the grip.
        if (grasp.on_trigger && place > 1) {
            mesh +=
                finger(knuckle, {side + 1, y + 0.7f, 4.2f}, {0.9f, y + 0.9f, 5.8f}, {-0.7f, y + 0.8f, 5.6f}, radius);
        } else {
            mesh += finger(knuckle, {side + 0.7f, y, front + 0.7f}, {0.3f - side, y, front + 0.9f},
                           {-side - 0.8f, y, front - 1.3f}, radius);
        }
    }
    return mesh;
}

Mesh thumb(const Grasp& grasp) {
    const float side = -grasp.half_width;
    const float back = -grasp.half_depth;
    const Vec3 root = upright_wrist(grasp) + Vec3{-0.5f, 1.2f, 1.2f};
    const Vec3 knuckle{side * 0.4f, 3, back - 1.1f};
    Vec3 joint{side - 0.9f, 3.6f, back + 1.4f};
    Vec3 tip{side - 1, 2.6f, back + 4};
    // Beside replaces the tip alone, ahead replaces joint and tip. Both must come before `end`,
    // which is worked out from them.
    if (grasp.thumb == Thumb::beside) tip = {side - 0.8f, 4.4f, back + 4.4f};
    if (grasp.thumb == Thumb::ahead) {
        joint = {side * 0.55f, 5.4f, back - 0.8f};
        tip = {side * 0.7f, 8, back - 0.4f};
    }
    // A thumb pointing ahead runs almost along y, so its facets are oriented by x instead.
    const Facets facets{6, 0, grasp.thumb == Thumb::ahead ? rightward : upward};
    const Vec3 end = tip + eng::normalize(tip - joint) * 0.6f;
    return tube({{root, 1.9f}, {knuckle, 1.55f}, {eng::lerp(knuckle, joint, 0.8f), 1.25f}}, glove, facets) +
           tube({{knuckle, 1.1f}, {joint, 1.08f}, {tip, 0.95f}, {end, 0.55f}}, skin, facets);
}

Mesh palm(const Grasp& grasp) {
    const float side = grasp.half_width;
    const Vec3 knuckles{side + 1.5f, 0, grasp.half_depth - 1.6f};
    const Mesh body = tube({{upright_wrist(grasp), 2.1f, 2.7f},
                            {{side + 0.7f, -0.3f, -grasp.half_depth - 1.2f}, 2.1f, 3.9f},
                            {knuckles, 1.3f, 4.2f}},
                           glove, {8, 0.3f});
    return body + box(knuckles + Vec3{1.1f, 0, -0.9f}, {1.1f, 7, 2.2f}, padding, 0.4f);
}

}  // namespace

Mesh right_hand(const Grasp& grasp) {
    return (palm(grasp) + fingers(grasp) + thumb(grasp)).transformed(slanted(grasp));
}

Vec3 right_wrist(const Grasp& grasp) {
    return slanted(grasp).transform_point(upright_wrist(grasp));
}

Mesh forearm() {
    // Profiles are measured backwards from the wrist. Each piece starts before the previous one
    // ends, such as skin from 2 under a cuff that ends at 2.6, so no gap opens.
    const Mesh cuff = lathe({}, -forward, {{-1.8f, 1.6f}, {-0.6f, 2.7f}, {2.6f, 2.85f}}, glove.shaded(0.85f), 10);
    const Mesh wrist = lathe({}, -forward, {{2, 2.5f}, {10, 3.1f}}, skin, 10);
    const Mesh hem =
        lathe({}, -forward, {{8.4f, 3.3f}, {9, 3.9f}, {12, 4.1f}, {12.6f, 3.7f}}, sleeve.shaded(1.15f), 10);
    const Mesh cloth = lathe(
        {}, -forward, {{12, 3.7f}, {16, 4.4f}, {20, 4.3f}, {25, 4.9f}, {31, 4.9f}, {38, 5.4f}, {62, 5.8f}}, sleeve, 10);
    const Coat blotches = Coat::camouflage(sleeve, sleeve.shaded(0.74f), rgb(0x77774F), 5);
    return cuff + wrist + hem + cloth.painted(blotches);
}

Mesh wrist_watch() {
    // Already of unit length (0.36 + 0.64 = 1).
    const Vec3 face{-0.6f, 0.8f, 0};
    const Vec3 centre{0, 0, -5.2f};
    return lathe(centre, forward, {{-1, 3}, {1, 2.9f}}, padding, 10) +
           lathe(centre, face, {{2, 1.8f}, {3.6f, 1.7f}}, padding.shaded(1.3f)) +
           lathe(centre, face, {{3, 1.25f}, {3.65f, 1.25f}}, rgb(0xA9C4A0));
}

}  // namespace sample::models
