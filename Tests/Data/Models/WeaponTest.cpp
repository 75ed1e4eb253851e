// Weapon folders, first-person guns, carried weapons and spent cases.
#include <limits>

#include "Data/Models/CarriedModel.h"
#include "Data/Models/GunModel.h"
#include "Tests/Data/Models/Fixtures.h"

namespace qv {
namespace {

constexpr LibraryKind weapon = LibraryKind::weapon;
constexpr LibraryKind force = LibraryKind::force;

class Weapons : public ArchivedModels {
protected:
    // Looks the gun up by its listed name. When no folder has that name, the result is empty and
    // error keeps its earlier text, so a test of the message also proves that the folder was
    // listed.
    std::optional<Model> gun(std::string_view name, float scale = 1) {
        for (const WeaponFiles& files : list_weapons(assets())) {
            if (files.name == name) return build_gun(assets(), files, scale, &error);
        }
        return std::nullopt;
    }
};

// The eye point starts at byte 281 and takes three floats, 12 bytes, so 293 is the least size that
// holds it whole. A smaller size cuts into its last number.
Bytes definition(Vec3 eye, size_t size = 293) {
    ByteWriter out;
    out.fill(281);
    out.write(eye);
    Bytes bytes = out.take();
    bytes.resize(size);
    return bytes;
}

TEST(WeaponClass, GoesByWholeWordsInTheOrderOfTheTable) {
    // "m9" alone means a knife, but "beretta_m9" is a pistol, as the earlier row of the table
    // wins. "handgun" is not the word "hand", and "m9x" is not "m9". Names that match no row, the
    // empty one included, are rifles.
    const std::pair<const char*, const char*> cases[] = {
        {"qv_a_M9", "knife"},      {"qv_a_m9x", "rifle"},    {"gold-m249", "machinegun"}, {"handgun_hand", "knife"},
        {"qv_a_handgun", "rifle"}, {"beretta_m9", "pistol"}, {"sv_98", "sniper"},         {"", "rifle"}};
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(weapon_class(name), expected) << name;
    }
}

TEST_F(Weapons, AreListedByTheNamesOfTheirFiles) {
    // Three definitions compete here, and the one with the folder's own name must win over those
    // sorted before and after it. Of the motions, "dance" is no known action and
    // "qv_m_other_reload" lacks the weapon's prefix.
    for (const char* file :
         {"qv_a_g_ak74.lma", "qv_b_arms.lma", "qv_a_hand.lma", "qv_a_hand_pirate.lma", "qv_a_a.qvc", "qv_a_ak74.qvc",
          "qv_a_z.qvc", "list.qvm", "qv_a_m_ak74_reload.lma", "qv_a_m_ak74_reload_01.lma", "qv_a_m_ak74_wdraw.lma",
          "qv_m_other_reload.lma", "qv_a_m_ak74_dance.lma"}) {
        add(weapon, std::string("bhw/qv_a_ak74/") + file);
    }
    for (const char* path :
         {"bhw/qv_a_gold/qv_a_a_opt.qvc", "bhw/qv_a_gold/qv_a_ak74.qvc", "bhw/qv_a_gold/qv_a_hand.lma",
          "bhw/qv_a_texture/qv_a_g_x.lma", "bhw/qv_a_deep/er/qv_a_g_x.lma", "bhw/qv_a_gunless/qv_a_hand.lma",
          "bhw/qv_a_a_x.lma", "x/p/bhw/qv_a_own/qv_a_own.lma"}) {
        add(weapon, path);
    }
    const std::vector<WeaponFiles> weapons = list_weapons(assets());
    // The file lying loose in bhw makes a weapon named after that folder. The texture folder, the
    // one nested deeper and the one with nothing but hands make none.
    ASSERT_EQ(names_of(weapons), (Names{"bhw", "ak74", "gold", "x/p/bhw/qv_a_own"}));

    const std::string folder = "bhw/qv_a_ak74/";
    EXPECT_EQ(weapons[1].definition, folder + "qv_a_ak74.qvc");
    EXPECT_EQ(weapons[1].hands, folder + "qv_a_hand_pirate.lma");
    EXPECT_EQ(weapons[1].motions,
              (std::map<std::string, std::string>{{"reload", folder + "qv_a_m_ak74_reload.lma"},
                                                  {"reload_01", folder + "qv_a_m_ak74_reload_01.lma"},
                                                  {"wdraw", folder + "qv_a_m_ak74_wdraw.lma"}}));

    // Gold has no gun either, but its definition is named after ak74, which makes it a skin of
    // that weapon. It borrows the body, the motions and the motion list, and keeps the hands it
    // has itself.
    const WeaponFiles& skin = weapons[2];
    EXPECT_EQ(skin.base, "ak74");
    EXPECT_EQ(skin.body, folder + "qv_b_arms.lma");
    EXPECT_EQ(skin.motions, weapons[1].motions);
    EXPECT_EQ(skin.motion_list, folder + "list.qvm");
    EXPECT_EQ(skin.hands, "bhw/qv_a_gold/qv_a_hand.lma");
}

TEST_F(Weapons, JoinHandsGunAndMotions) {
    ByteWriter speeds;
    speeds.u32(1);
    // The length of the name that follows, which has to match its 15 characters.
    speeds.u32(15);
    speeds.text("QV_A_M_a_reload");
    speeds.f32(2);
    add(weapon, "bhw/qv_a_a/a.qvm", speeds.take());
    add(weapon, "bhw/qv_a_a/qv_a_a.qvc", definition({10, 20, 30}));
    add(weapon, "bhw/qv_a_a/qv_a_hand.lma", piece_of({{"Palm"}}, "skin"));
    // Body is named as a parent before it appears in the list, so parents cannot be resolved while
    // the nodes are being read.
    add(weapon, "bhw/qv_a_a/qv_a_g_a.lma", piece_of({{"QV_Flame01", "Body"}, {"Trail01"}, {"Body"}}, "steel"));
    // The track's "body02" has to find the gun's "Body": case and the number at the end do not
    // count.
    add(weapon, "bhw/qv_a_a/qv_a_m_a_reload.lma", motion_of("body02", 4));
    // Neither hands nor gun has a Camera01, so the node and its point can only come from this
    // motion.
    add(weapon, "bhw/qv_a_a/qv_a_m_a_draw.lma", motion_of("Camera01", 4));
    // Readable but without a motion, so no idle clip appears in the model.
    add(weapon, "bhw/qv_a_a/qv_a_m_a_idle.lma", ModelFile{});
    for (const char* path : {"bhw/qv_a_a/steel.bmp", "bhw/qv_a_texture/steel.dds", "bhw/qv_a_texture/skin.jpg",
                             "bhw/qv_a_texture/skin.tga"}) {
        add(weapon, path);
    }

    const Model model = gun("a", 1.2f).value();
    EXPECT_EQ(names_of(model.meshes), (Names{"hands:Palm", "gun:Body"}));
    // Both skins lie in the shared folder, where .tga goes before .jpg. For steel the weapon's own
    // folder goes before the shared one, even with a .bmp against a .dds.
    EXPECT_EQ(model.materials.at(0).entry, "bhw/qv_a_texture/skin.tga");
    EXPECT_EQ(model.materials.at(1).entry, "bhw/qv_a_a/steel.bmp");
    EXPECT_TRUE(is_near(model.bounds().max, {0, 0.6f, 2.4f}));
    EXPECT_EQ(names_of(model.points), (Names{"flame", "Camera01", "grip"}));
    // No node is called grip; the point is added on the gun's Body.
    EXPECT_EQ(model.find_point("GRIP")->node, model.find_node("Body"));
    EXPECT_TRUE(model.has_eye);
    // The stored {10, 20, 30} becomes {30, -20, -10}, and the scale of 1.2 makes that {36, -24,
    // -12}.
    EXPECT_TRUE(is_near(model.eye, {36, -24, -12}));
    ASSERT_EQ(names_of(model.clips), (Names{"draw", "reload"}));
    // Draw is not in the motion list and keeps its 4 seconds; reload is listed at speed 2 and
    // takes 2.
    EXPECT_EQ(model.clips[0].duration, 4);
    EXPECT_EQ(model.find_animation("RELOAD")->duration, 2);
    EXPECT_EQ(static_cast<int>(model.clips[1].tracks.at(0).node), model.find_node("Body"));
}

TEST_F(Weapons, SayWhyTheyCannotBeBuilt) {
    std::vector<FileNode> nodes;
    // 255 bones are the most that still fit: "large" has just these and is built, while "huge"
    // gets its 256th from a motion.
    while (nodes.size() < 255) {
        nodes.push_back({"bone" + std::to_string(nodes.size())});
    }
    add(weapon, "bhw/qv_a_large/qv_a_g_x.lma", piece_of(nodes));
    add(weapon, "bhw/qv_a_huge/qv_a_g_x.lma", piece_of(nodes));
    add(weapon, "bhw/qv_a_huge/qv_a_m_x_idle.lma", motion_of("one more", 1));
    add(weapon, "bhw/qv_a_broken/qv_a_g_x.lma");
    add(weapon, "bhw/qv_a_empty/qv_a_g_x.lma", ModelFile{});
    EXPECT_TRUE(gun("large"));
    for (const std::string expected :
         {"huge: more bones than a vertex can index", "broken: no readable pieces", "empty: no geometry"}) {
        // The folder's name is the part of the message before the colon.
        EXPECT_FALSE(gun(expected.substr(0, expected.find(':'))));
        EXPECT_EQ(error, expected);
    }
}

TEST_F(Weapons, RefuseAnEyePointThatMakesNoSense) {
    // One byte too short, a point at zero, a coordinate too far out, and one that is not a number.
    const Bytes refused[] = {definition({1, 2, 3}, 292), definition({}), definition({1, -2000.5f, 1}),
                             definition({1, 1, std::numeric_limits<float>::quiet_NaN()})};
    for (size_t index = 0; index < std::size(refused); ++index) {
        add(weapon, std::to_string(index), refused[index]);
    }
    // From this eye the hand is 1.5 ahead, and 2 or 1 below.
    for (const auto& [name, eye_height] : {std::pair{"knife_high", 2.0f}, {"knife_low", 1.0f}, {"rifle_high", 2.0f}}) {
        const std::string folder = std::string("bhw/qv_a_") + name;
        add(weapon, folder + "/qv_a_g_x.lma", piece_of({{"Camera01"}, {"qv_b_hand_right_17"}}));
        // Stored x becomes minus z and stored y changes sign, so the eye stands at {0, eye_height,
        // -1.5}, behind and above the hand at the origin.
        add(weapon, folder + "/x.qvc", definition({1.5f, -eye_height, 0}));
    }
    for (size_t index = 0; index < std::size(refused); ++index) {
        EXPECT_FALSE(read_eye_point(assets(), std::to_string(index))) << index;
    }
    // The gun is still built, only without its eye. The limit on how far below the eye a hand may
    // be holds for knives alone: a rifle with the same figures keeps its eye.
    EXPECT_FALSE(gun("knife_high").value().has_eye);
    EXPECT_TRUE(gun("knife_low").value().has_eye);
    EXPECT_TRUE(gun("rifle_high").value().has_eye);
}

TEST_F(Weapons, AreScaledByTheReferenceGun) {
    // The only node is named collision, yet it must be measured: were it skipped, the result would
    // be the 0.233 used when there is no reference gun.
    ModelFile reference = piece_of({{"collision", "", {}, {}, {2, 2, 2}}});
    reference.meshes[0] = triangle_on(0, 94.3f);
    add(weapon, "bhw/qv_a_ak74/qv_a_g_ak74.lma", reference);
    EXPECT_FLOAT_EQ(measure_reference_gun_scale(assets()), 0.5f);
    EXPECT_FLOAT_EQ(measure_reference_gun_scale(qv1::data::AssetManager{}), 0.233f);
}

TEST_F(Weapons, AreCarriedWhereTheirPointFileSays) {
    const FileNode left{"L_point", "Bip01 L Hand", {0, 2, 0}};
    const FileNode first{"A_point", "Bip01 R Hand", {0, 4, 0}};
    const FileNode second{"B_point", "Bip01 R Hand", {0, 6, 0}};
    for (const char* name : {"named", "unnamed", "lefty", "pointless"}) {
        add(force, std::string("weapon/") + name + ".fxa", piece_of({{"Flame_point", "Body_point"}, {"Body_point"}}));
    }
    // The point named after the weapon wins over A_point, though it comes later and has no hand as
    // its parent.
    add(force, "point/named_point.lma", piece_of({first, {"NAMED_point", "", {8, 0, 0}, quarter_turn, {3, 3, 3}}}));
    add(force, "point/unnamed_point.lma", piece_of({left, first, second}));
    add(force, "point/lefty_point.lma", piece_of({left}));

    const CarriedModel named = load_carried_model(assets(), "Named").value();
    // Scale and quarter turn take {0, 0, 1} to {3, 0, 0}; the point's 8 along x in the file
    // becomes 4 along z.
    EXPECT_TRUE(is_near(named.hand_place.transform_point({0, 0, 1}), {3, 0, 4}));
    // "_point" is taken off both names, and the flame must still hang on the body afterwards.
    EXPECT_EQ(named.model.nodes[named.model.find_point("flame")->node].parent, named.model.find_node("Body"));
    // The first point under the right hand is used, and its height of 4 is halved to 2. The left
    // hand's would give 1, the second 3.
    EXPECT_TRUE(is_near(load_carried_model(assets(), "unnamed").value().hand_place.row(3), {0, 2, 0}));
    const std::pair<const char*, const char*> failures[] = {
        {"M4", "m4: no model"},
        {"pointless", "pointless: no point file"},
        {"lefty", "lefty: the point file names no place in the hand"}};
    for (const auto& [name, expected] : failures) {
        EXPECT_FALSE(load_carried_model(assets(), name, &error));
        EXPECT_EQ(error, expected);
    }
}

TEST_F(Weapons, OfOnePieceTakeOnlyNodesFromASecond) {
    add(force, "weapon/body.lma", piece_of({{"barrel"}}));
    add(force, "weapon/bone.lma", piece_of({{"Barrel", "", {0, 20, 0}}, {"wheel"}}));
    // The second file's place for the barrel replaces the first's, so the mesh rises by 10, half
    // of 20. The wheel's mesh is not taken. A second file that is absent changes nothing; a first
    // one that is absent is an error.
    const Model model = load_weapon_model(assets(), "weapon/body", "weapon/bone").value();
    EXPECT_EQ(model.meshes.size(), 1u);
    EXPECT_EQ(model.bounds().min.y, 10);
    EXPECT_EQ(load_weapon_model(assets(), "weapon/body", "weapon/none").value().bounds().min.y, 0);
    EXPECT_FALSE(load_weapon_model(assets(), "weapon/none", "weapon/bone", &error));
    EXPECT_EQ(error, "weapon/none: no model");
}

TEST_F(Weapons, ThrowCasesWithFlatEndsAndRoundSides) {
    // Two triangles: the first lies flat across the z axis and is an end of the case, the second
    // is part of its side.
    const FileVertex corners[] = {{{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}, {{0, 2, 0}}, {{0, 0, 5}}, {{3, 0, 0}}};
    const Bytes whole = sample::models::write_cartridge_file(corners);
    add(weapon, "cartridge/whole.fpd", whole);
    add(weapon, "cartridge/odd.fpd", sample::models::write_cartridge_file(std::span(corners).first(4)));
    // Each shorter cut of the good file, from nothing up to one byte less than the whole, has to
    // be refused without reading past its end.
    for (size_t length = 0; length < whole.size(); ++length) {
        add(weapon, "cartridge/" + std::to_string(length) + ".fpd", Bytes(whole.begin(), whole.begin() + length));
    }

    const Model model = load_cartridge(assets(), "whole").value();
    const std::vector<Vertex>& vertices = model.meshes.at(0).vertices;
    EXPECT_TRUE(is_near(vertices.at(1).normal, {0, 0, 1}));
    // A side's normal points straight away from the z axis, so the corner {0, 2, 0} gets {0, 1,
    // 0}.
    EXPECT_TRUE(is_near(vertices.at(3).normal, {0, 1, 0}));
    // The face's normal is the cross product of its edges from {0, 2, 0}: (0, -2, 5) x (3, -2, 0)
    // = (10, 15, 6).
    EXPECT_TRUE(is_near(vertices.at(4).normal, eng::normalize({10, 15, 6})));  // on the axis, so that of its face
    EXPECT_FALSE(model.materials.at(0).found);

    EXPECT_FALSE(load_cartridge(assets(), "none", &error));
    EXPECT_EQ(error, "cartridge/none.fpd is not in the weapon archives");
    EXPECT_FALSE(load_cartridge(assets(), "odd", &error));
    EXPECT_EQ(error, "cartridge/odd.fpd: 4 indices do not fit");
    for (size_t length = 0; length < whole.size(); ++length) {
        EXPECT_FALSE(load_cartridge(assets(), std::to_string(length), &error));
        // From 259 bytes on the header is whole, and the complaint changes from the version to the
        // six indices the remaining bytes cannot hold.
        EXPECT_TRUE(error.ends_with(length < 259 ? ".fpd: not a 1.0 file" : ".fpd: 6 indices do not fit")) << error;
    }
}

}  // namespace
}  // namespace qv
