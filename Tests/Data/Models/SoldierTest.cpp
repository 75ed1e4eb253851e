// Character folders, the soldiers that are made of them, and their motions.
#include "Data/Models/Motions.h"
#include "Data/Models/SoldierModel.h"
#include "Tests/Data/Models/Fixtures.h"
#include "Tests/Support/LogCapture.h"

namespace qv {
namespace {

constexpr LibraryKind force = LibraryKind::force;

// Fills the folder qv_c_a and builds whichever character is listed first. The list puts that
// folder ahead of a pack's "x/p/...", so at(0) still finds it in tests that add a pack as well.
class Soldiers : public ArchivedModels {
protected:
    // Each piece has a texture of its own name, by which a test knows which were chosen.
    void add_piece(const std::string& stem, const std::string& node) {
        add(force, "qv_c_a/" + stem + ".lma", piece_of({{node}}, stem));
        add(force, "qv_c_a/" + stem + ".tga");
    }

    Names pieces_drawn(std::string_view variant, const Names& wanted) {
        const auto model = build_soldier(assets(), list_characters(assets()).at(0), variant, wanted);
        Names stems;
        for (const Model::Mesh& mesh : model.value().meshes) {
            // The prefix is cut by its length, 14 characters, not by its text. "qv_c_a/qv_o_a_" is
            // just as long, so an extra comes out as "bag.tga". An entry shorter than 14 would
            // make substr throw.
            stems.push_back(model->materials[mesh.material].entry.substr(std::string_view("qv_c_a/qv_c_a_").size()));
        }
        return stems;
    }

