// Masks, jackets, gloves, trousers and boots: each is a force's own piece with something about it changed.
#include <algorithm>
#include <map>

#include "Tools/SampleData/Models/Soldiers/Gear.h"
#include "Tools/SampleData/Models/Soldiers/Headgear.h"
#include "Tools/SampleData/Models/Soldiers/Skeleton.h"
#include "Tools/SampleData/Models/Soldiers/WornColours.h"
#include "Tools/SampleData/Models/Soldiers/WornParts.h"
#include "Tools/SampleData/Models/Solids.h"

namespace sample::models {
namespace {

using Change = std::function<void(Outfit&)>;

Coat scales(Colour colour) {
    return Coat::stripes(colour, colour.shaded(0.6f), 11);
}

// The mesh is captured by copy, because the change stays in a table that outlives the locals it
// was made from.
Change mask(const Mesh& mesh) {
    return [mesh](Outfit& outfit) { outfit.mask = mesh; };
}

// The balaclava is knitted when the change is applied and not when the table is built, since the
// skin colour is known only from the outfit.
Change knitted_mask(Colour colour) {
    return [colour](Outfit& outfit) { outfit.mask = balaclava(colour, outfit.skin); };
}

// A face of its own, with holes for eyes and mouth.
Mesh false_face(Colour colour, Colour holes, Vec3 eye_size, Vec3 mouth_size) {
    // The centre is 3.1 to the side, so a width of 4 leaves 2.2 between the eyes once mirrored.
    // The eyes, 1 deep, reach 1.5 in front of face_front, which brings them out of the skull's
    // surface; nose and mouth lie on the centre line and are not mirrored.
    const Mesh eye = box({3.1f, eye_level, face_front + 1}, eye_size, holes, 0.3f);
    return skull(colour, 0.8f) + box({0, 166, face_front + 1}, {2.6f, 5, 3}, colour, 0.7f) + eye.with_mirror_image() +
           box({0, 161.4f, face_front + 0.2f}, mouth_size, holes, 0.2f);
}

// The force's own trunk gear is replaced as a whole, so the belt has to be added back here.
// Sleeves are set as well: a force with rolled ones gets full ones unless the caller says
// otherwise.
Change jacket(const Coat& cloth, const Mesh& gear, Sleeves sleeves = Sleeves::full) {
    return [=](Outfit& outfit) {
        outfit.shirt = cloth;
        outfit.trunk_gear = belt(jet) + gear;
        outfit.sleeves = sleeves;
    };
}

Change gloves(Colour colour, Colour cuff, Fingers fingers = Fingers::fist) {
    return [=](Outfit& outfit) {
        outfit.gloves = colour;
        outfit.fingers = fingers;
        // The cuff is turned about a line through the right hand's rest position, from 7 to 2
        // behind it, and is wider at the far end. Taking the position from the rig keeps it on the
        // wrist if the skeleton changes. The mirror image serves the left hand.
        outfit.hand_gear = on_arms(
            lathe(soldier_rig()[bone::right_hand].rest, forward, {{-7, 4.9f}, {-2, 4.3f}}, cuff).with_mirror_image());
    };
}

// Leaving out the gear is a choice too: the empty mesh takes away what the force wears on its
// legs, as the suit does.
Change trousers(const Coat& cloth, const Mesh& gear = {}) {
    return [=](Outfit& outfit) {
        outfit.trousers = cloth;
        outfit.leg_gear = gear;
    };
}

// The cuff rings the right shin from y = 19 to 24.5 and flares from 5.7 to 6.3 in half width;
// mirroring gives the left one.
Change boots(Colour colour, Colour cuff) {
    return [=](Outfit& outfit) {
        outfit.boots = colour;
        outfit.foot_gear =
            on_legs(stack({{{11, 19, -0.8f}, 5.7f, 6.2f}, {{11, 24.5f, -0.7f}, 6.3f, 6.8f}}, cuff).with_mirror_image());
    };
}

// What stands before the underscore has to be the name of a body piece, because worn_piece looks
// the piece up by it and uses the result unchecked. A change may touch any field of the outfit,
// but only that one piece is built from it.
std::map<std::string_view, Change> changes() {
    // A flat band, 1.2 thick and 2.8 from front to back, down the outside of the leg. Its sections
    // follow the leg's outline, so altering the leg's shape means altering these centres too.
    const Mesh leg_stripes = on_legs(tube({{{18.2f, 92, 0}, 0.6f, 1.4f},
                                           {{19, 78, 0.6f}, 0.6f, 1.4f},
                                           {{17.2f, 52, 2}, 0.6f, 1.4f},
                                           {{17.4f, 28, -0.6f}, 0.6f, 1.4f}},
                                          snow, {4})
                                         .with_mirror_image());
    // Both bars are 1.4 high with centres 1.4 apart, so red and blue meet at y = 166.1 without
    // overlapping.
    const Mesh cheek_marks = box({3.6f, 166.8f, face_front}, {2.8f, 1.4f, 0.5f}, scarlet) +
                             box({3.6f, 165.4f, face_front}, {2.8f, 1.4f, 0.5f}, rgb(0x2A4C9C));
    // Bound before it is joined to the harness, so that the tail follows the pelvis whatever the
    // harness is bound to.
    const Mesh bobtail = ball({0, 103, -14}, {4, 4, 4}, pink, 6).bound_to(bone::pelvis);
    return {
        {"head_viperset", knitted_mask(viper_green)},
        {"head_balaclava", knitted_mask(jet)},
        {"head_santa", mask(beard(snow).scaled({1.08f, 1.6f, 1.1f}, {0, 164, 0}))},
        {"head_skull", mask(false_face(rgb(0xDDD3B4), jet, {4, 3.6f, 1}, {6.4f, 1.2f, 1.4f}))},
        {"head_scream", mask(false_face(snow, jet, {3, 5.4f, 1}, {2.8f, 5, 1.8f}))},
        {"head_blackarmor", mask(false_face(jet.shaded(1.4f), scarlet, {4, 1, 1}, {4, 0.8f, 1.4f}))},
        {"head_camo", mask(face_paint(olive))},
        {"head_specialcamo",
         mask(skull(olive, 0.1f).painted(Coat::camouflage(olive, jet, khaki, 5)) + face_paint(jet))},
        {"head_taegeuk", mask(cheek_marks.with_mirror_image())},
        {"head_gasmask", mask(gas_mask(rgb(0x9FC4B0)))},
        {"head_s10", mask(gas_mask(rgb(0x3F6FA8)))},

        {"torso_rabbitset", jacket(snow, harness(pink) + bobtail)},
        {"torso_clan", jacket(rgb(0x2E3A58), heavy_vest(rgb(0x44557E)) + radio(gold))},
        {"torso_xband", jacket(khaki, harness(leather))},
        {"torso_rolledsleeves", [](Outfit& outfit) { outfit.sleeves = Sleeves::rolled; }},

        {"hand_viperset", gloves(viper_green, gold)},
        {"hand_blackdragonset", gloves(jet, scarlet, Fingers::claws)},
        {"hand_winter", gloves(rgb(0x4F7FB5), snow)},
        {"hand_santa", gloves(scarlet, snow)},
        {"hand_blackarmor", gloves(jet.shaded(1.4f), steel)},
        {"hand_rabbitset", gloves(snow, pink)},
        {"hand_tactical", gloves(khaki, jet)},
        {"hand_tiger", gloves(snow, jet, Fingers::claws)},

        {"legs_viperset", trousers(scales(viper_green), knee_pads(gold))},
        {"legs_blackdragonset", trousers(scales(jet.shaded(1.5f)), knee_pads(scarlet))},
        {"legs_suit", trousers(rgb(0x353A4A))},
        {"legs_training", trousers(rgb(0x2F6FC4), leg_stripes)},
        {"legs_blackarmor", trousers(jet.shaded(1.3f), knee_pads(steel))},
        {"legs_bdu", trousers(woodland(), knee_pads(olive))},

        {"foot_viperset", boots(viper_green, gold)},
        {"foot_santa", boots(scarlet, snow)},
        {"foot_blackarmor", boots(jet.shaded(1.3f), steel)},
        {"foot_jungle", boots(jet.shaded(1.2f), olive)},
        {"foot_junglemid", boots(leather, olive)},
        {"foot_jungleadvanced", boots(olive, khaki)},
        {"foot_junglehighest", boots(khaki, leather)},
        {"foot_junglespecial", boots(leather.shaded(0.7f), gold)},
        {"foot_urban", boots(steel, jet)},
    };
}

}  // namespace

// "legs_suit" is looked up as "legs". A name without an underscore is looked up whole, since
// substr then takes everything. The match is exact, including case.
const BodyPiece* replaced_piece(std::string_view design) {
    const auto piece = std::ranges::find(body_pieces, design.substr(0, design.find('_')), &BodyPiece::name);
    // The pointer leads into the body_pieces table, so callers must not free it; null means that
    // no piece has this name.
    return piece == std::end(body_pieces) ? nullptr : piece;
}

// The outfit is taken by value, so the change works on a copy and the caller's outfit stays as it
// was.
std::optional<Mesh> worn_piece(std::string_view design, Outfit outfit) {
    static const std::map<std::string_view, Change> all = changes();
    // Tested first because at throws for a missing key, while callers expect an empty result for a
    // design that is not a piece.
    if (!all.contains(design)) return std::nullopt;
    all.at(design)(outfit);
    // Built after the change, from the altered outfit; the lookup succeeds as long as the table's
    // names keep their prefixes.
    return replaced_piece(design)->build(outfit);
}

}  // namespace sample::models
