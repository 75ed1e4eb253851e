// A part is shown on as much of a grey dummy as it takes to tell what it is.
#include "Tools/SampleData/Models/Soldiers/SoldierPictures.h"

#include "Tools/SampleData/Models/Rasteriser.h"
#include "Tools/SampleData/Models/Soldiers/SoldierMotions.h"
#include "Tools/SampleData/Models/Soldiers/WornParts.h"
#include "Tools/SampleData/Models/Weapons/WeaponShape.h"

namespace sample::models {
namespace {

// Draws portraits of dressed soldiers and shop icons of the parts they wear. A portrait poses a
// whole body with a rifle, while an icon gets its mesh from on_display(), which picks the pose,
// the angle and how much of the dummy to show by the slot. Both are then photographed with the
// same exposure and given the same outline.
constexpr int icon_side = 128;
constexpr float exposure = 1.2f;
constexpr Colour outline = grey(0.85f, 0.4f);
constexpr Colour dummy_grey = rgb(0x8B9096);

// A soldier faces +z, away from the camera, until he is turned.
constexpr float from_front = 152;
constexpr float from_side = 115;
constexpr float from_behind = -22;

Outfit dummy() {
    Outfit outfit;
    outfit.skin = dummy_grey.shaded(1.15f);
    outfit.hair = dummy_grey.shaded(0.6f);
    outfit.shirt = dummy_grey;
    outfit.trousers = dummy_grey;
    return outfit;
}

Mesh right_half(Mesh mesh) {
    // A facet goes by its centre, so one that straddles the middle is kept or dropped whole, and
    // one centred exactly on it stays.
    std::erase_if(mesh.facets, [](const Facet& facet) { return facet.centre().x < 0; });
    return mesh;
}

// Turned to the camera.
Mesh on_display(std::string_view design, std::string_view slot_name) {
    const auto seen = [](const Mesh& mesh, float yaw) {
        // The yaw acts before the pitch, so the slight tilt is the same towards the camera
        // whichever side is shown.
        return mesh.transformed(turned({.yaw = yaw}) * turned({.pitch = 8}));
    };
    const auto at_ease = [](const Mesh& mesh) { return posed(mesh, soldier_rig(), menu_motion().pose_at(0)); };
    if (const auto piece = worn_piece(design, dummy())) {
        if (slot_name == "Arms") return seen(right_half(*piece).placed({}, {.pitch = 35}), -from_side);
        if (slot_name == "Feet") return seen(*piece, from_side + 15);
        return seen(slot_name == "Torso" ? at_ease(*piece) : *piece, from_front);
    }

    // A design that is unknown here too leaves an empty mesh, and the slots below then show the
    // bare dummy.
    const Mesh object = worn_object(design, 1).value_or(Mesh{});
    if (slot_name == "Head" || slot_name == "Face") return seen(object + head_piece(dummy()), from_front);
    if (slot_name == "Torso" || slot_name == "Arms") return seen(at_ease(object + torso_piece(dummy())), from_front);
    if (slot_name == "Legs") return seen(object + legs_piece(dummy()), from_front);

    // For other slots the object is shown alone, from where it sits on the body: from behind if
    // its centre lies more than 12 back, from the side if it is more than 16 off the middle.
    const Vec3 centre = object.bounds().centre();
    if (centre.z < -12) return seen(object, from_behind);
    return seen(object, std::abs(centre.x) > 16 ? from_side : from_front);
}

}  // namespace

eng::Image portrait(const Outfit& outfit, const Posture& posture) {
    // The rifle is placed by the right fist, whose axes are those of a gun. It joins the soldier
    // after he is posed, since it is already where it belongs.
    const Mesh rifle = weapon_design("m4a1")->shape.whole().transformed(posture.right_hand);
    const Mesh soldier = posed(whole_body(outfit), soldier_rig(), pose_of(posture)) + rifle;
    // At 1.05 pixels a centimetre, 200 pixels show about 190 cm, from just below the ground to
    // about 187.
    const Shot shot{.width = 100, .height = 200, .centre = {12, 92}, .pixels_a_cm = 1.05f, .exposure = exposure};
    return outlined(photograph(soldier.placed({}, {.yaw = 145}), shot), outline);
}

eng::Image part_icon(std::string_view design, std::string_view slot_name) {
    const Mesh mesh = on_display(design, slot_name);
    Shot shot = framing(mesh.bounds(), icon_side, icon_side, 6);
    shot.exposure = exposure;
    return outlined(photograph(mesh, shot), outline);
}

}  // namespace sample::models
