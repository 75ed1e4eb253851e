// The names and places of the characters' files.
#include "Tools/SampleData/Models/Soldiers/SoldierFiles.h"

#include <map>

#include "Common/Rules/Parts.h"
#include "Tools/SampleData/Kit/Encoders.h"
#include "Tools/SampleData/Kit/Parallel.h"
#include "Tools/SampleData/Models/Export.h"
#include "Tools/SampleData/Models/Soldiers/Outfits.h"
#include "Tools/SampleData/Models/Soldiers/SoldierMotions.h"
#include "Tools/SampleData/Models/Soldiers/SoldierPictures.h"
#include "Tools/SampleData/Models/Soldiers/WornParts.h"

namespace sample::models {
namespace {

// What a part's model name ends with, after "qv_c_" or "qv_o_" and its force's word.
std::string design_of(const brn::PartDef& part) {
    // The search starts behind the five letters of the prefix, so it finds the underscore after
    // the force's word: "qv_c_sas_x" gives "x". Without such an underscore the whole name comes
    // back.
    return part.model.substr(part.model.find('_', std::string_view("qv_c_").size()) + 1);
}

bool is_worn_by(const brn::PartDef& part, const Character& character) {
    // The kind is tested first, so the force is looked up for worn parts only. The lookup's result
    // is used unchecked, so a worn part must name a force that exists.
    return part.kind == brn::PartKind::worn && brn::force_def(part.force)->key == character.key;
}

// A design looks the same in the shop for every force.
void add_part_icons(Collector& files) {
    // Parts are gathered by design, so that an icon is drawn and encoded once however many forces
    // wear it.
    std::map<std::string, std::vector<const brn::PartDef*>> by_design;
    for (const brn::PartDef& part : brn::base_parts()) {
        if (part.kind == brn::PartKind::worn) by_design[design_of(part)].push_back(&part);
    }
    const std::vector designs(by_design.begin(), by_design.end());
    parallel_for_each(designs, [&files](const auto& design) {
        const auto& [name, parts] = design;
        // The first part's slot decides how the design is shown, so parts that share a design
        // should share the slot too. A list here has at least one part, since a part's arrival
        // creates it.
        const Bytes icon = encode_png(part_icon(name, parts.front()->slot_name));
        for (const brn::PartDef* part : parts) {
            // The same picture is stored under the icon name of each part.
            files.add(LibraryKind::lobby, part->icon, icon);
        }
    });
}

void add_portraits(Collector& files, const Character& character) {
    const std::string stem = "inf/qv_c_" + character.word;
    files.add(LibraryKind::menu, stem + "_up.tga", encode_tga(portrait(character.outfit, aiming_rifle())));
    files.add(LibraryKind::menu, stem + "_down.tga", encode_tga(portrait(character.outfit, crouched(aiming_rifle()))));
}

using MotionFiles = std::map<std::string, Bytes>;

// The range runs up to end_bone without including it. Legs take the root up to the right foot and
// arms start at the spine, so the two halves together cover each bone once. A motion whose name is
// already in the map replaces the earlier one.
void export_motions(const std::vector<Motion>& motions, int first_bone, int end_bone, MotionFiles& exported) {
    for (const Motion& motion : motions) {
        exported[motion.name] = export_motion(motion, soldier_rig(), first_bone, end_bone, match_framing());
    }
}

// Of the undead's gaits, "l_uwf_01" is spelt "l_uwf01"; the jump keeps its underscore.
std::string undead_spelling(std::string name) {
    const bool is_gait = name.starts_with("l_") && name.ends_with("_01") && !name.starts_with("l_uj");
    if (is_gait) name.erase(name.rfind('_'), 1);
    return name;
}

void add_motions(Collector& files, const std::vector<Character>& undead) {
    MotionFiles of_soldiers;
    export_motions(leg_motions(), bone::root, bone::first_of_upper_body, of_soldiers);
    export_motions(death_motions(), bone::root, bone::count, of_soldiers);
    // The copy has to be taken at this point: the undead share the legs and the deaths, but must
    // not get the soldiers' arm motions or the menu motion added below.
    MotionFiles of_undead = of_soldiers;
    export_motions(arm_motions(), bone::first_of_upper_body, bone::count, of_soldiers);
    export_motions(undead_arm_motions(), bone::first_of_upper_body, bone::count, of_undead);

    // The menus look at a soldier from the other side than a match does.
    const Motion menu = menu_motion();
    of_soldiers[menu.name] = export_motion(menu, soldier_rig(), bone::root, bone::count, menu_framing());

    // The forces share one set of motions, while each undead gets a set under its own key:
    // "l_uwf_01" becomes "motion/zman/zman_l_uwf01.lma" for "zman".
    for (const auto& [name, bytes] : of_soldiers) {
        files.add(LibraryKind::force, "motion/" + name + ".lma", bytes);
    }
    for (const Character& character : undead) {
        for (const auto& [name, bytes] : of_undead) {
            files.add(LibraryKind::force,
                      "motion/" + character.key + "/" + character.key + "_" + undead_spelling(name) + ".lma", bytes);
        }
    }
}

}  // namespace

void add_character_folder(Collector& files, const Character& character) {
    const std::string folder = "qv_c_" + character.key + "/";
    const std::string prefix = "qv_c_" + character.word + "_";
    Palette palette(prefix + "colours", 64);  // for all the parts that he can wear
    // The stem names the file and the node says where the mesh hangs. They are the same for a
    // default piece and differ for a worn one that replaces it.
    const auto add_piece = [&](const std::string& stem, const std::string& node, const Mesh& mesh) {
        files.add(LibraryKind::force, folder + stem + ".lma",
                  export_piece(mesh, node, soldier_rig(), palette, match_framing()));
    };

    files.add(LibraryKind::force, folder + prefix + "bone.lma", export_skeleton(soldier_rig(), match_framing()));
    for (const BodyPiece& piece : body_pieces) {
        const std::string name = prefix + std::string(piece.name);
        add_piece(name, name, piece.build(character.outfit));
    }
    for (const brn::PartDef& part : brn::base_parts()) {
        if (!is_worn_by(part, character)) continue;
        const std::string design = design_of(part);
        // A design is first tried as a piece, which takes the place of a part of the body, and
        // then as an object, which is worn on top and gets a node of its own.
        if (const auto piece = worn_piece(design, character.outfit)) {
            // It replaces the default piece by hanging on the same node.
            add_piece(part.model, prefix + std::string(replaced_piece(design)->name), *piece);
        } else if (const auto object = worn_object(design, character.outfit.girth)) {
            add_piece(part.model, part.model, *object);
        } else {
            files.fail("the part " + part.model + " has no design");
        }
    }
    // The picture comes last, because the exports above work with the same palette and their
    // colours have to be in it.
    palette.add_picture(files, LibraryKind::force, folder + palette.name() + ".png");
}

void add_soldier_files(Collector& files) {
    const std::vector<Character> forces = force_characters();
    const std::vector<Character> undead = undead_characters();
    // Characters can be handled side by side, since each has its own folder and palette; only the
    // collector is shared.
    parallel_for_each(forces, [&files](const Character& character) {
        add_character_folder(files, character);
        add_portraits(files, character);
    });
    parallel_for_each(undead, [&files](const Character& character) { add_character_folder(files, character); });
    // Motions and icons are added once for everyone, outside the loops over characters.
    add_motions(files, undead);
    add_part_icons(files);
}

}  // namespace sample::models
