// Every force has a colour and an outline of the head that no other has, so that it is known at a distance.
#include "Tools/SampleData/Models/Soldiers/Outfits.h"

#include "Tools/SampleData/Models/Soldiers/Gear.h"
#include "Tools/SampleData/Models/Soldiers/Headgear.h"
#include "Tools/SampleData/Models/Soldiers/Skeleton.h"
#include "Tools/SampleData/Models/Solids.h"

namespace sample::models {
namespace {

// Dresses the characters by filling the slots of an Outfit with colours and with meshes joined by
// +. The forces start from uniform(), which gives cloth, belt and vest, and the undead start from
// corpse(), which gives skin, torn clothes, claws and a jaw; the function for one character then
// overwrites or extends single fields. What it leaves alone keeps the default from Outfit. Order
// matters where a later line reads an earlier field, such as the skin or the hair colour. The two
// functions at the end pair the outfits with the names used for folders and files.
constexpr Colour fair_skin = rgb(0xD4A888);
constexpr Colour tan_skin = rgb(0xB5825C);
constexpr Colour dark_skin = rgb(0x8A5A3C);
constexpr Colour dark_hair = rgb(0x2A221D);
constexpr Colour black_gear = rgb(0x2F3237);
constexpr Colour blood = rgb(0x6E1C1C);
constexpr Colour old_bone = rgb(0xDDD3B4);

// The vest is passed as a function, so that it is made here in the same webbing colour as the
// belt, which is shaded to stand out from it. Since trunk_gear is filled on return, a force that
// carries more there has to use +=; a plain = would take off both belt and vest.
Outfit uniform(const Coat& cloth, Colour webbing, Mesh (*vest)(Colour)) {
    Outfit outfit;
    outfit.shirt = cloth;
    outfit.trousers = cloth;
    outfit.trunk_gear = belt(webbing.shaded(0.75f)) + vest(webbing);
    return outfit;
}

Outfit artc() {
    Outfit outfit = uniform(Coat::camouflage(rgb(0x6F7B4B), rgb(0x657144), rgb(0x778352)), rgb(0x4C5233), harness);
    outfit.hat = hair_under_hat(dark_hair) + helmet(rgb(0x5C673D));
    outfit.arm_gear = arm_bands(rgb(0xE3C34C));
    return outfit;
}

Outfit delta() {
    Outfit outfit =
        uniform(Coat::camouflage(rgb(0xC2AB7F), rgb(0x9A8059), rgb(0xD8C8A2)), rgb(0x7C6546), plate_carrier);
    outfit.skin = fair_skin;
    outfit.hair = rgb(0x6B4A2C);
    outfit.gloves = rgb(0x6A563C);
    outfit.boots = rgb(0x8A704C);
    outfit.hat = helmet_with_goggles(rgb(0xA8926A));
    // The beard reads outfit.hair, so the hair colour has to be set before this line.
    outfit.mask = beard(outfit.hair) + headset(rgb(0x4F523E));
    outfit.trunk_gear += radio(rgb(0x5E5038));
    outfit.leg_gear = knee_pads(rgb(0x6A563C)) + holster(rgb(0x6A563C));
    return outfit;
}

Outfit rokmc() {
    Outfit outfit = uniform(Coat::camouflage(rgb(0x587A45), rgb(0x33422C), rgb(0x8C8055)), rgb(0x3C4A30), harness);
    outfit.sleeves = Sleeves::rolled;
    outfit.hat = hair_under_hat(dark_hair) + field_cap(rgb(0x4F6E3F));
    outfit.arm_gear = arm_bands(rgb(0xC8372D));
    return outfit;
}

Outfit ksf() {
    Outfit outfit = uniform(Coat::camouflage(rgb(0x55665E), rgb(0x3A4743), rgb(0x7B8878)), black_gear, plate_carrier);
    outfit.hat = hair_under_hat(dark_hair) + beret(rgb(0x2B2D33));
    outfit.mask = sunglasses(rgb(0x1C2026));
    outfit.leg_gear = holster(black_gear);
    return outfit;
}

Outfit sas() {
    Outfit outfit = uniform(Coat::camouflage(rgb(0x41454E), rgb(0x3A3E46), rgb(0x484C56)), rgb(0x2B2D32), heavy_vest);
    outfit.hat = hood(rgb(0x474B55));
    outfit.mask = gas_mask(rgb(0xD8532F));
    outfit.leg_gear = knee_pads(rgb(0x25272B)) + holster(rgb(0x25272B));
    return outfit;
}

Outfit gsg9() {
    Outfit outfit = uniform(Coat::camouflage(rgb(0x76888A), rgb(0x6D7F81), rgb(0x7E9092)), rgb(0x39543F), heavy_vest);
    outfit.skin = fair_skin;
    outfit.hat = helmet(rgb(0x48604D));
    // The balaclava is given the skin colour as well as its own, so outfit.skin must already have
    // its final value here.
    outfit.mask = balaclava(black_gear, outfit.skin);
    outfit.leg_gear = knee_pads(black_gear);
    return outfit;
}

Outfit gign() {
    Outfit outfit = uniform(Coat::camouflage(rgb(0x38507F), rgb(0x324874), rgb(0x3E588A)), rgb(0x262E42), heavy_vest);
    outfit.skin = fair_skin;
    outfit.hat = helmet_with_visor(rgb(0x2B3550));
    outfit.mask = balaclava(rgb(0x262E42), outfit.skin);
    outfit.leg_gear = knee_pads(rgb(0x22283A)) + holster(rgb(0x22283A));
    return outfit;
}

Outfit spetsnaz() {
    Outfit outfit =
        uniform(Coat::camouflage(rgb(0x8B9BB0), rgb(0x4E5B74), rgb(0xC3CCD8)), rgb(0x55593F), plate_carrier);
    outfit.skin = fair_skin;
    outfit.girth = 1.05f;
    outfit.hat = beanie(black_gear);
    outfit.mask = scarf(rgb(0x6B2A30));
    return outfit;
}

Outfit srg() {
    Outfit outfit =
        uniform(Coat::camouflage(rgb(0xB4B7B8), rgb(0x74787D), rgb(0xDADCDB)), rgb(0x3A3E45), plate_carrier);
    outfit.hat = helmet(rgb(0x3A3E45));
    outfit.mask = goggles(rgb(0x46C0D8)) + jaw_cover(rgb(0x55595F), 0.5f);
    outfit.trunk_gear += radio(black_gear);
    outfit.leg_gear = knee_pads(black_gear);
    return outfit;
}

Outfit forcerecon() {
    Outfit outfit =
        uniform(Coat::camouflage(rgb(0x7A6A45), rgb(0x4A4030), rgb(0x69794A)), rgb(0x55593A), plate_carrier);
    outfit.skin = dark_skin;
    outfit.boots = rgb(0x5A4630);
    outfit.hat = hair_under_hat(dark_hair) + boonie(rgb(0x6C6A42));
    outfit.mask = face_paint(rgb(0x33452A));
    outfit.trunk_gear += backpack(rgb(0x5F6340));
    return outfit;
}

Outfit psu() {
    Outfit outfit = uniform(Coat::camouflage(rgb(0x3F7560), rgb(0x27443A), rgb(0x5E9478)), rgb(0x4A3B2A), harness);
    outfit.skin = tan_skin;
    outfit.sleeves = Sleeves::rolled;
    outfit.hat = short_hair(dark_hair) + bandana(rgb(0xC23A2E));
    outfit.mask = face_paint(rgb(0x23282A));
    outfit.leg_gear = holster(rgb(0x4A3B2A));
    return outfit;
}

Outfit mulan() {
    // A plain colour serves as the coat here. uniform() puts the red on shirt and trousers alike,
    // so the trousers are replaced afterwards and only the shirt stays red.
    Outfit outfit = uniform(rgb(0x9C2F35), black_gear, plate_carrier);
    outfit.skin = rgb(0xD8B092);
    // The girth reaches beyond the body: add_character_folder() also hands it to worn_object(), so
    // the objects that this character wears are built for the same figure.
    outfit.girth = 0.86f;
    outfit.trousers = Coat::camouflage(rgb(0x3D3F48), rgb(0x363840), rgb(0x454751));
    outfit.sleeves = Sleeves::rolled;
    outfit.hat = long_hair(rgb(0x221E22));
    outfit.leg_gear = knee_pads(rgb(0x7C262B));
    return outfit;
}

// Four teeth, 1.4 apart from x = -2.1, stand at -2.1, -0.7, 0.7 and 2.1, so the row is centred on
// the face. With another number or step the first x must change too. The teeth lie slightly
// further forward than the middle of the dark mouth, or they would sink into it.
Mesh gaping_jaw() {
    const Mesh tooth =
        spike({-2.1f, 163.6f, face_front + 0.3f}, {-2.1f, 161.6f, face_front + 0.4f}, 0.55f, old_bone, 4);
    return box({0, 161.6f, face_front - 0.8f}, {6, 4.2f, 2}, blood.shaded(0.6f)) +
           tooth.repeated(4, Mat4::translation({1.4f, 0, 0}));
}

// The ribs start at a height of 124 and climb by 2.8, to 126.8, 129.6 and 132.4, each 0.1 further
// forward. Wound and ribs are joined before on_trunk() skins them, so both follow the spine by the
// same rule and stay together when it bends.
Mesh bared_ribs() {
    const Mesh rib = box({6, 124, 12.6f}, {9, 1.1f, 1.4f}, old_bone);
    return on_trunk(box({6, 128, 12}, {10, 14, 1.8f}, blood, 0.6f) +
                    rib.repeated(4, Mat4::translation({0, 2.8f, 0.1f})));
}

// The spines stand at heights of 122, 130.5, 139 and 147.5. A soldier is designed facing +z, so
// going from z = -9 to z = -18 makes them point backwards, with the tips 5 higher than the roots.
Mesh back_spines(Colour colour) {
    return on_trunk(spike({0, 122, -9}, {0, 127, -18}, 2.6f, colour).repeated(4, Mat4::translation({0, 8.5f, 0})));
}

// Skin and blood show through what is left of the clothes.
Outfit corpse(Colour skin, Colour rags, Colour trousers) {
    Outfit outfit;
    outfit.skin = skin;
    outfit.gloves = skin.shaded(0.85f);
    outfit.eye_white = rgb(0xFFE45C);
    outfit.pupil = rgb(0xFF5A1E);
    outfit.shirt = Coat::camouflage(rags, mix(rags, blood, 0.7f), mix(rags, skin, 0.8f));
    // The third colour repeats the first, so the trousers show two tones where the shirt has
    // three.
    outfit.trousers = Coat::camouflage(trousers, trousers.shaded(0.75f), trousers);
    outfit.sleeves = Sleeves::torn;
    outfit.fingers = Fingers::claws;
    // The jaw takes the mask slot. An undead that sets a mask of its own has to add to it with +=,
    // or the jaw is lost. Unlike uniform(), nothing is put into trunk_gear here, so the undead can
    // assign that one outright.
    outfit.mask = gaping_jaw();
    return outfit;
}

Outfit zombie_man() {
    Outfit outfit = corpse(rgb(0x8FA57C), rgb(0xA8A28C), rgb(0x46526A));
    outfit.girth = 0.92f;
    outfit.trunk_gear = bared_ribs();
    return outfit;
}

Outfit zombie_woman() {
    Outfit outfit = corpse(rgb(0xA9B5A8), rgb(0x8A6E96), rgb(0x4A3F48));
    outfit.girth = 0.82f;
    outfit.hat = long_hair(rgb(0x2B2A30));
    return outfit;
}

Outfit zombie_boss() {
    Outfit outfit = corpse(rgb(0x9A6A78), rgb(0x3A2C3C), rgb(0x2E2632));
    outfit.girth = 1.15f;
    // One horn is drawn at positive x, thinning from 2.2 to 0.1 on its way up and outwards; the
    // mirror image gives the other.
    outfit.hat =
        tube({{{5, 176, 3}, 2.2f}, {{10.5f, 180, 3}, 1.7f}, {{10.5f, 188, 5}, 0.1f}}, old_bone, {5, 0, forward})
            .with_mirror_image();
    outfit.trunk_gear = bared_ribs() + back_spines(old_bone);
    // The spikes are mirrored before they are skinned, because arm_binding() picks the arm by the
    // sign of x: the copies at negative x go to the left arm. They lie far above the elbow, so
    // they follow the upper arm alone.
    outfit.arm_gear = on_arms(
        (spike({20, 149, 2}, {23, 161, 3}, 2.8f, old_bone) + spike({22, 146, -2}, {26, 156, -4}, 2.4f, old_bone))
            .with_mirror_image());
    return outfit;
}

Outfit zombie_driller() {
    Outfit outfit = corpse(rgb(0x93A088), rgb(0xC9702A), rgb(0x9A5724));
    // The drill is built around the wrist as it is at rest, taken from the rig, so it stays on the
    // hand if the skeleton's measures change.
    const Vec3 wrist = soldier_rig()[bone::right_hand].rest;
    const Mesh drill =
        lathe(wrist, forward, {{-10, 6}, {2, 7.4f}}, rgb(0xC9A22E)) +
        lathe(wrist, forward, {{2, 7}, {8, 6.6f}, {8, 5.4f}, {15, 5}, {15, 3.8f}, {25, 0}}, rgb(0x9AA0A6));
    outfit.hat = peaked_cap(rgb(0xD8B22E)) + lathe({0, 177.5f, 9}, forward, {{0, 2.4f}, {3, 2.6f}}, rgb(0xFFF4C8));
    outfit.trunk_gear = harness(rgb(0x4A3B2A));
    // The whole drill is bound to the hand. on_arms() would give its rear, which reaches back past
    // the wrist, to the forearm, and the drill would bend with the joint.
    outfit.arm_gear = drill.bound_to(bone::right_hand);
    return outfit;
}

Outfit zombie_heavy() {
    Outfit outfit = corpse(rgb(0xB0A878), rgb(0x8C8A68), rgb(0x4C4638));
    const Mesh boils =
        ball({-8, 143, 10}, {4, 4, 4}, rgb(0xB7C24A), 6) + ball({7, 146, -10}, {6, 6, 5}, rgb(0xB7C24A), 6);
    outfit.girth = 1.32f;
    // The belly takes its colour from outfit.skin, so it matches the body that corpse() made.
    // Belly and boils are skinned to the trunk together, while the belt is added outside that
    // call, as uniform() does with its own.
    outfit.trunk_gear = on_trunk(ball({0, 115, 4}, {17, 15, 14}, outfit.skin, 10) + boils) + belt(rgb(0x3A3028));
    return outfit;
}

Outfit zombie_hunter() {
    Outfit outfit = corpse(rgb(0x8496A0), rgb(0x39424E), rgb(0x2F353E));
    outfit.girth = 0.84f;
    // Replaces the yellow that corpse() gave, so it must come after that call.
    outfit.eye_white = rgb(0xFF4A3A);
    outfit.hat = hood(rgb(0x39424E));
    outfit.trunk_gear = back_spines(rgb(0x59656E));
    // The blade is moved out to the arm first, then mirrored, so that its twin lands at -24, and
    // skinned last, since the binding depends on the final place.
    outfit.arm_gear = on_arms(
        blade({{4, 114}, {20, 115}, {44, 111}, {22, 109}}, 1.6f, 0.8f, old_bone).moved({24, 0, 0}).with_mirror_image());
    return outfit;
}

}  // namespace

// The key must equal the key of the force in the game's rules, since is_worn_by() compares the
// two; with another key the force would get none of its worn parts. The word can differ from it,
// as "deltaforce" does from "delta", and goes into file names only.
std::vector<Character> force_characters() {
    return {{"artc", "artc", artc()},        {"delta", "deltaforce", delta()},
            {"rokmc", "kormarine", rokmc()}, {"ksf", "ksf", ksf()},
            {"sas", "sas", sas()},           {"gsg9", "gsg9", gsg9()},
            {"gign", "gign", gign()},        {"spetsnaz", "spetsnaz", spetsnaz()},
            {"srg", "srg", srg()},           {"forcerecon", "forcerecon", forcerecon()},
            {"psu", "psu", psu()},           {"mulan", "mulan", mulan()}};
}

// Here the key also names the folder of the motions and begins their file names, as in
// "motion/zman/zman_...".
std::vector<Character> undead_characters() {
    return {{"zman", "zman", zombie_man()},       {"zwoman", "zwoman", zombie_woman()},
            {"zboss", "zboss", zombie_boss()},    {"zdriller", "zdriller", zombie_driller()},
            {"zheavy", "zheavy", zombie_heavy()}, {"zhunter", "zhunter", zombie_hunter()}};
}

}  // namespace sample::models
