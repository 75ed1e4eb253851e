// Vests, packs and pads.
#include "Tools/SampleData/Models/Soldiers/Gear.h"

#include "Tools/SampleData/Models/Soldiers/Skeleton.h"
#include "Tools/SampleData/Models/Solids.h"

namespace sample::models {
namespace {

// Builds what a soldier wears on trunk and legs, in the coordinates of the resting skeleton, with
// the front towards positive z. trunk_shell and pouch are plain building blocks that the caller
// has to bind; the other public functions return meshes already bound. Vests follow the same
// trunk_sections as the shirt, so a change there moves both.
constexpr Colour buckle = rgb(0x9AA0A6);
constexpr Colour gunmetal = rgb(0x2C2F34);

constexpr Section trunk_sections[] = {
    {{0, 99, 0}, 16, 10.8f},        {{0, 106, 0}, 15.4f, 10.6f},    {{0, 113, 0.2f}, 15.4f, 10.8f},
    {{0, 121, 0.5f}, 16.2f, 11.4f}, {{0, 129, 0.8f}, 17.2f, 12},    {{0, 137, 0.8f}, 18, 12.2f},
    {{0, 144, 0.2f}, 18.4f, 11.2f}, {{0, 150, -0.6f}, 16.4f, 8.8f}, {{0, 154, -1}, 7.5f, 6.4f},
};

// One strap runs from the chest over the shoulder and down the back, then is mirrored. `bottom`
// has to lie below 133, the lowest fixed point, or the path would double back.
Mesh shoulder_straps(Colour colour, float width, float bottom) {
    const auto at = [width](float x, float y, float z) { return Section{{x, y, z}, width / 2, 0.7f}; };
    return tube({at(7.5f, bottom, 11.4f), at(9, 134, 13.6f), at(9.6f, 145, 11.6f), at(10, 152.4f, 6), at(10, 154, -1),
                 at(10, 152, -8), at(9, 144, -11.6f), at(7, 133, -12), at(5, bottom, -11.2f)},
                colour, {4})
        .with_mirror_image();
}

}  // namespace

// Picks whole sections, both limits included, and does not interpolate: 113 to 129 yields the
// rings at 113, 121 and 129, while a bottom of 107 would also start at 113. The range should take
// in at least two rings.
Mesh trunk_shell(float bottom, float top, float thickness, Colour colour) {
    std::vector<Section> sections;
    for (const auto& [centre, width, depth] : trunk_sections) {
        if (centre.y >= bottom && centre.y <= top) sections.push_back({centre, width + thickness, depth + thickness});
    }
    return stack(sections, colour, {12, 0.35f});
}

Mesh pouch(Vec3 centre, Vec3 size, Colour colour) {
    // The flap juts out a little over the top and sides. On a pouch 12 high it is 4.32 high and
    // ends 0.36 above the top.
    const Vec3 flap_size{size.x + 0.5f, size.y * 0.36f, size.z + 0.6f};
    return box(centre, size, colour) + box(centre + Vec3{0, size.y * 0.35f, 0}, flap_size, colour.shaded(1.2f));
}

Mesh belt(Colour colour) {
    const Mesh band = stack({{{0, 99, 0}, 17, 11.8f}, {{0, 104, 0}, 16.6f, 11.6f}}, colour, {12, 0.35f});
    return (band + box({0, 101.5f, 11.8f}, {5, 4, 1}, buckle) + pouch({-10, 100, -12}, {8, 9, 5}, colour.shaded(1.15f)))
        .bound_to(bone::pelvis);
}

Mesh harness(Colour colour) {
    const Mesh pouches = pouch({9.5f, 113, 12.6f}, {8.5f, 11, 5}, colour).with_mirror_image();
    return on_trunk(shoulder_straps(colour, 4.4f, 104) + box({0, 136, 13.4f}, {18, 2.2f, 1.2f}, colour.shaded(0.8f)) +
                    pouches);
}

Mesh magazine_pouches(Colour colour) {
    const Mesh one = pouch({-7.6f, 121, 15.4f}, {6.4f, 12, 4}, colour);
    // The pouches sit at x -7.6, 0 and 7.6. They come back already bound, so the vests add them
    // outside their own on_trunk.
    return on_trunk(one.repeated(3, Mat4::translation({7.6f, 0, 0})));
}

Mesh plate_carrier(Colour colour) {
    const Mesh plates =
        box({0, 135, 12.6f}, {23, 19, 4.4f}, colour, 1.2f) + box({0, 133, -11.6f}, {25, 26, 4.4f}, colour, 1.2f);
    // The plates begin below the top of the shell, at 125.5 in front and 120 behind, so that the
    // two overlap.
    return on_trunk(trunk_shell(113, 129, 1.6f, colour.shaded(0.85f)) + plates +
                    shoulder_straps(colour.shaded(0.85f), 5.6f, 125)) +
           magazine_pouches(colour.shaded(1.12f));
}

Mesh heavy_vest(Colour colour) {
    const Mesh collar = stack({{{0, 150, -1}, 11.5f, 10}, {{0, 157, -1.6f}, 9, 8.4f}}, colour.shaded(0.8f));
    const Mesh name_tape = box({0, 139.5f, 14.2f}, {15, 3.2f, 0.8f}, mix(colour, white, 0.55f));
    return on_trunk(trunk_shell(106, 150, 1.5f, colour) + collar + name_tape) + magazine_pouches(colour.shaded(0.78f));
}

Mesh backpack(Colour colour) {
    // The pack's front face, at z -11.5, lies against the back. A single bone carries it, so it
    // stays rigid when the spine bends.
    return (box({0, 134, -17}, {26, 30, 11}, colour, 2.4f) +
            box({0, 145, -17.4f}, {27, 10, 12}, colour.shaded(1.18f), 2) +
            pouch({0, 127, -23}, {16, 11, 3}, colour.shaded(0.85f)))
        .bound_to(bone::spine2);
}

Mesh radio(Colour colour) {
    // The aerial starts half a centimetre below the top of the pouch, so it does not float above
    // it.
    return (pouch({-7, 136, -15.4f}, {8, 15, 5}, colour) + rod({-9, 143, -15.4f}, {-10, 160, -16}, 0.45f, gunmetal, 4))
        .bound_to(bone::spine2);
}

Mesh knee_pads(Colour colour) {
    return on_legs(slab({{6, 58.5f}, {10.2f, 57}, {11.2f, 51.5f}, {9.2f, 45.5f}, {5, 44.5f}}, 10, colour, 1.4f)
                       .moved({10.3f, 0, 0})
                       .with_mirror_image());
}

Mesh holster(Colour colour) {
    const Mesh sheath = slab({{-3, 88}, {5.5f, 88}, {5, 71}, {1, 71}, {-1, 80}}, 4, colour, 0.7f);
    const Mesh butt = slab({{-6, 93.5f}, {4, 92}, {4, 88}, {-5.5f, 89.5f}}, 2.6f, gunmetal);
    // Worn on the right only, hence no mirror image. The shift brings the sheath's inner face to x
    // 18.6, the outside of the thigh at y 80.
    return (sheath + butt).moved({20.6f, 0, 0}).bound_to(bone::right_thigh);
}

}  // namespace sample::models
