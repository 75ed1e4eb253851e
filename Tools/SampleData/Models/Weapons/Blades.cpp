// Knives and whatever else is swung.
#include <algorithm>

#include "Tools/SampleData/Models/Solids.h"
#include "Tools/SampleData/Models/Weapons/WeaponShape.h"

namespace sample::models {
namespace {

// Builds the meshes of knives, tools and other swung things from simple solids, and hands them out
// by name. The hand's place is at the origin and y runs along the handle, so hilts, blades and
// fittings written apart from one another meet without any fitting step. Side outlines are given
// as z, then y. `blade_shape` finds the name in the `blades` table and calls the function stored
// beside it, so a mesh is made on request and nothing is kept between calls.
constexpr Colour ash_wood = rgb(0xA9773F);
constexpr Colour olive_drab = rgb(0x58663F);

// The guard fills y = 5.95 to 6.85, so a blade outline that starts at y = 6 has its root hidden
// inside it. Move one and the other has to follow.
Mesh hilt(Colour grip, Colour fittings, float guard_length) {
    // At 1.4 by 1.7 the winding is larger than the grip at its thickest, 1.35 by 1.65, so it shows
    // along the whole grip. Its four copies start at y = -4.4, -1.7, 1 and 3.7.
    const Mesh winding = stack({{{0, -4.4f, 0}, 1.4f, 1.7f}, {{0, -3.9f, 0}, 1.4f, 1.7f}}, grip.shaded(0.65f));
    return stack({{{0, -6, 0}, 1.2f, 1.5f}, {{0, 0, 0}, 1.35f, 1.65f}, {{0, 6, 0}, 1.2f, 1.5f}}, grip) +
           winding.repeated(4, Mat4::translation({0, 2.7f, 0})) +
           stack({{{0, -7.4f, 0}, 1.2f, 1.5f}, {{0, -6, 0}, 1.5f, 1.9f}}, fittings) +
           box({0, 6.4f, 0}, {2.2f, 0.9f, guard_length}, fittings, 0.25f);
}

// `z` is the back edge of the blade: a tooth is rooted 0.3 inside it and points 0.55 out. Teeth
// are as high as their spacing, 1.2, so they join up. Seven from y = 9 end at 17.4, and the back
// edge has to be straight that far.
Mesh saw_back(float z, float from, int teeth) {
    return slab({{z + 0.3f, from}, {z - 0.55f, from + 0.2f}, {z + 0.3f, from + 1.2f}}, 0.3f, bright_steel.shaded(0.7f))
        .repeated(teeth, Mat4::translation({0, 1.2f, 0}));
}

Mesh combat_knife(Colour grip, Colour fittings, Colour steel) {
    // The dark strip is 0.66 wide against the blade's 0.6, which lets it show on both faces.
    return hilt(grip, fittings, 6.4f) +
           blade({{-1.7f, 6}, {1.8f, 6}, {1.9f, 18}, {1.1f, 22.4f}, {-0.7f, 26}, {-1.7f, 20}}, 0.6f, 0.7f, steel) +
           box({0, 13, -0.4f}, {0.66f, 10, 0.5f}, steel.shaded(0.6f)) + saw_back(-1.7f, 9, 7);
}

Mesh bayonet() {
    return combat_knife(olive_drab, dark_steel, rgb(0x8E969F));
}

Mesh golden_anniversary_knife() {
    return combat_knife(rgb(0x7A1F24), brass, rgb(0xC9A84C));
}

Mesh blue_anniversary_knife() {
    return combat_knife(rgb(0xD8D2C0), bright_steel, rgb(0x5C86B5));
}

Mesh shark_knife() {
    return hilt(black_plastic, bright_steel, 7.4f) + saw_back(-2.2f, 8, 9) +
           blade({{-2.2f, 6},
                  {1.8f, 6},
                  {1.4f, 11},
                  {3.2f, 20},
                  {1.8f, 27},
                  {-2.6f, 32},
                  {-1.6f, 24},
                  {-3.6f, 21},
                  {-2.2f, 19.4f}},
                 0.7f, 0.7f, rgb(0x6F8794));
}

Mesh machete() {
    return hilt(black_plastic, dark_steel, 4.6f) +
           blade({{-1.6f, 6}, {1.8f, 6}, {3.2f, 34}, {2, 42}, {-2, 47}, {-2, 34}}, 0.5f, 0.9f, rgb(0x7F878F));
}

Mesh jungle_machete() {
    return hilt(walnut, brass, 5) +
           blade({{-1.6f, 6}, {1.7f, 6}, {2.2f, 16}, {7, 29}, {9.4f, 37}, {9.6f, 44}, {3, 37}, {-1.6f, 20}}, 0.6f, 0.9f,
                 rgb(0x5C6660));
}

Mesh cutlass() {
    // The bow starts inside the guard, which reaches z = 4, and ends inside the pommel, so neither
    // end is seen.
    const Mesh knuckle_bow = tube(
        {{{0, 6.4f, 3}, 1.4f, 0.3f}, {{0, 3, 6.2f}, 1.2f, 0.3f}, {{0, -4, 5.8f}, 0.8f, 0.3f}, {{0, -7, 1}, 0.6f, 0.3f}},
        brass, {4});
    return hilt(walnut, brass, 8) + knuckle_bow +
           blade({{-1.3f, 6}, {1.6f, 6}, {1.6f, 30}, {0, 48}, {-6, 62}, {-3.6f, 47}, {-1.7f, 30}}, 0.6f, 0.7f,
                 bright_steel);
}

Mesh hatchet() {
    const Mesh haft = stack(
        {{{0, -8, -0.6f}, 1.3f, 2}, {{0, -4, 0}, 1.2f, 1.6f}, {{0, 14, 0.5f}, 1.1f, 1.5f}, {{0, 29, 0}, 1.1f, 1.6f}},
        ash_wood);
    return haft + box({0, 25, -0.4f}, {2.9f, 5.4f, 6}, rgb(0xA5342B), 0.5f) +
           blade({{1, 22.4f}, {6, 21}, {10, 17.6f}, {11.6f, 24}, {10.6f, 29.8f}, {1, 27.6f}}, 1.6f, 1.3f,
                 rgb(0x8E969F));
}

Mesh shovel() {
    // The socket covers y = 19 to 34: it swallows the end of the shaft at 24 and overlaps the
    // blade, which starts at 25.
    return rod({0, -9, 0}, {0, 24, 0}, 1.4f, ash_wood) + ball({0, -9.5f, 0}, {2, 2, 2}, ash_wood, 6) +
           lathe({0, 19, 0}, upward, {{0, 1.7f}, {7, 1.7f}, {15, 0.4f}}, olive_drab.shaded(0.85f)) +
           blade({{-7, 25}, {7, 25}, {7, 38}, {0, 46}, {-7, 38}}, 0.8f, 0.8f, olive_drab);
}

Mesh scissors() {
    const Mesh half =
        blade({{-1.4f, 5}, {1.4f, 5}, {2.6f, 16}, {1.6f, 32}, {-1, 44}, {-1.2f, 16}}, 0.7f, 0.6f, bright_steel) +
        hoop({0, 0.4f, 0}, rightward, 5, 1.3f, 1.8f, rgb(0xB8352C), 10);
    // Both halves turn about the rivet at y = 14, so they still cross there whatever the two
    // angles are. The second is shifted by 0.7, the thickness of a half, to lie beside the first
    // and not in it.
    return half.transformed(turned_about({0, 14, 0}, {.pitch = 7})) +
           half.scaled({1, 1, -1}).transformed(turned_about({0, 14, 0}, {.pitch = -12})).moved({0.7f, 0, 0}) +
           rod({-0.8f, 14, 0}, {1.5f, 14, 0}, 0.9f, brass);
}

Mesh claw() {
    const Mesh talon = blade({{3, 1.3f}, {3, -1.3f}, {13, -0.4f}, {21, -2}, {27, -6}, {22, 0.8f}, {13, 2.6f}}, 0.6f,
                             0.5f, bright_steel);
    const Mesh frame = box({0, 0, 4.6f}, {2.6f, 13, 1.8f}, rgb(0x8E2A26), 0.5f) +
                       box({0, -6, 2}, {1.6f, 1, 5}, brass).repeated(2, Mat4::translation({0, 12, 0}));
    // The talons turn about their root, which the move then puts at z = 4, inside the bar of the
    // frame. Starting at -4.2 centres the three copies on the grip.
    return rod({0, -6, 0}, {0, 6, 0}, 1.3f, black_plastic) + frame +
           talon.transformed(turned_about({0, 0, 3}, {.pitch = 32}))
               .moved({0, -4.2f, 1})
               .repeated(3, Mat4::translation({0, 4.2f, 0}));
}

struct Blade {
    std::string_view name;
    Mesh (*make)();
};

// A new shape can be asked for once it has a row here; names must match exactly.
constexpr Blade blades[] = {
    {"m9", bayonet},
    {"ax_hatchet", hatchet},
    {"machete", machete},
    {"jungle_machete", jungle_machete},
    {"shovel", shovel},
    {"large_scissors", scissors},
    {"dragon_claw", claw},
    {"shark_m10", shark_knife},
    {"flintlock_sword_m", cutlass},
    {"7th_knife_2004", golden_anniversary_knife},
    {"7th_knife_2006", blue_anniversary_knife},
};

}  // namespace

std::optional<WeaponShape> blade_shape(std::string_view name) {
    const auto found = std::ranges::find(blades, name, &Blade::name);
    if (found == std::end(blades)) return std::nullopt;
    // Handling and body are all that is set; the other members keep their defaults.
    return WeaponShape{.handling = Handling::blade, .body = found->make()};
}

}  // namespace sample::models