    Model only_soldier() { return build_soldier(assets(), list_characters(assets()).at(0), "").value(); }
};

// The count is written as given, whatever number of entries follows, so a test can promise more or
// fewer than the list holds.
Bytes motion_list(uint32_t count, std::initializer_list<std::pair<std::string, float>> entries) {
    ByteWriter out;
    out.u32(count);
    for (const auto& [name, speed] : entries) {
        out.u32(static_cast<uint32_t>(name.size()));
        out.text(name);
        out.f32(speed);
    }
    return out.take();
}

TEST_F(Soldiers, AreListedByTheNamesOfTheirFiles) {
    for (const char* path :
         {"qv_c_a/qv_c_a_y_bone.lma", "qv_c_a/qv_c_a_y_head_01.fxa", "qv_c_a/qv_c_a_y_head_01.lma",
          "qv_c_a/qv_c_a_y_legs.fxa", "qv_c_a/qv_c_a_z.lma", "qv_c_a/qv_c_a_y_collisionmesh.lma",
          "qv_c_a/qv_o_7_bag.lma", "qv_c_a/qv_o_7_grip_point.lma", "qv_c_a/qv_o_nothing.lma",
          "qv_c_a/old/qv_c_a_y_foot.lma", "qv_c_bare/qv_c_bare_bone.lma", "x/p/qv_c_b/qv_c_b_head.lma"}) {
        add(force, path);
    }
    const std::vector<CharacterFiles> characters = list_characters(assets());
    // The bare folder holds only a skeleton, which makes no character. An assertion, since the
    // lines below index both entries.
    ASSERT_EQ(names_of(characters), (Names{"a", "x/p/qv_c_b"}));
    EXPECT_EQ(characters[0].skeleton, "qv_c_a/qv_c_a_y_bone.lma");
    // Only names that start like the skeleton's, "qv_c_a_y_", give pieces, so "qv_c_a_z" is out,
    // as are the collision mesh and the file in the folder below. head_01 exists as .fxa and .lma
    // but counts once, with the .lma as its path.
    EXPECT_EQ(names_of(characters[0].pieces), (Names{"head_01", "legs"}));
    EXPECT_EQ(characters[0].pieces[0].path, "qv_c_a/qv_c_a_y_head_01.lma");
    EXPECT_EQ(names_of(characters[0].extras), Names{"bag"});
    EXPECT_EQ(characters[1].prefix, "qv_c_b_");
}

TEST_F(Soldiers, WearOnePieceForEachPart) {
    // The node's name tells which part a piece is for. This one differs in case from those of the
    // red and blue heads, yet the three compete for one place.
    add_piece("qv_c_a_head", "QV_C_A_Head");
    add_piece("qv_c_a_head_red", "qv_c_a_head");
    add_piece("qv_c_a_head_blue", "qv_c_a_head");
    add_piece("qv_c_a_legs", "qv_c_a_legs");
    add_piece("qv_c_a_cape_red", "qv_c_a_cape");
    add_piece("qv_o_a_bag", "bag");
    // Wanted names must match in case, so the upper-case one picks nothing and the plain head
    // stays. The cape has no plain file and is left off.
    EXPECT_EQ(pieces_drawn("", {"QV_C_A_HEAD_RED", "unknown"}), (Names{"head.tga", "legs.tga"}));
    // A variant, unlike a wanted name, matches in either case. Legs have no red file and keep the
    // plain one.
    EXPECT_EQ(pieces_drawn("RED", {}), (Names{"cape_red.tga", "head_red.tga", "legs.tga"}));
    // Two wanted heads still give one: blue, named after red. The bag is drawn last though it was
    // asked for first.
    EXPECT_EQ(pieces_drawn("", {"qv_o_a_bag", "qv_c_a_head_red", "qv_c_a_head_blue"}),
              (Names{"head_blue.tga", "legs.tga", "bag.tga"}));
}

TEST_F(Soldiers, HaveRigidMeshesMovedByTheirNodeAndSkinnedOnesLeftInPlace) {
    ModelFile piece = piece_of(
        {{"Bip01 R Hand"}, {"Big_COLLISION_box"}, {"Gun_Point"}, {"qv_c_a_body", "", {0, 20, 0}, quarter_turn}});
    // The triangles on the collision box, on the point and on node 99, which does not exist, must
    // be dropped. Only the one on node 3 joins the piece's own mesh, which makes two.
    piece.meshes.insert(piece.meshes.end(), {triangle_on(1), triangle_on(2), triangle_on(99), triangle_on(3)});
    piece.meshes.back().influences = {{{0, 1}}};
    add(force, "qv_c_a/qv_c_a_body.lma", piece);
    // The skeleton spells the hand in another case than the piece does; both must end as one node.
    add(force, "qv_c_a/qv_c_a_bone.lma", ModelFile{{{"Bip01 Head"}, {"bip01 r hand", "Bip01 Head"}}, {}, {}, {}});

    const Model model = only_soldier();
    ASSERT_EQ(model.meshes.size(), 2u);
    const Vertex& rigid = model.meshes[0].vertices[1];
    // The stored corner is {0, 0, 1}, as the skinned mesh below shows. The node's quarter turn
    // takes it to {1, 0, 0}, and its height of 20 in the file adds 10.
    EXPECT_TRUE(is_near(rigid.position, {1, 10, 0}));
    EXPECT_TRUE(is_near(rigid.normal, {1, 0, 0}));
    EXPECT_EQ(rigid.bones[0], model.find_node("qv_c_a_body"));
    EXPECT_TRUE(is_near(model.meshes[0].vertices[0].normal, {0, 1, 0}));  // it had none
    const Vertex& skinned = model.meshes[1].vertices[1];
    EXPECT_TRUE(is_near(skinned.position, {0, 0, 1}));
    EXPECT_EQ(skinned.bones[0], model.find_point("Bip01 R Hand")->node);
    EXPECT_EQ(names_of(model.points), (Names{"Bip01 Head", "Bip01 R Hand"}));
    EXPECT_EQ(model.materials.size(), 1u);
}

TEST_F(Soldiers, OfAPackSeeThatPacksTexturesAndNoOtherSoldierDoes) {
    add(force, "qv_c_a/qv_c_a_head.lma", piece_of({{"qv_c_a_head"}}));
    add(force, "x/p/qv_c_b/qv_c_b_head.lma", piece_of({{"qv_c_b_head"}}));
    add(force, "x/p/shared/cloth.png");
    // The pack's soldier is second in the list. Its texture lies in the pack's shared folder, not
    // beside the piece.
    const auto of_pack = build_soldier(assets(), list_characters(assets()).at(1), "");
    EXPECT_EQ(of_pack.value().materials.at(0).entry, "x/p/shared/cloth.png");
    EXPECT_FALSE(only_soldier().materials.at(0).found);
}

TEST_F(Soldiers, AsCharactersShowEveryTexturedPieceThatIsInUse) {
    add_piece("qv_c_a_head", "qv_c_a_head");
    add_piece("qv_c_a_head_red", "qv_c_a_head");
    add_piece("qv_c_a_legs (NOT USE)", "qv_c_a_legs");
    add(force, "qv_c_a/qv_c_a_tail.lma", piece_of({{"qv_c_a_tail"}}, "missing"));
    // Unlike build_soldier, this keeps both heads of the one part. The legs drop out for the "(NOT
    // USE)" in their file name, and the tail because its texture is not in the archive.
    EXPECT_EQ(names_of(build_character(assets(), "a").value().meshes), (Names{"qv_c_a_head", "qv_c_a_head"}));
}

TEST_F(Soldiers, SayWhyTheyCannotBeBuilt) {
    add(force, "qv_c_broken/qv_c_broken_head.lma");
    // Parents are found without regard to case: A hangs on "b", which is B, and B on "a", which is
    // A.
    add(force, "qv_c_loop/qv_c_loop_head.lma", piece_of({{"A", "b"}, {"B", "a"}}));
    add(force, "qv_c_naked/qv_c_naked_head.lma", piece_of({{"head"}}));
    // Must exist before the builds, since the reason why a single piece was unreadable goes to the
    // log and not into the error.
    const test::LogCapture log;
    const std::pair<const char*, const char*> cases[] = {{"nobody", "nobody: no such folder"},
                                                         {"broken", "broken: no readable pieces"},
                                                         {"loop", "loop: the node parents form a loop"},
                                                         {"naked", "naked: no geometry"}};
    for (const auto& [name, expected] : cases) {
        EXPECT_FALSE(build_character(assets(), name, &error));
        EXPECT_EQ(error, expected);
    }
    EXPECT_TRUE(log.contains("QV: qv_c_broken/qv_c_broken_head.lma: not an LMA, FXA or FXM file"));
}

TEST_F(Soldiers, HaveMotionListsThatHoldWhatIsWhole) {
    Bytes cut = motion_list(2, {{"a", 2}, {"b", 3}});
    cut.pop_back();
    // In order: folder, case and last extension are taken off, and the first of two equal names
    // keeps its speed; entries beyond the count are not read; an overlong name ends the list, so
    // "c" is lost, and the huge count does no harm; an entry cut short is dropped; two bytes are
    // too few even for the count.
    const std::pair<Bytes, MotionSpeeds> cases[] = {
        {motion_list(3, {{"Motion\\Walk.LMA", 2}, {"walk.lma", 3}, {"a.b.lma", 4}}), {{"walk", 2}, {"a.b", 4}}},
        {motion_list(1, {{"a", 2}, {"b", 3}}), {{"a", 2}}},
        {motion_list(0xFFFFFFFF, {{"a", 2}, {std::string(257, 'b'), 3}, {"c", 4}}), {{"a", 2}}},
        {cut, {{"a", 2}}},
        {Bytes{1, 0}, {}},
    };
    for (size_t index = 0; index < std::size(cases); ++index) {
        add(force, std::to_string(index), cases[index].first);
    }
    for (size_t index = 0; index < std::size(cases); ++index) {
        EXPECT_EQ(read_motion_list(assets(), force, std::to_string(index)), cases[index].second) << index;
    }
}

// The shared lists are read once for the whole run, so no other test may call load_motion.
TEST_F(Soldiers, PlaySharedMotionsAtTheListedSpeedAndTheirOwnAsStored) {
    add_piece("qv_c_a_head", "qv_c_a_head");
    add(force, "motion/total_motion.qvm", motion_list(1, {{"walk.lma", 2}}));
    // Both lists name walk, and the first one's speed of 2 must win: 4 / 2 gives 2, where 8 would
    // give 0.5. Only this list has wave: 4 / 4 gives 1.
    add(force, "motion/qv_lobby_motion.qvm", motion_list(2, {{"walk.lma", 8}, {"wave.lma", 4}}));
    for (const char* path : {"motion/walk.lma", "motion/wave.lma", "motion/z/z_walk.lma", "motion/z/z_run.lma"}) {
        add(force, path, motion_of("qv_c_a_head", 4));
    }
    // An .fxm is preferred to the .lma of the same name, but this one holds no motion, so walk
    // falls back to the .lma and its 4. The .fxm of run is whole and gives 3.
    add(force, "motion/z/z_walk.fxm", ModelFile{});
    add(force, "motion/z/z_run.fxm", motion_of("qv_c_a_head", 3));

    const Model model = only_soldier();
    EXPECT_EQ(load_motion(assets(), model, "Walk").value().name, "walk");
    EXPECT_EQ(load_motion(assets(), model, "walk").value().duration, 2);
    EXPECT_EQ(load_motion(assets(), model, "wave").value().duration, 1);
    EXPECT_FALSE(load_motion(assets(), model, "fly"));
    // The soldier's own walk keeps its stored 4; the listed speed of 2 is for the shared one.
    EXPECT_EQ(load_character_motion(assets(), model, "Z", "walk").value().duration, 4);
    EXPECT_EQ(load_character_motion(assets(), model, "z", "run").value().duration, 3);
}

}  // namespace
}  // namespace qv
