// Skeletons, vertex weights, clips and poses: everything that needs no archive.
#include "Data/Models/ModelBuilder.h"
#include "Data/Models/ModelNames.h"
#include "Data/Models/Motions.h"
#include "Tests/Data/Models/Fixtures.h"

namespace qv {
namespace {

ModelBuilder built(std::vector<FileNode> nodes) {
    ModelBuilder builder;
    // A failure here is an EXPECT because gtest's ASSERT macros return without a value, which a
    // function with a result does not allow.
    builder.add_nodes({std::move(nodes), {}, {}, {}});
    EXPECT_TRUE(builder.build_skeleton(model_scale));
    return builder;
}

// The nodes come out parents first, so an index into the model can differ from the place in the
// given list.
Model skeleton_of(std::vector<FileNode> nodes) {
    Model model;
    model.nodes = built(std::move(nodes)).final_nodes();
    return model;
}

TEST(ModelNames, KeysDropCasePrefixAndNumbering) {
    // A leading "qv_a_" goes as a whole, otherwise just "qv_", and one number at the end goes with
    // its underscore. Both are cut once only, so "qv_a_qv_x_1_2" keeps "qv_x_1". A name of digits
    // has an empty key.
    const std::pair<const char*, const char*> cases[] = {{"QV_A_G_AK74", "g_ak"},
                                                         {"Bip01", "bip"},
                                                         {"qv_b_hand_right_17", "b_hand_right"},
                                                         {"007", ""},
                                                         {"qv_a_qv_x_1_2", "qv_x_1"}};
    for (const auto& [name, key] : cases) {
        EXPECT_EQ(name_key(name), key);
    }
}

TEST(Skeleton, PutsParentsFirstAndChainsThemInModelAxes) {
    // Parents are matched without regard to case. A node that names itself or an unknown parent
    // becomes a root, and the second "HAND" is dropped as a duplicate of the first.
    const ModelBuilder builder = built({{"Hand", "ARM", {10, 0, 0}},
                                        {"Arm", "root", {0, 4, 6}, quarter_turn, {2, 2, 2}},
                                        {"Root", "root"},
                                        {"Stray", "nobody"},
                                        {"HAND", "", {9, 9, 9}}});
    EXPECT_EQ(names_of(builder.final_nodes()), (Names{"Root", "Stray", "Arm", "Hand"}));
    // File (x, y, z) becomes model (-z, y, x) times the scale of a half, so (0, 4, 6) lands at
    // (-3, 2, 0).
    EXPECT_TRUE(is_near(builder.world()[2].row(3), {-3, 2, 0}));
    // The hand's (10, 0, 0) becomes (0, 0, 5), the arm's scale makes it 10, the quarter turn takes
    // it to +x, and the arm's place is added: -3 + 10 = 7.
    EXPECT_TRUE(is_near(builder.world()[3].row(3), {7, 2, 0}));
}

TEST(Skeleton, FindsANodeByItsKeyOnlyWhenNoOtherSharesIt) {
    const ModelBuilder builder = built({{"qv_a_g_ak74_01"}, {"qv_a_g_ak74_02"}, {"QV_Flame_03"}});
    // A full name wins even though its key is shared. The number 03 matches no full name, and two
    // nodes have its key, so the answer is -1 and not a guess.
    EXPECT_EQ(builder.node_index("QV_A_G_AK74_02"), 1);
    EXPECT_EQ(builder.node_index("flame"), 2);
    EXPECT_EQ(builder.node_index("qv_a_g_ak74_03"), -1);
    EXPECT_TRUE(builder.knows_node("flame"));
    EXPECT_FALSE(builder.knows_node("qv_a_g_ak74_03"));
}

// Names that keep their own name keys: digits would be dropped from them.
std::string lettered(size_t number) {
    // Base 26 with the lowest digit first: 0 gives "n", 1 "nb" and 26 "nab". The highest digit is
    // never 'a', so no two numbers share a name.
    std::string name = "n";
    for (; number > 0; number /= 26) {
        name += static_cast<char>('a' + number % 26);
    }
    return name;
}

// Downloaded files can bring any number of nodes; the work must grow with the count, not with its square.
TEST(Skeleton, OrdersALongChainGivenChildrenFirstAndFindsALoopAtItsEnd) {
    constexpr size_t length = 100000;
    std::vector<FileNode> chain;
    for (size_t node = length; node-- > 0;) {
        chain.push_back({lettered(node), node == 0 ? "" : lettered(node - 1)});
    }
    ModelBuilder builder;
    builder.add_nodes({chain, {}, {}, {}});
    ASSERT_TRUE(builder.build_skeleton(model_scale));
    EXPECT_EQ(builder.final_nodes().front().name, lettered(0));
    EXPECT_EQ(builder.final_nodes().back().parent, static_cast<int>(length) - 2);
    EXPECT_EQ(builder.node_index(lettered(length - 1)), static_cast<int>(length) - 1);

    // The last entry is node 0, the only root. Hanging it under the far end of the chain leaves no
    // root to start from.
    chain.back().parent = lettered(length - 1);
    ModelBuilder looped;
    looped.add_nodes({chain, {}, {}, {}});
    std::string error;
    EXPECT_FALSE(looped.build_skeleton(model_scale, &error));
    EXPECT_EQ(error, "the node parents form a loop");

    ModelFile motion;
    for (size_t part = 0; part < length; ++part) {
        // Numbers from length upward name no node of the skeleton, so each part adds one and the
        // count doubles.
        motion.motion_parts.push_back({.name = lettered(part + length)});
    }
    builder.add_motion_nodes(motion);
    EXPECT_EQ(builder.raw_node_count(), 2 * length);
}

TEST(Skeleton, BindsAVertexToItsFourHeaviestUsableInfluences) {
    using Bytes4 = std::array<uint8_t, 4>;
    struct Case {
        std::vector<Influence> influences;
        Bytes4 bones;
        Bytes4 weights;
    };
    // Indexed by file node. An influence is unusable if its node maps to -1, to 256, which does
    // not fit a byte, or lies past the end of the map, as 7 does.
    const int node_map[] = {10, 11, 12, 13, 14, -1, 256};
    // Weights are scaled to a sum of 255, heaviest first, and the last takes what is left: 0.5,
    // 0.3 and 0.2 give 128, 77 and 50, not 51. No weight may exceed the remainder, so two halves
    // and a trace give 128, 127 and 0. With nothing usable, the fallback bone 9 takes it all.
    const Case cases[] = {
        {{{2, 0.2f}, {0, 0.5f}, {1, 0.3f}}, {10, 11, 12, 0}, {128, 77, 50, 0}},
        {{{4, 0.5f}, {0, 1}, {1, 1}, {2, 1}, {3, 1}}, {10, 11, 12, 13}, {64, 64, 64, 63}},
        {{{5, 1}, {6, 1}, {7, 1}, {0, 0}}, {9, 0, 0, 0}, {255, 0, 0, 0}},
        {{{0, 0.5f}, {1, 0.5f}, {2, 1e-9f}}, {10, 11, 12, 0}, {128, 127, 0, 0}},
    };
    for (const Case& row : cases) {
        Vertex vertex;
        vertex_bones(row.influences, node_map, 9, vertex);
        EXPECT_EQ(vertex.bones, row.bones);
        EXPECT_EQ(vertex.weights, row.weights);
    }
}

TEST(Clip, ResamplesAllPartsAtSharedTimes) {
    const Model model = skeleton_of({{"a"}, {"b"}});
    const MotionPart parts[] = {
        {.name = "A",
         .position_times = {0, 10, 20},
         .positions = {{}, {8, 0, 0}, {8, 0, 0}},
         .rotation_times = {0, 5, 20},
         .rotations = {{0, 0, 0, 0}, {}, quarter_turn}},
        {.name = "b", .position = {0, 6, 0}},
        {.name = "nobody"},
    };
    const ModelAnimation clip = make_animation(parts, model, model_scale, "walk", 10);
    // These are the key times of positions and rotations merged and divided by the rate of 10: 0,
    // 5, 10 and 20.
    EXPECT_EQ(clip.times, (std::vector{0.0f, 0.5f, 1.0f, 2.0f}));
    EXPECT_EQ(clip.duration, 2);
    ASSERT_EQ(clip.tracks.size(), 2u);
    // A stored rotation of all zeros is no rotation, and is read as the identity.
    EXPECT_EQ(clip.tracks[0].keys.at(0).rotation.w, 1);
    EXPECT_TRUE(is_near(clip.tracks[0].keys.at(1).position, {0, 0, 2}));
    // Time 1 is tick 10, a third of the way from tick 5 to tick 20, so the turn is 30 degrees.
    EXPECT_TRUE(is_near(rotation_matrix(clip.tracks[0].keys.at(2).rotation).row(2), {0.5f, 0, 0.866f}));
    // A part without key times gets a single key from its resting position.
    ASSERT_EQ(clip.tracks[1].keys.size(), 1u);
    EXPECT_TRUE(is_near(clip.tracks[1].keys[0].position, {0, 3, 0}));

    // So small a rate is not used: the 20 ticks last 20 seconds, as at a rate of 1.
    EXPECT_EQ(make_animation(parts, model, model_scale, "walk", 0.005f).duration, 20);

    // Stored key times need not ascend; each clip time finds the keys that a search from the start would find.
    const MotionPart unsorted{.name = "a",
                              .position_times = {0, 5, 3, 10, 7},
                              .positions = {{0, 0, 0}, {0, 5, 0}, {0, 3, 0}, {0, 10, 0}, {0, 7, 0}}};
    // With a scale of 1, and y the same in both sets of axes, the heights can be compared exactly.
    const ModelAnimation wavy = make_animation(std::span(&unsorted, 1), model, 1, "wavy", 1);
    ASSERT_EQ(wavy.tracks.at(0).keys.size(), wavy.times.size());
    for (size_t key = 0; key < wavy.times.size(); ++key) {
        const float height = sample_positions(unsorted.position_times, unsorted.positions, wavy.times[key]).y;
        EXPECT_EQ(wavy.tracks[0].keys[key].position.y, height) << wavy.times[key];
    }
    EXPECT_EQ(make_animation({}, model, model_scale, "none", 1).times, std::vector{0.0f});
}

// A motion file of a few megabytes could otherwise ask for gigabytes of keys.
TEST(Clip, OfTooManyKeysMovesNothing) {
    const Model model = skeleton_of({{"a"}, {"b"}});
    MotionPart busy{.name = "a"};
    // The bound is inclusive, which makes 524289 keys. One such track is accepted, but a second
    // moving part is resampled at the same times and brings the total to 1048578. The clip then
    // loses its tracks and keeps its duration.
    for (size_t key = 0; key <= (size_t{1} << 19); ++key) {
        busy.position_times.push_back(static_cast<float>(key));
        busy.positions.push_back({static_cast<float>(key), 0, 0});
    }
    const MotionPart moving{.name = "b", .position_times = {0, 1}, .positions = {{}, {1, 0, 0}}};
    const MotionPart alone[] = {busy};
    EXPECT_EQ(make_animation(alone, model, model_scale, "busy", 1).tracks.size(), 1u);
    const MotionPart both[] = {busy, moving};
    const ModelAnimation clip = make_animation(both, model, model_scale, "busy", 1);
    EXPECT_TRUE(clip.tracks.empty());
    EXPECT_EQ(clip.duration, 1 << 19);
}

TEST(Posing, LoopsOrHoldsAtTheEnds) {
    const Model model = skeleton_of({{"a"}});
    const ModelAnimation clip{"rise", {0, 1, 2}, 2, {{0, {{{0, 0, 0}}, {{0, 10, 0}}, {{0, 30, 0}}}}}};
    // Looping wraps in both directions: 2.5 becomes 0.5 and gives 5, and -0.5 becomes 1.5 and
    // gives 20.
    const std::tuple<float, bool, float> cases[] = {
        {2.5f, false, 30}, {-1, false, 0}, {2.5f, true, 5}, {-0.5f, true, 20}};
    for (const auto& [time, loop, height] : cases) {
        std::vector<eng::Mat4> local;
        model.sample_animation(clip, time, loop, local);
        EXPECT_FLOAT_EQ(local[0].row(3).y, height) << time;
    }
}

TEST(Posing, TakesTheShorterArcAndKeepsTheBindScale) {
    const Model model = skeleton_of({{"a", "", {}, {}, {2, 2, 2}}});
    // Negating a quaternion leaves its rotation unchanged, but blending straight towards it from
    // the identity would go the long way round. Half of the short arc is 45 degrees, and the bind
    // scale of 2 turns 0.7071 into 1.4142.
    const Quat the_long_way{0, -quarter_turn.y, 0, -quarter_turn.w};
    std::vector<eng::Mat4> local;
    model.sample_animation({"turn", {0, 1}, 1, {{0, {{}, {{}, the_long_way}}}}}, 0.5f, false, local);
    EXPECT_TRUE(is_near(local[0].row(2), {1.4142f, 0, 1.4142f}));
}

TEST(Posing, PlaysOneClipOnTheUpperBodyAndAnotherOnTheRest) {
    const Model model = skeleton_of({{"Bip01 Pelvis"},
                                     {"Bip01 Spine", "Bip01 Pelvis"},
                                     {"Bip01 L Thigh", "Bip01 Pelvis"},
                                     {"Bip01 Neck", "Bip01 Spine"}});
    const auto lifting_all = [](float height) {
        const std::vector<ModelAnimation::Key> keys = {{{0, height, 0}}};
        // The track for node 99 has no node in this model and must be skipped.
        return ModelAnimation{"lift", {0}, 0, {{0, keys}, {1, keys}, {2, keys}, {3, keys}, {99, keys}}};
    };
    const NodeMask upper = upper_body_mask(model);
    const NodeMask lower = upper.complement();
    std::vector<eng::Mat4> local;
    std::vector<eng::Mat4> world;
    // Both calls write into the same local pose, each touching just the nodes its mask admits, so
    // the second must leave the first one's nodes alone.
    model.sample_animation(lifting_all(10), 0, false, local, &upper);
    model.sample_animation(lifting_all(1), 0, false, local, &lower);
    model.compose_pose(local, world);
    // The pelvis adds 1 from the lower clip, the spine and neck 10 each from the upper.
    EXPECT_EQ(world[model.find_node("BIP01 NECK")].row(3).y, 21);
    EXPECT_EQ(world[model.find_node("Bip01 L Thigh")].row(3).y, 2);
    // A node past the end of a mask is admitted.
    EXPECT_TRUE(NodeMask(2).admits(2));
}

TEST(Posing, SkinsAVertexAboutItsBonesBindPlace) {
    const Model model = skeleton_of({{"root"}, {"arm", "root", {0, 20, 0}}});
    // Bone 7 has no matrix, so its 55 is left out and the two weights of 100 count as halves.
    const Vertex vertex{.position = {0, 10, 4}, .bones = {1, 0, 7, 0}, .weights = {100, 100, 55, 0}};
    std::vector<eng::Mat4> local;
    std::vector<eng::Mat4> world;
    std::vector<eng::Mat4> skin;
    // An empty local pose stands for the bind pose.
    model.compose_pose(local, world);
    model.skin_matrices(world, skin);
    EXPECT_TRUE(is_near(skinned_position(vertex, skin), vertex.position));

    // Clip positions are in model units, so 10 is where the arm already stands and only the turn
    // acts. It takes the vertex to (4, 10, 0), the root leaves it at (0, 10, 4), and the mean is
    // (2, 10, 2).
    model.sample_animation({"swing", {0}, 0, {{1, {{{0, 10, 0}, quarter_turn}}}}}, 0, false, local);
    model.compose_pose(local, world);
    model.skin_matrices(world, skin);
    EXPECT_TRUE(is_near(skinned_position(vertex, skin), {2, 10, 2}));
}

// The card holds 128 bones; a bigger skeleton's late nodes are drawn with their nearest ancestor among them.
TEST(Posing, NodesPastWhatTheCardHoldsMoveWithTheirAncestors) {
    constexpr std::size_t held = 128;
    std::vector<FileNode> nodes{{"root"}, {"arm", "root", {0, 20, 0}}, {"hand", "arm", {0, 20, 0}}, {"ring", "hand"}};
    for (std::size_t filler = 0; filler < held; ++filler) {
        nodes.push_back({lettered(filler + 1), "root", {2, 0, 0}});
    }
    const Model model = skeleton_of(nodes);
    const int arm = model.find_node("arm");
    const int hand = model.find_node("hand");
    const int ring = model.find_node("ring");
    const int last_filler = model.find_node(lettered(held));
    // Parents come first, so the root's many children push the hand and ring past the limit. These
    // checks make sure of that before the slots are compared.
    ASSERT_LT(arm, static_cast<int>(held));
    ASSERT_GE(hand, static_cast<int>(held));
    ASSERT_GE(last_filler, static_cast<int>(held));

    const std::vector<std::uint8_t> slots = bone_slots(model, held);
    ASSERT_EQ(slots.size(), model.nodes.size());
    EXPECT_EQ(slots[arm], arm);
    EXPECT_EQ(slots[hand], arm);
    // The ring's parent is past the limit too, so the search has to climb twice.
    EXPECT_EQ(slots[ring], arm);
    EXPECT_EQ(slots[last_filler], 0);

    // Posed, a vertex on the ring is drawn where the whole skeleton would put it.
    std::vector<eng::Mat4> local;
    std::vector<eng::Mat4> world;
    std::vector<eng::Mat4> skin;
    model.sample_animation({"swing", {0}, 0, {{static_cast<uint32_t>(arm), {{{0, 10, 0}, quarter_turn}}}}}, 0, false,
                           local);
    model.compose_pose(local, world);
    model.skin_matrices(world, skin);
    const Vertex vertex{
        .position = {4, 20, 0}, .bones = {static_cast<std::uint8_t>(ring), 0, 0, 0}, .weights = {255, 0, 0, 0}};
    const eng::Vec3 posed = skinned_position(vertex, skin);
    // If the swing did not move the vertex, the comparison below would prove nothing.
    ASSERT_FALSE(is_near(posed, vertex.position));
    Vertex drawn = vertex;
    drawn.bones[0] = slots[ring];
    // Cut to what the card holds, so that the result can come only from the arm's matrix. The hand
    // and ring have no keys and move rigidly with the arm, which is why the places agree.
    skin.resize(held);
    EXPECT_TRUE(is_near(skinned_position(drawn, skin), posed));
}

}  // namespace
}  // namespace qv
