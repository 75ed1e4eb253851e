// The container, from bytes that are put together by hand.
#include "Data/Models/ModelFile.h"

#include <limits>

#include "Tests/Data/Models/Fixtures.h"

namespace qv {
namespace {

constexpr float not_a_number = std::numeric_limits<float>::quiet_NaN();

Bytes operator+(Bytes first, const Bytes& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Each value is written in argument order at the width of its own type, so the literal sets the
// layout: 0 takes four bytes, uint8_t{1} one.
template <class... Values>
Bytes fields(Values... values) {
    ByteWriter out;
    (out.write(values), ...);
    return out.take();
}

Bytes text(std::string_view source, size_t field_size) {
    ByteWriter out;
    out.text(source, field_size);
    return out.take();
}

Bytes zeros(size_t count) {
    return Bytes(count);
}

Bytes counted(std::string_view source) {
    return fields(static_cast<uint32_t>(source.size())) + text(source, source.size());
}

// The size field counts the data alone, without the twelve bytes of type, size and version before
// it.
Bytes chunk(ModelChunk type, const Bytes& data, uint32_t version = 3) {
    return fields(type, static_cast<uint32_t>(data.size()), version) + data;
}

const Bytes lma = text("LMA ", 7);
const Bytes fxa = text("FXA ", 6);
const Bytes transform = fields(Vec3{1, 2, 3}, Quat{0, 1, 0, 0}, Vec3{4, 5, 6});
// The 68 zeros cover position, rotation, 16 other bytes, scale and 12 more, as new_node below
// spells out. The name and the parent's name follow.
const Bytes node = chunk(ModelChunk::node, zeros(68) + counted("a") + counted(""));
// The fixed layout: a 40-byte name, then the transform. An FXA file expects a counted name after
// the transform instead, so there this chunk ends too early.
const Bytes part = chunk(ModelChunk::motion_part, text("a", 40) + transform);

// The kind of key follows from its size, the key bytes divided by the count: 16 is a time and a
// position, 20 a time and a rotation.
Bytes track(uint32_t count, const Bytes& keys) {
    return chunk(ModelChunk::track, fields(count, 0) + keys);
}

// With one vertex and one triangle, unless the submesh says otherwise.
Bytes mesh(const Bytes& submesh, uint32_t skinned = 1, int coordinate_sets = 0) {
    // The 5 is repeated in skin(), which finds its mesh by it. The second field is how many
    // influence lists that skin must hold, and the 1 and 3 are vertex and index totals that the
    // submeshes have to add up to.
    return chunk(ModelChunk::mesh, fields(5, skinned, 1, 3, 1, coordinate_sets, 0) + submesh);
}

// Material, index count and vertex count, then 28 bytes of vertex and three indices, which must be
// 0 as there is one vertex.
const Bytes submesh = fields(0, 3, 1) + zeros(28) + fields(0, 0, 0);
const Bytes full_influence = fields(uint8_t{1}, 0, 1.0f);

Bytes skin(const Bytes& lists) {
    return chunk(ModelChunk::skin, fields(5) + lists);
}

TEST(ModelFile, NamesWhatIsDamaged) {
    // A weight that is not a number shows up in what is checked next: the count of a second list,
    // or the coverage of the mesh when no list follows.
    const Bytes nan_influence = fields(uint8_t{1}, 0, not_a_number);
    // Rows with a bad count still bring the bytes it asks for, such as 72 for nine influences of
    // 8, so the count itself has to be refused. 0xC0000000 indices of 4 bytes and 0x40000000
    // vertices of 28 both come to 0 in 32 bits, so only a wider sum sees that they do not fit.
    const std::pair<Bytes, const char*> cases[] = {
        {text("LMA ", 6), "not an LMA, FXA or FXM file"},
        {text("RIFF", 20), "not an LMA, FXA or FXM file"},
        {lma + fields(9, 0xFFFFFFFF, 0), "chunk 9 at 7 runs past the end"},
        {lma + node + zeros(5), "5 trailing bytes"},
        {lma + chunk(ModelChunk::node, zeros(68) + fields(1000) + zeros(10)), "truncated node"},
        {lma + chunk(ModelChunk::node, fields(not_a_number) + zeros(72)), "truncated node"},
        {fxa + part, "truncated motion part"},
        {lma + track(1, zeros(16)), "track before any motion part"},
        {lma + part + track(0, {}), "empty track"},
        {lma + part + track(3, zeros(50)), "track does not divide into its keys"},
        {lma + part + track(3, zeros(36)), "track key is 12 bytes"},
        {lma + part + track(0xFFFFFFFF, {}), "track key is 0 bytes"},
        {lma + part + track(1, zeros(16) + fields(not_a_number)), "truncated track"},
        {lma + mesh(submesh, 1, 9), "bad mesh header"},
        {lma + mesh(fields(0, 4, 1) + zeros(44)), "bad submesh header"},
        {lma + mesh(fields(0, 0xC0000000, 0x40000000)), "submesh is bigger than the chunk"},
        {lma + mesh(fields(0, 3, 1) + zeros(28) + fields(0, 1, 0)), "submesh index out of range"},
        {lma + mesh(fields(0, 3, 1, 0, not_a_number) + zeros(32)), "truncated submesh"},
        {lma + mesh(fields(0, 0, 2) + zeros(56)), "submeshes hold 2/1 vertices and 0/3 indices"},
        {lma + node + skin(full_influence), "skin for a mesh that is not there"},
        {lma + node + mesh(submesh) + skin(fields(uint8_t{9}) + zeros(72)), "bad influence count"},
        {lma + node + mesh(submesh, 2) + skin(nan_influence + full_influence), "bad influence count"},
        {lma + node + mesh(submesh, 0xFFFFFFFF) + skin(full_influence), "bad influence count"},  // 100 GB of lists
        {lma + mesh(submesh) + skin(full_influence), "influence on a node that is not there"},
        {lma + node + mesh(submesh) + skin(full_influence + zeros(1)), "skin does not cover its mesh exactly"},
        {lma + node + mesh(submesh) + skin(nan_influence), "skin does not cover its mesh exactly"},
    };
    for (const auto& [bytes, expected] : cases) {
        // A new string for each row, so that a failure that sets no message cannot pass on the one
        // before.
        std::string error;
        EXPECT_FALSE(parse_model_file(bytes, &error)) << expected;
        EXPECT_EQ(error, expected);
    }
}

TEST(ModelFile, ReadsTheOldLayoutsAndSkipsWhatItDoesNotKnow) {
    const Bytes old_node = text("arm", 40) + text("root", 40) + transform;
    // The two nodes hold the same data and differ by one byte in length, yet just one is kept. The
    // motion part of 79 bytes is one short of its layout and is dropped. A texture goes to the
    // material before it, so "orphan", which has none, is lost.
    const auto file = parse_model_file(
        lma + chunk(ModelChunk::node, old_node + zeros(63), 2) + chunk(ModelChunk::node, old_node + zeros(64), 2) +
        chunk(ModelChunk{5}, zeros(3)) + chunk(ModelChunk::motion_part, zeros(79)) + part +
        chunk(ModelChunk::texture, text("orphan", 6)) + chunk(ModelChunk::material, text("steel", 9), 4) +
        chunk(ModelChunk::texture, text("rust", 4)));
    ASSERT_TRUE(file);
    ASSERT_EQ(names_of(file->nodes), Names{"arm"});
    EXPECT_EQ(file->nodes[0].parent, "root");
    EXPECT_EQ(file->nodes[0].scale, (Vec3{4, 5, 6}));
    ASSERT_EQ(names_of(file->motion_parts), Names{"a"});
    EXPECT_EQ(file->motion_parts[0].position, (Vec3{1, 2, 3}));
    ASSERT_EQ(names_of(file->materials), Names{"steel"});
    EXPECT_EQ(file->materials[0].textures, Names{"rust"});
}

TEST(ModelFile, ReadsTheNewLayouts) {
    const auto material = [](const char* name) { return chunk(ModelChunk::material, zeros(68) + counted(name), 0); };
    // The material index is the 16-bit value after two bytes. One that is out of range falls to
    // the last material: 7 of two puts "stray" on "two".
    const auto texture = [](uint16_t index, const char* name) {
        return chunk(ModelChunk::texture, zeros(2) + fields(index) + zeros(24) + counted(name), 0);
    };
    const Bytes new_node = fields(Vec3{1, 2, 3}, Quat{}) + zeros(16) + fields(Vec3{4, 5, 6}) + zeros(12) +
                           counted("arm") + counted("root");
    const auto file = parse_model_file(text("FXM ", 6) + chunk(ModelChunk::node, new_node, 0) +
                                       chunk(ModelChunk::motion_part, transform + zeros(40) + counted("leg")) +
                                       material("one") + material("two") + texture(0, "first") + texture(7, "stray"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->nodes.at(0).parent, "root");
    EXPECT_EQ(file->nodes.at(0).scale, (Vec3{4, 5, 6}));
    EXPECT_EQ(names_of(file->motion_parts), Names{"leg"});
    EXPECT_EQ(file->materials.at(0).textures, Names{"first"});
    EXPECT_EQ(file->materials.at(1).textures, Names{"stray"});
}

TEST(ModelFile, KeepsTheFirstPositionsAndTheLastRotations) {
    // Forty bytes for two keys make 20 each, so the second track holds rotations. The last track
    // replaces both of them instead of adding a third, while the later positions are ignored.
    const auto file = parse_model_file(lma + part + track(1, fields(1.0f, Vec3{})) + track(2, zeros(40)) +
                                       track(1, fields(2.0f, Vec3{})) + track(1, fields(3.0f, Quat{})));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->motion_parts[0].position_times, std::vector{1.0f});
    EXPECT_EQ(file->motion_parts[0].rotation_times, std::vector{3.0f});
    EXPECT_EQ(file->motion_parts[0].rotations.size(), 1u);
}

TEST(ModelFile, SkinsTheLatestMeshOfANodeAndKeepsOneCoordinatePair) {
    // The coordinate pairs follow the vertex's 28 bytes, ahead of the indices. The 9s are the
    // second pair, which is read past. Material 0x102 comes out as 2.
    const Bytes two_pairs = fields(0x102, 3, 1) + zeros(28) + fields(0.25f, 0.5f, 9.0f, 9.0f) + fields(0, 0, 0);
    const auto file = parse_model_file(lma + node + mesh(submesh) + mesh(two_pairs, 1, 2) + skin(full_influence));
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->meshes[0].influences.empty());
    EXPECT_EQ(file->meshes[1].influences.at(0).at(0).weight, 1);
    EXPECT_EQ(file->meshes[1].submeshes[0].material, 2u);
    EXPECT_EQ(file->meshes[1].submeshes[0].vertices[0].v, 0.5f);
}

// Nothing says how many chunks a file has, so a cut between two of them leaves a whole, shorter file.
TEST(ModelFile, RefusesEveryCutInsideAChunk) {
    Bytes whole;
    // The order matters: a skin needs its node and mesh before it, and a track its motion part.
    for (const Bytes& next : {lma, node, mesh(submesh), skin(full_influence), part, track(2, zeros(40))}) {
        for (size_t length = 1; length < next.size(); ++length) {
            EXPECT_FALSE(parse_model_file(whole + Bytes(next.begin(), next.begin() + length))) << whole.size() + length;
        }
        whole = whole + next;
        // Each piece must parse once whole, or the refusals above could have a cause other than
        // the cut.
        EXPECT_TRUE(parse_model_file(whole));
    }
}

}  // namespace
}  // namespace qv
