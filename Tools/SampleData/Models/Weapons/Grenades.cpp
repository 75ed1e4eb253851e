// Grenades: five bodies, told apart by outline and colour, under one fuse.
#include "Tools/SampleData/Models/Solids.h"
#include "Tools/SampleData/Models/Weapons/WeaponShape.h"

namespace sample::models {
namespace {

// Builds a grenade as a body chosen by name, a fuse common to them all, and a pin kept as a mesh
// of its own. The body is centred near the origin and reaches up to `shoulder`, where the fuse
// takes over, so a new body has to end at about that height. An unknown name yields no shape, and
// this is settled before fuse and pin are built.
constexpr int sides = 10;
constexpr float shoulder = 4.6f;  // where the fuse begins
// Places the ring, one end of the pin and the support point together.
constexpr Vec3 ring_centre{-2.9f, shoulder + 1.2f, -0.4f};

Mesh band(float level, float height, float radius, Colour colour) {
    return rod({0, level, 0}, {0, level + height, 0}, radius, colour, sides);
}

Mesh canister(Colour colour, Colour marking) {
    // Bands have radius 2.87 over a wall of 2.8, and sit on its straight part, y = -6 to 4.
    return lathe({}, upward, {{-6.4f, 2.5f}, {-6, 2.8f}, {4, 2.8f}, {shoulder, 1.6f}}, colour, sides) +
           band(2, 1.5f, 2.87f, marking) + band(-5.4f, 0.6f, 2.87f, marking);
}

std::optional<Mesh> body_of(std::string_view name) {
    if (name == "m67")
        return ball({0, 0.7f, 0}, {3.5f, 3.9f, 3.5f}, rgb(0x58663F), 12) + band(3.4f, 0.6f, 2.7f, rgb(0xD9BE3C));
    if (name == "rgd5")
        return ball({0, 0.4f, 0}, {3, 4.4f, 3}, rgb(0x4F7A48), 12) + band(0, 0.6f, 3.15f, rgb(0x3B5A36));
    if (name == "m18") return canister(rgb(0x8B938C), rgb(0xE8E6DE));
    if (name == "vx") return canister(rgb(0xC2B23A), rgb(0x2F7A3A));
    if (name != "flashbang") return std::nullopt;
    const Mesh holes =
        rod({-2.86f, -3.6f, 0}, {2.86f, -3.6f, 0}, 0.6f, bright_steel, 6).repeated(3, Mat4::translation({0, 2, 0}));
    // A rod runs right through the can and shows at both ends, so three turns of 60 degrees give
    // six columns of holes.
    return canister(dark_steel, rgb(0x5FA8D8)) + holes.repeated(3, turned({.yaw = 60}));
}

Mesh fuse() {
    const Mesh lever = slab({{-1.2f, shoulder + 2.8f},
                             {1.8f, shoulder + 2.8f},
                             {3.7f, shoulder - 0.6f},
                             {3.9f, -2.6f},
                             {3.6f, -2.6f},
                             {3.3f, shoulder - 0.8f},
                             {1.5f, shoulder + 2.3f},
                             {-1.2f, shoulder + 2.3f}},
                            1.4f, bright_steel.shaded(0.75f));
    // The collar starts 0.4 below the shoulder to close the seam with bodies of different shapes.
    return band(shoulder - 0.4f, 1, 1.2f, blued_steel) +
           box({0, shoulder + 1.4f, 0}, {1.7f, 2, 2.2f}, blued_steel.shaded(1.3f), 0.2f) +
           lever.placed({}, {.yaw = 110});
}

}  // namespace

std::optional<WeaponShape> grenade_shape(std::string_view name) {
    const std::optional<Mesh> body = body_of(name);
    if (!body) return std::nullopt;
    // The pin runs from x = -1.5, within the ring, to 1.3, and so comes out on the far side of the
    // fuse block, which ends at 0.85.
    const Mesh pin = hoop(ring_centre, forward, 1.5f, 0.25f, 0.25f, bright_steel, sides) +
                     rod(ring_centre + rightward * 1.4f, ring_centre + rightward * 4.2f, 0.14f, bright_steel, 4);
    return WeaponShape{.handling = Handling::grenade, .body = *body + fuse(), .action = pin, .support = ring_centre};
}

}  // namespace sample::models
