// Pistols: a frame, and a slide that flies back with every shot.
#include <algorithm>

#include "Tools/SampleData/Models/Solids.h"
#include "Tools/SampleData/Models/Weapons/WeaponShape.h"

namespace sample::models {
namespace {

// frame() writes its own upper edge as 5.6, so slide and frame overlap by 0.2 and no gap shows
// between them. Change the two together.
constexpr float slide_bottom = 5.4f;
constexpr float slide_back = -3.8f;
constexpr Colour luminous_dot = rgb(0xC9F5B0);

struct Pistol {
    std::string_view name;
    float slide_front;  // ahead of the grip
    float muzzle_at;
    float slide_height;
    float rounding;  // of the slide's edges
    bool has_hammer;
    Colour slide;
    Colour frame;
    Colour grip;
};

constexpr Pistol pistols[] = {
    {"beretta", 15.5f, 17, 2.9f, 0.8f, true, blued_steel, dark_steel, black_plastic},
    {"deserteagle", 21, 21.3f, 3.9f, 0.9f, true, bright_steel, rgb(0x858C95), black_plastic},
    {"glock23", 14.5f, 14.8f, 2.9f, 0.35f, false, rgb(0x555A62), black_plastic, black_plastic},
    {"m945c", 14, 16.5f, 3, 0.6f, true, bright_steel, dark_steel, walnut},
    {"colt45", 17, 17.4f, 2.9f, 0.8f, true, rgb(0x5E646C), blued_steel, walnut},
    {"luger", 7.5f, 19, 2.4f, 0.7f, false, dark_steel, blued_steel, rgb(0x96562B)},
};

// Outline points give the distance ahead of the grip, then the height. The slide is kept apart
// from the frame because it becomes the shape's `action`, which has its own bone and moves when a
// shot is fired.
Mesh slide(const Pistol& pistol) {
    const float top = slide_bottom + pistol.slide_height;
    const float front = pistol.slide_front;
    const Mesh block = slab({{slide_back, slide_bottom},
                             {front - 0.6f, slide_bottom},
                             {front, slide_bottom + 0.8f},
                             {front, top},
                             {slide_back + 0.5f, top}},
                            2.8f, pistol.slide, pistol.rounding);
    // The ribs leave out the rounded edges above and below: beretta gets 2.9 - 2 * 0.8 = 1.3.
    // Twice the rounding must therefore stay below the slide's height. Their width of 2.86 lets
    // them stand 0.03 proud of the slide on either side.
    const Mesh serration = box({0, slide_bottom + pistol.slide_height / 2, slide_back + 1.5f},
                               {2.86f, pistol.slide_height - 2 * pistol.rounding, 0.25f}, pistol.slide.shaded(0.55f));
    const Mesh port = box({0.35f, top - 0.4f, 4.6f}, {1.7f, 0.9f, 3.4f}, pistol.slide.shaded(0.6f));
    const Mesh rear_sight = box({0.55f, top + 0.25f, slide_back + 1.2f}, {0.6f, 0.7f, 0.8f}, recess) +
                            box({0.55f, top + 0.3f, slide_back + 0.8f}, {0.26f, 0.26f, 0.1f}, luminous_dot);
    // The dot is centred on the sight's rear face, 1 + 0.8 / 2 = 1.4 behind the front, so half its
    // depth sticks out towards the eye.
    const Mesh front_sight = box({0, top + 0.25f, front - 1}, {0.45f, 0.7f, 0.8f}, recess) +
                             box({0, top + 0.3f, front - 1.4f}, {0.26f, 0.26f, 0.1f}, luminous_dot);
    return block + serration.repeated(5, Mat4::translation({0, 0, 0.65f})) + port + rear_sight.with_mirror_image() +
           front_sight;
}

// The barrel is part of this mesh and not of the slide, so it stays in place while the slide runs
// back.
Mesh frame(const Pistol& pistol, Vec3 muzzle) {
    // The lower limit matters for luger, whose 7.5 - 1.5 = 6 becomes 9.6; glock23 keeps its 13.
    const float front = std::max(pistol.slide_front - 1.5f, 9.6f);
    Mesh mesh =
        slab({{-5, 4.6f}, {-2, 3.8f}, {front - 0.6f, 3.8f}, {front, 5.6f}, {-4.4f, 5.6f}}, 2.7f, pistol.frame, 0.3f) +
        box({-1.4f, 4.9f, 3}, {0.4f, 0.5f, 2.4f}, bright_steel.shaded(0.7f)) +
        rod({0, muzzle.y, 0}, muzzle - forward * 0.05f, 0.7f, blued_steel.shaded(1.4f)) + bore(muzzle, 0.45f) +
        pistol_grip(pistol.grip, pistol.frame);
    if (pistol.has_hammer)
        mesh += slab({{-3.6f, 5.4f}, {-3.6f, 7.2f}, {-5.2f, 7.8f}, {-5.2f, 7}, {-4.4f, 5.4f}}, 0.7f, dark_steel);
    return mesh;
}

}  // namespace

std::optional<WeaponShape> pistol_shape(std::string_view name) {
    const auto pistol = std::ranges::find(pistols, name, &Pistol::name);
    if (pistol == std::end(pistols)) return std::nullopt;

    WeaponShape shape;
    shape.handling = Handling::pistol;
    // Set before the ejection port and the body, which both read it. For beretta the height is 5.4
    // + 2.9 * 0.55 = 6.995.
    shape.muzzle = {0, slide_bottom + pistol->slide_height * 0.55f, pistol->muzzle_at};
    shape.ejection_port = {1.5f, shape.muzzle.y + 1, 4.6f};
    shape.body = frame(*pistol, shape.muzzle);
    shape.action = slide(*pistol);
    shape.magazine =
        (box({0, -1, 0}, {2, 10, 3}, blued_steel.shaded(1.3f)) + box({0, -6.3f, 0}, {3, 0.9f, 4.8f}, dark_steel, 0.25f))
            .placed({}, grip_rake);
    // Downwards, tilted by the same rake as the magazine, so that the magazine slides out parallel
    // to its own sides.
    shape.magazine_exit = turned(grip_rake).transform_vector(-upward);
    shape.magazine_hold = shape.magazine_exit * 8;
    shape.support = {0, -1.4f, 0.6f};
    return shape;
}

}  // namespace sample::models
