// Hats, glasses, vests, packs and pouches. They cannot take off what a soldier wears already, so they are a size
// larger. None may reach far from the body, or shots at it would fall outside the hit boxes.
#include <map>

#include "Tools/SampleData/Models/Soldiers/Gear.h"
#include "Tools/SampleData/Models/Soldiers/Headgear.h"
#include "Tools/SampleData/Models/Soldiers/Skeleton.h"
#include "Tools/SampleData/Models/Soldiers/WornColours.h"
#include "Tools/SampleData/Models/Soldiers/WornParts.h"
#include "Tools/SampleData/Models/Solids.h"

namespace sample::models {
namespace {

using Designs = std::map<std::string_view, Mesh>;

// The path climbs and bows outwards while the radius shrinks from 2 to 0.1, which makes the point.
// Widths are measured along forward because the path runs mostly up and sideways; a reference
// direction close to the path would leave ring_around nothing to measure across. One horn is built
// at positive x and mirrored for the other.
Mesh horns(Colour colour) {
    return tube({{{6, 177, 3}, 2}, {{10, 181, 2}, 1.5f}, {{9.5f, 187, 0}, 0.1f}}, colour, {5, 0, forward})
        .with_mirror_image();
}

// The ear is modelled upright about the origin and then turned and set on the head, so its own
// numbers stay simple. The pink ball sits 0.6 forward and reaches z = 1.4 where the white one ends
// at 1.1, so pink shows in front, while its back at -0.2 stays buried.
Mesh long_ears() {
    const Mesh ear = ball({0, 6, 0}, {2.4f, 7, 1.1f}, snow) + ball({0, 6, 0.6f}, {1.3f, 5, 0.8f}, pink, 6);
    return ear.placed({4, 179, -1}, {0, 38, 16}).with_mirror_image();
}

// The points are pairs of forward and height, from z = 9 over the brow to z = -11 at the back. A
// slab is centred on x = 0, so the crest needs no mirror image.
Mesh crest(Colour colour) {
    return slab({{9, 178}, {6, 185}, {-3, 186}, {-11, 180}, {-9, 175}}, 1.8f, colour, 0.4f);
}

// Four sides, half sizes of 1 and 0.4 and widths measured along forward give a flat strap, 2 from
// front to back and 0.8 thick. It arches from ear to ear, with the middle of its top at y = 184.4;
// the trinkets built on it rely on that height.
Mesh head_band() {
    return tube({{{-10.8f, 169, 0}, 1, 0.4f},
                 {{-9, 180, 0}, 1, 0.4f},
                 {{0, 184.4f, 0}, 1, 0.4f},
                 {{9, 180, 0}, 1, 0.4f},
                 {{10.8f, 169, 0}, 1, 0.4f}},
                jet, {4, 0, forward});
}

Mesh head_cloth(Colour colour) {
    return dome(colour) + bandana(colour.shaded(0.85f));
}

// With its centre at 9.4 and a half width of 2.6, a flap spans x = 6.8 to 12, so its inner part
// sinks into the hat or head instead of hovering beside it.
Mesh ear_flaps(Colour colour) {
    return ball({9.4f, 167.5f, 0}, {2.6f, 4.6f, 4.6f}, colour).with_mirror_image();
}

// The side rail is mirrored, while the block at the front lies on the centre line and is added
// once; mirroring it too would double its facets in place.
Mesh railed_helmet(Colour colour) {
    return helmet(colour) + box({9.4f, 175, 0}, {1.4f, 2, 9}, jet).with_mirror_image() +
           box({0, 177.6f, 10.2f}, {3.6f, 3.6f, 1.6f}, jet);
}

// The brackets matter: the stem and both of its prongs are joined first, so that the mirror image
// takes in the whole antler and not just the last prong.
Mesh antlers() {
    return (rod({4, 179, 0}, {11, 187, -1}, 0.8f, khaki, 5) + spike({7, 182, 0}, {5.5f, 188, 2}, 0.8f, khaki) +
            spike({9, 184, -1}, {14, 184, 2}, 0.8f, khaki))
        .with_mirror_image();
}

// These meshes are neither enlarged nor bound to a bone, since worn_object does both to whatever
// it finds here; an entry that did so itself would be enlarged twice. The keys are views of string
// literals, which outlive the map.
Designs hats() {
    // One bar, bent round the face from side to side. It runs level, so widths are measured along
    // upward. The football helmet repeats it with a step of 3 in height to make a grille.
    const Mesh face_guard =
        tube({{{-8.6f, 164, 2}, 0.5f}, {{-5, 162, 12.6f}, 0.5f}, {{5, 162, 12.6f}, 0.5f}, {{8.6f, 164, 2}, 0.5f}},
             steel, {4, 0, upward});
    // The slab is 3 wide and centred on x = 0, so moving it by 3.8 makes it span 2.3 to 5.3. The
    // pumpkin's entry adds the other eye by mirroring.
    const Mesh carved_eye = slab({{10, 175}, {12.6f, 175}, {11, 179}}, 3, rgb(0xFFE070)).moved({3.8f, 0, 0});
    return {
        {"cap_viperset", helmet(viper_green) + crest(gold)},
        {"cap_blackdragonset", helmet(jet) + horns(gold) + crest(scarlet)},
        {"cap_bucket", lathe({0, 171.5f, 0}, upward, {{0, 12.2f}, {1, 12.2f}, {1, 11.6f}, {14, 9}}, rgb(0x2F6FC4), 12)},
        {"cap_trooper", dome(leather) + hat_band(khaki.shaded(1.3f)) + ear_flaps(khaki.shaded(1.3f))},
        {"cap_santa", dome(scarlet) + hat_band(snow) + spike({0, 179, -1}, {5, 187, -8}, 6.4f, scarlet, 8) +
                          ball({5.4f, 186, -8.6f}, {2, 2, 2}, snow, 6)},
        {"cap_deer", hood(leather.shaded(1.25f)) + antlers() + ball({0, 176, 11.6f}, {1.8f, 1.8f, 1.8f}, scarlet, 6)},
        {"cap_football",
         helmet(rgb(0x2A4C9C)) + ear_flaps(rgb(0x2A4C9C)) + face_guard.repeated(2, Mat4::translation({0, 3, 0}))},
        {"cap_straw", dome(rgb(0xD9BE72)) + hat_band(scarlet) + brim(rgb(0xD9BE72), 7, 1)},
        {"cap_blackarmor", railed_helmet(jet.shaded(1.3f)) + ear_flaps(jet)},
        {"cap_camoberet", beret(olive).painted(woodland())},
        {"cap_rabbitset", hood(snow) + long_ears().moved({0, -1.5f, 0})},
        {"cap_baseball", peaked_cap(rgb(0x2F6FC4)) + box({0, 177.4f, 10.2f}, {3.4f, 3, 1}, snow)},
        {"cap_champion", beret(rgb(0x3E86D0))},
        {"cap_pumpkin", ball({0, 177, 0}, {11.6f, 7.6f, 12.6f}, rgb(0xE57A1E), 10) +
                            rod({0, 183, 0}, {1, 187, 0}, 1.2f, olive, 5) + carved_eye.with_mirror_image()},
        {"cap_redberet", beret(rgb(0x9C2630))},
        {"cap_beret", beret(rgb(0x35573A))},
        {"cap_beanie", beanie(rgb(0x85888C))},
        {"cap_officer", peaked_cap(rgb(0x2E3A58)) + hat_band(gold) +
                            lathe({0, 176, 0}, {0, 1, -0.2f}, {{0, 9.4f}, {5, 12.6f}, {7, 11}}, rgb(0x2E3A58), 12)},
        {"cap_cowboy", dome(leather) + hat_band(jet) + brim(leather, 6.6f, -2.4f)},
        {"cap_tiger",
         (hood(snow) + ball({6.4f, 181, 1}, {2.6f, 2.8f, 1.2f}, snow, 6).with_mirror_image()).painted(tiger_fur())},
        {"cap_combat", helmet(olive).painted(woodland())},
        {"cap_lovebandana",
         head_cloth(pink) + box({}, {2.8f, 2.8f, 1}, scarlet).placed({0, 177.6f, 10.3f}, {.roll = 45})},
        {"cap_nij3a", helmet_with_visor(olive) + ear_flaps(olive)},
        {"cap_nij4", railed_helmet(rgb(0x59606A))},
        {"cap_nij5", railed_helmet(khaki)},
        {"cap_special", helmet_with_goggles(jet.shaded(1.4f))},
        {"cap_redbandana", head_cloth(scarlet)},
        {"cap_bandana", head_cloth(olive)},
        {"cap_helmet", helmet(olive) + brim(olive.shaded(0.85f), 1.6f, 1)},
        {"cap_boonie", boonie(khaki)},
        {"cap_eightsided", field_cap(rgb(0x4F6E3F))},
        {"cap_battle", field_cap(khaki.shaded(0.85f))},
        {"cap_blackdevil", hood(jet) + horns(scarlet)},
    };
}

Designs head_trinkets() {
    // Scaling about eye level pushes the glasses out from the face without lifting them. About the
    // ground instead, a factor of 1.06 would carry a point at a height of 170 up to about 180.
    const auto before_eyes = [](const Mesh& mesh) { return mesh.scaled({1.06f, 1.06f, 1.1f}, {0, eye_level, 0}); };
    // The tube is 7 long and ends at z = 18, where the green disc begins. The disc is 0.2 thick
    // with a radius of 1.6 against the rim's 2.1, so a dark edge stays visible round it. This is
    // one eye's half; the entry below mirrors it and adds the bridge once.
    const Mesh night_tube = lathe({3.2f, eye_level, 11}, forward, {{0, 2.1f}, {5, 1.7f}, {7, 2.1f}}, jet) +
                            lathe({3.2f, eye_level, 18}, forward, {{0, 1.6f}, {0.2f, 1.6f}}, rgb(0x6CF06A));
    // The pipe starts near the mouth and climbs past one side of the head. It is meant to be
    // lopsided, so unlike most pieces here it gets no mirror image.
    const Mesh snorkel = tube({{{-1, 162, 12}, 1}, {{-10, 161, 8}, 1}, {{-12, 170, 3}, 1}, {{-12, 186, 1}, 1}},
                              rgb(0xF0B42A), {6, 0, forward});
    // The lower cone starts at 183.6, below the middle of the head band's top at 184.4, so no gap
    // shows. The upper cone starts at 186, inside the lower one, which ends at 188.5.
    const Mesh tree = spike({0, 183.6f, 0}, {0, 188.5f, 0}, 4.6f, viper_green, 6) +
                      spike({0, 186, 0}, {0, 190, 0}, 3, viper_green, 6) + ball({0, 190, 0}, {1, 1, 1}, gold, 6);
    return {
        {"snorkel", before_eyes(goggles(rgb(0x7FD4E8))) + snorkel},
        {"earflaps", head_band() + ear_flaps(snow).scaled({1.12f, 1, 1})},
        {"hairband_xmas", head_band() + tree},
        {"ears_bunny", head_band() + long_ears().moved({0, 1.5f, 0})},
        {"headset", head_band() + headset(olive).scaled({1.1f, 1, 1.05f})},
        {"glasses_aviator", before_eyes(sunglasses(rgb(0xC9A45A)))},
        {"glasses_advanced", before_eyes(sunglasses(rgb(0xE2612B)))},
        {"glasses_mid", before_eyes(sunglasses(rgb(0x3F6FA8)))},
        {"glasses", before_eyes(sunglasses(jet))},
        {"goggle_fashion", before_eyes(goggles(rgb(0xD45FC0)))},
        {"goggle_night", night_tube.with_mirror_image() + box({0, eye_level + 3.6f, 13}, {3, 6, 3.6f}, jet, 0.5f)},
    };
}

// The vest grows mostly in depth, by 15 percent against 7 in width, to clear gear on the chest and
// back. The pivot at y = 130 keeps it in place: scaling by 1.03 from the ground would raise that
// height by 3.9.
Mesh over_vest(const Mesh& vest) {
    return vest.scaled({1.07f, 1.03f, 1.15f}, {0, 130, 0});
}

// The outline's forward axis serves as the distance out from the spine, because the yaw turns the
// slab to face sideways; heights stay as drawn. The 3 degrees past a right angle sweep the wing
// back, by about 1.2 at a point 23 out. Both wings are bound after mirroring, so they follow the
// same bone.
Mesh wings(Colour colour, const Outline& outline) {
    return slab(outline, 1.6f, colour, 0.5f)
        .placed({2, 0, -15}, {.yaw = 93})
        .with_mirror_image()
        .bound_to(bone::spine2);
}

// The pelvis carries the whole object, so it stays with the belt when a thigh swings.
Mesh on_belt(const Mesh& mesh) {
    return mesh.bound_to(bone::pelvis);
}

// The body spans y = 90 to 102 and the cap starts at 101, sunk by 1 so that the two do not come
// apart visually.
Mesh flask(Colour body, Colour cap) {
    return on_belt(box({18.6f, 96, -5}, {4.6f, 12, 9}, body, 1.4f) +
                   rod({18.6f, 101, -5}, {18.6f, 104.6f, -5}, 1.4f, cap, 6));
}

// The open mouth is a spike upside down: its wide base lies above the neck and its tip 1 below.
// For a radius of 14 the base is 4.7 above the neck and 5.4 in radius. The cord, 3.5 in radius, is
// wider than the cloth where it crosses it and so hides the narrow part. All but the overlap of 1
// and the cord's height follow the radius, so one shape serves both backpack and lucky bag.
Mesh sack(Vec3 centre, float radius, Colour cloth, Colour cord) {
    const Vec3 neck = centre + upward * radius;
    return ball(centre, {radius, radius, radius * 0.62f}, cloth) +
           spike(neck + upward * (radius / 3), neck - upward, radius / 2.6f, cloth, 6) +
           rod(neck - upward, neck + upward * 0.6f, radius / 4, cord, 6);
}

// Entries here have to be bound to bones already, since worn_object does no more than scale them
// to the soldier's girth.
Designs trunk_gear() {
    // Negative x is the soldier's left. The pouches and the lucky bag share this point so that
    // they hang at the same place.
    const Vec3 left_hip{-14, 95, 12};
    // Drawn hanging down from the origin, so that the point given to placed is where the sock is
    // attached. The snowy cuff is centred on that same point and hides the top edge.
    const Mesh sock = slab({{-3, 0}, {3, 0}, {3, -9}, {7, -12}, {5, -15}, {-3, -12}}, 2.6f, scarlet, 0.7f) +
                      box({}, {3.2f, 3, 7}, snow, 0.6f);
    // Rolled by 32 degrees, the strap of 42 reaches about 11 to either side and 18 up and down
    // from its middle. Its mirror image crosses it at x = 0, which makes the X.
    const Mesh strap = box({}, {3.4f, 42, 1}, jet).placed({0, 131, 18}, {.roll = 32});
    return {
        {"vest_blackdragonset", over_vest(heavy_vest(jet).painted(Coat::stripes(jet, scarlet.shaded(0.7f), 12)))},
        {"vest_bulletproof", over_vest(heavy_vest(rgb(0x2E3A58)))},
        {"vest_tiger", over_vest(heavy_vest(snow).painted(tiger_fur()))},
        {"vest_armor", over_vest(heavy_vest(khaki))},
        {"vest_tactical", over_vest(plate_carrier(olive))},
        {"harness_x", over_vest(harness(jet.shaded(1.3f))) + on_trunk(strap.with_mirror_image())},
        {"pouch_magazine", magazine_pouches(khaki).moved({0, 13, 1.4f})},
        {"backpack", backpack(khaki).scaled({1.04f, 1.04f, 1.02f}, {0, 134, 0})},
        {"backpack_santa", sack({0, 133, -18}, 14, scarlet, gold).bound_to(bone::spine2)},
        {"mat", (rod({-19, 148, -17}, {19, 148, -17}, 5.4f, olive) +
                 rod({9, 148, -17}, {11.5f, 148, -17}, 5.7f, leather).with_mirror_image())
                    .bound_to(bone::spine2)},
        {"wings_angel", wings(snow, {{0, 138},
                                     {8, 156},
                                     {22, 163},
                                     {20, 152},
                                     {23, 144},
                                     {18, 140},
                                     {19, 130},
                                     {13, 129},
                                     {11, 119},
                                     {3, 128}})},
        {"wings_devil", wings(rgb(0x6B1E28), {{0, 138},
                                              {9, 156},
                                              {14, 164},
                                              {15, 156},
                                              {23, 140},
                                              {17, 143},
                                              {16, 127},
                                              {11, 136},
                                              {6, 124},
                                              {4, 133}})},
        {"sock_xmas", on_belt(sock.placed({-14, 101, 12}, {.yaw = 60}))},
        {"pouch", on_belt(pouch(left_hip, {9, 10, 5}, olive))},
        {"pouch_rabbitset",
         on_belt(pouch(left_hip, {9, 9, 5}, snow) + spike(left_hip + upward * 10, left_hip, 1.8f, rgb(0xE57A1E)) +
                 ball(left_hip + upward * 11, {1.6f, 2, 1.6f}, viper_green, 6))},
        {"luckybag_tiger", on_belt(sack(left_hip, 5.6f, snow, scarlet))},
        {"canteen_whisky", flask(steel.shaded(1.2f), gold)},
        {"canteen_water", flask(olive, jet)},
    };
}

// Rings that stand a hair's breadth off the sleeve, from the shoulder down.
Mesh tattoo(Colour ink, int rings) {
    // The ring is built level and then tilted by 14 degrees about a point on its own lower end, so
    // it tilts in place rather than swinging away from the arm.
    const Mesh ring = stack({{{20.9f, 141, 0}, 6.8f, 7.1f}, {{20.9f, 142.4f, 0}, 6.8f, 7.1f}}, ink)
                          .transformed(turned_about({21, 141, 0}, {.pitch = 14}));
    // A ring is 1.4 high and the step down is 2.8, so the bare stretch between two rings is as
    // high as a ring. The 0.1 outwards follows the slant of the arm.
    return on_arms(ring.repeated(rings, Mat4::translation({0.1f, -2.8f, 0})).with_mirror_image());
}

Designs limb_gear() {
    // Blade cover, grip and guard are drawn about x = 0; the entry moves them out to -21 and binds
    // them to the left thigh alone, so the knife does not bend with the knee.
    const Mesh sheath = slab({{-2.4f, 82}, {2.4f, 82}, {2.2f, 68}, {0, 63}, {-2.2f, 68}}, 2.2f, leather, 0.5f) +
                        rod({0, 82, 0}, {0, 92, 0}, 1.3f, jet, 6) + box({0, 82.4f, 0}, {2, 0.9f, 6}, steel);
    // Thigh and shin plates for one leg. The entry mirrors them before on_legs, so that both legs
    // are skinned together.
    const Mesh plates = box({10, 74, 10}, {12, 20, 3.4f}, jet.shaded(1.4f), 1.1f) +
                        box({10.6f, 33, 7}, {9, 17, 3}, jet.shaded(1.4f), 1);
    // Both pads are scaled about one pivot on the centre line, so widening also drives them apart:
    // at x = 11 a factor of 1.02 shifts a pad by 0.2, but 1.1 would shift it by 1.1. The holster
    // is scaled about a point of its own and can grow by 1.2 in width.
    const auto over_knees = [](Colour colour) { return knee_pads(colour).scaled({1.02f, 1.1f, 1.1f}, {0, 52, 0}); };
    return {
        {"tattoo_blackdragonset", tattoo(jet, 4)},
        {"tattoo_advanced", tattoo(rgb(0x2A4C9C), 1)},
        {"tattoo_highest", tattoo(scarlet, 2)},
        {"tattoo_special", tattoo(gold, 3)},
        {"sheath", sheath.moved({-21, 0, 0}).bound_to(bone::left_thigh)},
        {"holster", holster(leather).scaled({1.2f, 1.06f, 1.1f}, {20, 82, 1})},
        {"kneepads", over_knees(khaki)},
        {"legarmor", on_legs(plates.with_mirror_image()) + over_knees(jet)},
    };
}

}  // namespace

// The first call builds all four tables, whichever design is asked for, and later calls share
// them. No design is in two tables, so the order of the lookups does not affect the result; a new
// name has to keep to that.
std::optional<Mesh> worn_object(std::string_view design, float girth) {
    static const Designs all_hats = hats();
    static const Designs trinkets = head_trinkets();
    static const Designs for_trunk = trunk_gear();
    static const Designs for_limbs = limb_gear();
    // Hats are enlarged here as a group. Trinkets are not, because their table has already sized
    // them one by one.
    if (all_hats.contains(design)) return on_head(a_size_larger(all_hats.at(design)));
    if (trinkets.contains(design)) return on_head(trinkets.at(design));
    // Girth widens and deepens but leaves heights alone, so belt and shoulders still line up. Head
    // and limb gear ignores it.
    if (for_trunk.contains(design)) return for_trunk.at(design).scaled({girth, 1, girth});
    if (for_limbs.contains(design)) return for_limbs.at(design);
    return std::nullopt;
}

}  // namespace sample::models
