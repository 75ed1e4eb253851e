// The names and places of the weapons' files.
#include "Tools/SampleData/Models/Weapons/WeaponFiles.h"

#include "Common/Rules/Weapons.h"
#include "Tools/SampleData/Kit/Encoders.h"
#include "Tools/SampleData/Kit/Parallel.h"
#include "Tools/SampleData/Models/Export.h"
#include "Tools/SampleData/Models/Rasteriser.h"
#include "Tools/SampleData/Models/Soldiers/Skeleton.h"
#include "Tools/SampleData/Models/Weapons/Props.h"
#include "Tools/SampleData/Models/Weapons/ViewModel.h"

namespace sample::models {
namespace {

using brn::WeaponClass;
using brn::WeaponDef;

// Weapons are dark, and so is what their pictures are drawn on.
constexpr float picture_exposure = 1.35f;
constexpr Colour picture_outline = grey(0.85f, 0.45f);

// A plating is itself a function from colour to colour, so it can be handed straight to
// `recoloured`. Without one the result is an unchanged copy.
Mesh plated(const Mesh& mesh, const WeaponDesign& design) {
    return design.plating ? mesh.recoloured(*design.plating) : mesh;
}

// Both meshes are exported with one palette, and its picture is added only after them, when
// neither can put further colours into it. Moving the picture ahead of an export would leave it
// without that mesh's colours.
void add_first_person_folder(Collector& files, const WeaponDef& weapon, const WeaponDesign& design) {
    const std::string folder = "bhw/qv_a_" + weapon.name + "/";
    const ViewModel view = view_model_of(design.shape);
    Palette palette("qv_a_" + weapon.name + "_colours");

    // A weapon with a skin stays plain: the game lays the skin over it.
    const Mesh gun = weapon.skin.empty() ? plated(view.weapon, design) : view.weapon;
    files.add(LibraryKind::weapon, folder + "qv_a_g_" + weapon.name + ".lma",
              export_piece(gun, "weapon_mesh", view.rig, palette));
    files.add(LibraryKind::weapon, folder + "qv_a_hand.lma", export_piece(view.hands, "hands_mesh", view.rig, palette));
    // Only the first `moving_bones` bones go into a clip. The markers behind them have no motion
    // of their own, so the rig must keep the moving bones in front.
    for (const Motion& clip : view.clips) {
        files.add(LibraryKind::weapon, folder + "qv_a_m_" + weapon.name + "_" + clip.name + ".lma",
                  export_motion(clip, view.rig, 0, view.moving_bones));
    }
    palette.add_picture(files, LibraryKind::weapon, folder + palette.name() + ".png");
    // The skin picture carries the plating that the mesh above was left without, so the two
    // conditions belong together. A skinned weapon whose design has no plating gets no skin
    // picture here.
    if (!weapon.skin.empty() && design.plating) {
        palette.add_picture(files, LibraryKind::weapon, "bhw/qv_a_texture/" + weapon.skin + ".jpg", *design.plating);
    }
}

// One name serves as the mesh's name, the palette's name and the stem of both files, so the model
// and its picture stay a pair.
void add_rigid_model(Collector& files, const std::string& name, const Mesh& mesh, const Rig& markers) {
    Palette palette(name);
    files.add(LibraryKind::force, "weapon/" + name + ".lma", export_piece(mesh, name, markers, palette));
    palette.add_picture(files, LibraryKind::force, "weapon/" + name + ".png");
}

// Writes the model with markers for the grip, the muzzle and the ejection port, then a two-bone
// skeleton that says where the hand holds it. The grip needs no offset because a shape's origin is
// the middle of the right fist.
void add_carried_model(Collector& files, const WeaponDef& weapon, const WeaponDesign& design) {
    const WeaponShape& shape = design.shape;
    const Rig markers = {{"grip"}, {"flame", 0, shape.muzzle}, {"cartridge", 0, shape.ejection_port}};
    add_rigid_model(files, weapon.carried, plated(shape.whole(), design), markers);

    const std::string point = weapon.carried + "_point";
    // The hand bone's name is read from the soldier's rig, so it follows if that rig renames the
    // bone.
    const Rig in_hand = {{soldier_rig()[bone::right_hand].name}, {point, 0, grip_from_wrist}};
    files.add(LibraryKind::force, "point/" + point + ".lma", export_skeleton(in_hand));
}

// The words become part of the shop picture's file name, and some differ from the class names:
// machine guns give "mg", blades "knife" and grenades "hg". There is no default case, so a
// compiler can warn when a new class is left out.
const char* picture_class(WeaponClass weapon_class) {
    switch (weapon_class) {
        case WeaponClass::rifle: return "rifle";
        case WeaponClass::smg: return "smg";
        case WeaponClass::sniper: return "sniper";
        case WeaponClass::machine_gun: return "mg";
        case WeaponClass::shotgun: return "shotgun";
        case WeaponClass::pistol: return "pistol";
        case WeaponClass::melee: return "knife";
        case WeaponClass::throwing: return "hg";
    }
    // Reached only by a value that is none of the classes above.
    return "rifle";
}

// Turned so that the camera sees it from the side, pointing right.
Mesh side_view(const WeaponDesign& design) {
    const Mesh mesh = plated(design.shape.whole(), design);
    // A grenade has no barrel to point, so it is only tilted a little and skips the turns below.
    if (design.shape.handling == Handling::grenade) return mesh.placed({}, {.roll = 18});
    const Vec3 size = mesh.bounds().size();
    // Only a blade that is taller than it is deep needs laying down: 30 high and 4 deep gets the
    // extra turn, 4 high and 30 deep does not. Guns get the plain quarter turn.
    const Mat4 laid_down =
        design.shape.handling == Handling::blade && size.y > size.z ? turned({.pitch = -90}) : Mat4{};
    return mesh.transformed(laid_down * turned({.yaw = 90}));
}

// As wide as the weapon needs, but no wider than `max_width`.
Shot snug_shot(const Mesh& mesh, int max_width, int height) {
    constexpr float margin = 2;
    const eng::Box bounds = mesh.bounds();
    // The full width is used first to find the scale, then the width is cut to what the mesh fills
    // at that scale. At 3 pixels a centimetre a mesh 90 cm wide gives 270 + 2 * 2 = 274 pixels.
    Shot shot = framing(bounds, max_width, height, margin);
    shot.width = static_cast<int>(bounds.size().x * shot.pixels_a_cm + 2 * margin);
    shot.exposure = picture_exposure;
    return shot;
}

// The game reads a picture by its content, so those that must be called ".bmp" can still have alpha.
void add_pictures(Collector& files, const WeaponDef& weapon, const WeaponDesign& design) {
    const Mesh side = side_view(design);
    const Mesh angled = side.placed({}, {-9, 7, 0});
    // Weapons outside the primary slot get a margin of 10 instead of 4, which keeps small ones
    // from filling the picture.
    Shot shop = framing(angled.bounds(), 288, 112, weapon.slot == brn::WeaponSlot::primary ? 4 : 10);
    shop.exposure = picture_exposure;
    const std::string shop_name =
        std::string("qv_a_") + picture_class(weapon.weapon_class) + "_" + weapon.name + "_lb.tga";
    files.add(LibraryKind::lobby, shop_name, encode_tga(outlined(photograph(angled, shop), picture_outline)));

    const auto add_hud_picture = [&](const std::string& name, const eng::Image& picture) {
        files.add(LibraryKind::menu, "inf/weapon/" + name, encode_tga(picture));
    };
    add_hud_picture(weapon.name + ".tga", outlined(photograph(side, snug_shot(side, 300, 110)), picture_outline));
    add_hud_picture("h_" + weapon.name + ".bmp", outlined(photograph(side, snug_shot(side, 190, 60)), picture_outline));
    // Only the green channel is read, as a measure of lightness, and lifted into pale greys: 0.2
    // becomes 0.72 and 0.76 becomes 1. The shot below is framed by `side`, which has the same
    // outline.
    const Mesh chalk = side.recoloured([](Colour colour) { return grey(0.62f + colour.g / 2); });
    add_hud_picture("w_" + weapon.name + ".bmp", outlined(photograph(chalk, snug_shot(side, 130, 40)), grey(0, 0.6f)));
}

void add_cartridge(Collector& files, const std::string& name, const Mesh& mesh) {
    Palette palette(name);
    files.add(LibraryKind::weapon, "cartridge/" + name + ".fpd", export_cartridge(mesh, palette));
    palette.add_picture(files, LibraryKind::weapon, "cartridge/" + name + ".jpg");
}

}  // namespace

void add_weapon_files(Collector& files) {
    const std::span<const WeaponDef> weapons = brn::base_weapons();
    // Weapons may be handled at the same time, so `files` is the one thing they share and has to
    // accept calls from several threads. A weapon without a design is reported and skipped, while
    // the others are still made.
    parallel_for_each(weapons, [&files](const WeaponDef& weapon) {
        const std::optional<WeaponDesign> design = weapon_design(weapon.name);
        if (!design) return files.fail("the weapon " + weapon.name + " has no design");
        add_first_person_folder(files, weapon, *design);
        if (!weapon.carried.empty()) add_carried_model(files, weapon, *design);
        add_pictures(files, weapon, *design);
    });
}

void add_weapon_folder(Collector& files, const WeaponDef& like, const std::string& name, const Plating& plating) {
    std::optional<WeaponDesign> design = weapon_design(like.name);
    if (!design) return files.fail("the weapon " + like.name + " has no design");
    // Replaces whatever plating the base design had, so a special edition can serve as the model
    // too.
    design->plating = plating;
    WeaponDef weapon = like;
    weapon.name = name;
    // With a skin name left in place, the mesh would stay plain and the plating would go into a
    // picture named after the base weapon's skin. Clearing it puts the plating on the mesh itself.
    weapon.skin.clear();
    add_first_person_folder(files, weapon, *design);
}

void add_prop_files(Collector& files) {
    add_rigid_model(files, "qv_c_cannon_body", cannon().transformed(match_facing()), {});
    files.add(LibraryKind::force, "weapon/qv_c_cannon_bone.lma", export_skeleton({{"carriage"}}));
    add_rigid_model(files, "qv_a_cannon_bullet", cannon_ball(), {});
    add_cartridge(files, "cartridge", rifle_case());
    add_cartridge(files, "cartridge_sg", shotgun_shell());
}

}  // namespace sample::models
