// The pirates' cannon and the spent cases.
#include "Tools/SampleData/Models/Weapons/Props.h"

#include "Tools/SampleData/Models/Solids.h"
#include "Tools/SampleData/Models/Weapons/WeaponShape.h"

namespace sample::models {
namespace {

constexpr Colour cast_iron = rgb(0x3A3D44);
constexpr Colour oak = rgb(0x86552F);

// The hub is as high as the radius, so wheels of 24 and 19 both touch y = 0. The axle starts 27
// inwards of the hub at x = 27, thus on the centre plane, where its mirror image meets it.
Mesh wheel(float z, float radius) {
    const Vec3 hub{27, radius, z};
    return lathe(hub, rightward, {{0, radius - 2}, {7, radius - 2}}, oak.shaded(0.85f), 12) +
           hoop(hub + rightward * 3.5f, rightward, radius, 2, 8, cast_iron, 12) +
           lathe(hub, rightward, {{-27, 3.5f}, {11, 3.5f}}, cast_iron);
}

}  // namespace

Mesh cannon() {
    const Vec3 mouth{0, 80, 90};
    const Vec3 axis = eng::normalize({0, 0.1f, 1});
    // Distances count from the mouth, so those behind it are negative. The radius must exceed the
    // barrel's at that place, as 17.4 does against about 16.2 at -100, or the ring would vanish
    // inside.
    const auto ring = [&](float along, float radius) {
        return lathe(mouth, axis, {{along, radius}, {along + 4, radius}}, brass.shaded(0.8f), 12);
    };
    const Mesh barrel =
        lathe(mouth, axis,
              {{-166, 3}, {-162, 6}, {-156, 3.5f}, {-152, 13}, {-144, 18}, {-70, 15}, {-14, 12}, {-6, 15}, {0, 14}},
              cast_iron, 12) +
        lathe(mouth, axis, {{-1, 9.5f}, {0.3f, 9.5f}}, recess, 12) + ring(-142, 19) + ring(-100, 17.4f) +
        ring(-50, 15.2f) + rod({-29, 70, 4}, {29, 70, 4}, 5, cast_iron);
    const Mesh cheek =
        slab({{-68, 16}, {36, 16}, {32, 68}, {-14, 68}, {-14, 54}, {-40, 54}, {-40, 38}, {-68, 38}}, 8, oak, 1)
            .moved({22, 0, 0});
    const Mesh bed =
        box({0, 22, -16}, {38, 8, 100}, oak.shaded(0.8f)) + box({0, 37, -46}, {20, 24, 18}, oak.shaded(0.9f));
    // Barrel and bed already straddle the centre plane. Mirroring them as well would lay a second
    // copy over the first.
    return barrel + bed + (cheek + wheel(20, 24) + wheel(-50, 19)).with_mirror_image();
}

Mesh cannon_ball() {
    return ball({}, {16, 16, 16}, cast_iron, 12);
}

// The bore sits 0.02 ahead of the case's end, which keeps the two surfaces out of one plane.
Mesh rifle_case() {
    return lathe({}, forward, {{-2.2f, 0.52f}, {1.1f, 0.48f}, {1.5f, 0.33f}, {2.2f, 0.33f}}, brass) +
           bore({0, 0, 2.22f}, 0.25f);
}

Mesh shotgun_shell() {
    return lathe({}, forward, {{-3, 1.05f}, {-1.7f, 1}}, brass) +
           lathe({}, forward, {{-1.7f, 0.95f}, {3, 0.95f}}, rgb(0xB8352C)) + bore({0, 0, 3.02f}, 0.75f);
}

}  // namespace sample::models
