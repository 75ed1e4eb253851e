// Limbs are made for the right side and mirrored.
#include "Tools/SampleData/Models/Soldiers/Body.h"

#include "Tools/SampleData/Models/Soldiers/Gear.h"
#include "Tools/SampleData/Models/Soldiers/Headgear.h"
#include "Tools/SampleData/Models/Soldiers/Skeleton.h"
#include "Tools/SampleData/Models/Solids.h"

namespace sample::models {
namespace {

// Turns an Outfit into meshes in the pose of the resting skeleton. A builder shapes its part,
// mirrors the right-hand side to get the left, and ties the result to bones through bound_to,
// on_head, on_trunk, on_arms or on_legs. Shirt and trousers are shaped in white and coloured by
// painted; gear is added after that call and so keeps its own colours. whole_body joins the pieces
// in the order of body_pieces.
constexpr Colour sole_rubber = rgb(0x1D1C1C);
constexpr Colour claw_horn = rgb(0xDDD3B4);

// From the shoulder round the elbow to the wrist.
constexpr Section arm_sections[] = {
    {{19.4f, 150.6f, 0}, 3.6f, 4}, {{19.8f, 147, 0}, 6, 6.4f},    {{20.8f, 141, 0}, 6.3f, 6.6f},
    {{21.3f, 133, 0}, 5.7f, 6.1f}, {{21.7f, 125, 0}, 5.2f, 5.4f}, {{22, 118, 0}, 5, 6.2f},
    {{22, 118, 7}, 5, 5.2f},       {{22, 118, 15}, 4.4f, 4.6f},   {{22, 118, 23}, 3.5f, 3.7f},
};

// From the hip to just above the ankle. Width and depth are measured from the centre outwards, and
// the centres lie furthest forward at the knee.
constexpr Section leg_sections[] = {
    {{8.2f, 99, 0}, 7.8f, 10},     {{9, 90, 0}, 9, 10.6f},           {{9.7f, 80, 0.6f}, 8.9f, 9.9f},
    {{10, 70, 1.2f}, 8.2f, 9},     {{10.2f, 60, 1.8f}, 7.2f, 7.8f},  {{10.3f, 52, 2}, 6.7f, 7.2f},
    {{10.4f, 44, 1}, 6.6f, 7.2f},  {{10.6f, 35, -0.2f}, 6.8f, 7.5f}, {{10.8f, 27, -0.6f}, 6.4f, 6.9f},
    {{10.9f, 23, -0.7f}, 5, 5.4f},
};

// Works on a copy, up to but not including `end`. The centres stay put, so a thicker limb keeps to
// its joints: a factor of 1.2 turns the 5 by 6.2 elbow into 6 by 7.44.
std::vector<Section> thickened(const Section* first, const Section* end, float factor) {
    std::vector<Section> sections(first, end);
    for (Section& section : sections) {
        section.width *= factor;
        section.depth *= factor;
    }
    return sections;
}

// Limbs vary less than the trunk does.
float limb_girth(const Outfit& outfit) {
    // A girth of 1.5 gives the limbs 1 + 0.8 * 0.5 = 1.4.
    return mix(1, outfit.girth, 0.8f);
}

Mesh face(const Outfit& outfit) {
    const Mesh nose = slab({{10, 169.4f}, {12.2f, 165.4f}, {10, 164.6f}}, 2.2f, outfit.skin.shaded(0.95f));
    const Mesh mouth = box({0, 162.3f, face_front - 0.4f}, {4, 0.6f, 0.6f}, outfit.skin.shaded(0.6f));
    // Made at the origin so that the roll tilts it about its own middle; the mirror image then
    // tilts the other way.
    const Mesh brow =
        box({}, {3.6f, 0.8f, 1}, outfit.hair).placed({3, eye_level + 1.3f, face_front + 0.35f}, {.roll = -9});
    const Mesh ear = box({7.6f, 168, 0}, {0.6f, 4, 2.4f}, outfit.skin.shaded(0.88f));
    return nose + mouth + (brow + ear).with_mirror_image() + eyes(outfit.eye_white, outfit.pupil);
}

// The wrist is at the origin.
Mesh fist(Colour colour) {
    const Mesh wrist = tube({{{0, 0, -4}, 3.2f, 3.5f}, {{0, 0, 2}, 2.7f, 3.3f}}, colour.shaded(0.85f));
    const Mesh thumb = tube({{{-1.4f, 2, 2}, 1.6f}, {{-2.9f, 4, 6}, 1.3f}, {{-2.6f, 4, 10}, 1}}, colour, {4});
    // The lowest finger. Steps of 2.2 put the four at -3.3, -1.1, 1.1 and 3.3, with gaps of 0.3
    // between them.
    const Mesh finger = box({-0.4f, -3.3f, 9.2f}, {5.8f, 1.9f, 4.6f}, colour.shaded(1.12f));
    return wrist + thumb +
           slab({{1, -3.4f}, {6, -4.8f}, {8.6f, -4.6f}, {8.6f, 4.6f}, {6, 4.6f}, {1, 3.2f}}, 6, colour, 1.1f) +
           finger.repeated(4, Mat4::translation({0, 2.2f, 0}));
}

Mesh clawed_hand(Colour colour) {
    const Mesh wrist = tube({{{0, 0, -4}, 2.9f, 3.1f}, {{0, 0, 2}, 2.2f, 3}, {{0, 0, 9}, 1.6f, 4.8f}}, colour);
    const Mesh finger = tube({{{0, 0, 8}, 1.1f}, {{-0.6f, 0, 14}, 1}}, colour, {4}) +
                        spike({-0.6f, 0, 13.6f}, {-4, 0, 19}, 0.9f, claw_horn, 4);
    // The first finger is turned before it is repeated, so the four fan out about the wrist at
    // -24, -7, 10 and 27 degrees.
    return wrist + finger.placed({}, {.pitch = -24}).repeated(4, turned({.pitch = 17}));
}

Mesh sleeve_and_forearm(const Outfit& outfit) {
    // One past the wrist section, so that ranges ending here include the wrist.
    const Section* const wrist = std::end(arm_sections);
    const float girth = limb_girth(outfit);
    if (outfit.sleeves == Sleeves::full)
        return tube(thickened(arm_sections, wrist, girth), white).with_mirror_image().painted(outfit.shirt);

    // Also one past the end: a rolled sleeve keeps five sections, down to y 125, and a torn one
    // three, down to y 141.
    const Section* const hem = arm_sections + (outfit.sleeves == Sleeves::rolled ? 5 : 3);
    Mesh sleeve = tube(thickened(arm_sections, hem, girth), white);
    // The cuff reuses the last two sleeve sections, 12% thicker, and is squashed towards the lower
    // one: its top comes down from y 133 to 125 + 8 * 0.55 = 129.4.
    if (outfit.sleeves == Sleeves::rolled)
        sleeve += tube(thickened(hem - 2, hem, girth * 1.12f), white).scaled({1, 0.55f, 1}, hem[-1].centre);
    // Starts at the sleeve's last section, not after it, so that no gap opens at the hem. Being
    // thinner than the sleeve, the arm stays inside it there.
    const Mesh bare = tube(thickened(hem - 1, wrist, girth * 0.84f), outfit.skin);
    return sleeve.with_mirror_image().painted(outfit.shirt) + bare.with_mirror_image();
}

}  // namespace

Mesh head_piece(const Outfit& outfit) {
    const Mesh neck = stack({{{0, 151, -1}, 5.4f, 5.6f}, {{0, 163, -0.6f}, 4.8f, 5.2f}}, outfit.skin.shaded(0.85f));
    return neck.bound_to(bone::neck) + on_head(skull(outfit.skin) + face(outfit) + outfit.mask + outfit.hat);
}

Mesh torso_piece(const Outfit& outfit) {
    const Mesh collar = stack({{{0, 151, -1}, 8.4f, 7.6f}, {{0, 157.4f, -1.6f}, 6.6f, 6.6f}}, white);
    // The range from 0 to 200 takes in the whole trunk.
    const Mesh shirt = on_trunk(trunk_shell(0, 200, 0, white) + collar).painted(outfit.shirt);
    // The arms hang at the same place whatever the girth, so the shoulders reach out to them.
    const Mesh shoulder = tube({{{5, 147.5f, -0.6f}, 5.6f}, {{20, 145.6f, 0}, 5}}, white, {8, 0, forward});
    // Gear made for the usual build is widened together with the shirt, and heights stay as they
    // are. The arms stay out of this scaling because sleeve_and_forearm has already applied the
    // girth.
    return (shirt + outfit.trunk_gear).scaled({outfit.girth, 1, outfit.girth}) +
           shoulder.with_mirror_image().painted(outfit.shirt).bound_to(bone::spine2) +
           on_arms(sleeve_and_forearm(outfit)) + outfit.arm_gear;
}

Mesh hand_piece(const Outfit& outfit) {
    const Mesh hand = outfit.fingers == Fingers::claws ? clawed_hand(outfit.gloves) : fist(outfit.gloves);
    // The hand is modelled about its wrist, so it must go to the wrist before it is mirrored; at
    // the origin the two hands would fall into one another.
    return on_arms(hand.moved(soldier_rig()[bone::right_hand].rest).with_mirror_image()) + outfit.hand_gear;
}

Mesh legs_piece(const Outfit& outfit) {
    const float girth = limb_girth(outfit);
    const Mesh leg = stack(thickened(leg_sections, std::end(leg_sections), girth), white, {8, 0.15f});
    // Moves outwards with the thigh, so that it stays half sunk in the cloth at any girth.
    const Mesh pocket = box({9.9f + 8.6f * girth, 73, 1}, {2.6f, 12, 10}, white, 0.8f);
    // The lower part widens as the legs do, but the top ring takes the full girth, because it has
    // to match the shirt at the waist.
    const Mesh seat = stack({{{0, 85, -0.4f}, 6, 7},
                             {{0, 92, -0.4f}, 15.4f * girth, 11 * girth},
                             {{0, 101, 0}, 16 * outfit.girth, 10.8f * outfit.girth}},
                            white, {12, 0.35f});
    return (on_legs((leg + pocket).with_mirror_image()) + seat.bound_to(bone::pelvis)).painted(outfit.trousers) +
           outfit.leg_gear;
}

Mesh foot_piece(const Outfit& outfit) {
    const Mesh shaft =
        stack({{{0, 7, -1}, 4.7f, 5.8f}, {{0, 14, -1}, 4.6f, 5.2f}, {{0, 24, -0.7f}, 5.4f, 5.9f}}, outfit.boots);
    const Mesh shoe =
        slab({{-7.4f, 2}, {19.4f, 2}, {19, 5.6f}, {15, 7.4f}, {9, 8.6f}, {3, 12}, {-6.4f, 11}}, 10, outfit.boots, 1.3f);
    // Reaches up to 2.6 at the heel while the shoe begins at 2, so the two overlap. Its underside
    // is the ground, y 0.
    const Mesh sole = slab({{-7.6f, 0}, {18.4f, 0}, {20, 2.4f}, {-7.8f, 2.6f}}, 10.4f, sole_rubber);
    return on_legs((shaft + shoe + sole).moved({11, 0, 0}).with_mirror_image()) + outfit.foot_gear;
}

Mesh whole_body(const Outfit& outfit) {
    Mesh body;
    for (const BodyPiece& piece : body_pieces) {
        body += piece.build(outfit);
    }
    return body;
}

// Sized for a girth of 1, where the sleeve is about 5.9 wide at y 136 and the band 6.3.
Mesh arm_bands(Colour colour) {
    return on_arms(
        stack({{{21.1f, 136, 0}, 6.3f, 6.7f}, {{20.8f, 140.4f, 0}, 6.6f, 6.9f}}, colour).with_mirror_image());
}

}  // namespace sample::models
