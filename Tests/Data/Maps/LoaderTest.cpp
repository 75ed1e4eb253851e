// Map loads from small archives of our own: names, the sun, and what the object types may read.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Data/Maps/Loader/MapLoader.h"
#include "Data/Maps/Loader/ObjectTypes.h"
#include "Data/Maps/MapCatalog.h"
#include "Tests/Support/DataFolder/DataFolder.h"
#include "Tools/SampleData/Maps/Writers/MapWriters.h"

namespace {

using eng::Vec3;
using qv::MapParts;
using test::LibraryKind;

// The name is the file name in lower case, without the qv_m_ prefix and without what follows its
// last '.'. Folders in front of "ground" are joined to it with '-', so maps of the same name in
// different packs stay apart; folders below "ground" leave no trace.
TEST(MapNames, StemAndPackFolderMakeTheName) {
    struct Case {
        const char* path;
        const char* name;
    };
    const Case cases[] = {
        {"ground/qv_m_Desert_Camp.map", "desert_camp"},
        {"x/Pack1/ground/qv_m_dock.map", "x-pack1-dock"},
        {"ground/v1.5/qv_m_yard", "yard"},  // a '.' in a folder cuts nothing
        {"ground/qv_m_a.b.map", "a.b"},
        {"x/ground.map", "ground"},  // no pack folder without a further '/'
        {"ground/.map", ""},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(qv::map_name_of(test.path), test.name) << test.path;
    }
}

// Counterpart of test::text_file for bytes. Both arguments are taken by value and moved on, so a
// freshly written file is not copied again.
test::ArchiveFile binary_file(std::string name, qv::Bytes bytes) {
    return {std::move(name), std::move(bytes)};
}

// Colour and direction share one array of floats and are told apart by their starting offsets. The
// colour is set as well, so that the light is not a black one.
qv::WorldLight directional_light(const Vec3& direction) {
    qv::WorldLight light;
    light.kind = qv::LightKind::directional;
    for (int axis = 0; axis < 3; ++axis) {
        const auto offset = static_cast<size_t>(axis);
        light.values[qv::WorldLight::colour_at + offset] = 0.9f;
        light.values[qv::WorldLight::direction_at + offset] = direction[axis];
    }
    return light;
}

TEST(MapLoader, TheSunIsAUnitDirectionWhateverTheWorldFileHolds) {
    // Normalized here because the loaded direction is compared as a unit vector, whatever length
    // the default has.
    const Vec3 default_sun = eng::normalize(qv::Map().sun_dir);
    struct Case {
        const char* what;
        Vec3 direction;
        Vec3 sun;
    };
    // The square of 3e19 is 9e38, above the largest float of about 3.4e38, so a length computed
    // directly in floats would be infinite and the direction would collapse to zero. A vector of
    // length 0.001 counts as having no direction and leaves the default sun, just as a zero vector
    // does.
    const Case cases[] = {
        {"plain", {0, -2, 0}, {0, -1, 0}},
        {"too long to square in a float", {3e19f, -3e19f, 0}, {0.70710678f, -0.70710678f, 0}},
        {"the largest float", {0, -3.4e38f, 0}, {0, -1, 0}},
        {"too short", {1e-3f, 0, 0}, default_sun},
        {"none", {0, 0, 0}, default_sun},
    };
    for (const Case& test : cases) {
        test::DataFolder data;
        qv::WorldFile world;
        // One sector with one light is enough to give the map its sun.
        world.sectors.emplace_back().lights.push_back(directional_light(test.direction));
        // The world file alone is put into the archive. It is found through the stem it shares
        // with the map path, and the load succeeds without the geometry file that the path names.
        data.add(LibraryKind::area, {binary_file("world/qv_m_sun.wld", sample::write_world_file(world))});

        std::string error;
        const std::optional<qv::Map> map = qv::load_map(data.assets, "ground/qv_m_sun.map", MapParts::server, &error);
        ASSERT_TRUE(map) << error;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(map->sun_dir[axis], test.sun[axis], 1e-6f) << test.what;
        }
    }
}

// A level of `count` triangles, each a mesh group and a collision piece of its own.
void add_level(test::DataFolder& data, const std::string& stem, int count) {
    qv::GeometryFile geometry;
    qv::CollisionFile collision;
    for (int index = 0; index < count; ++index) {
        // Moves each triangle 100 further along x, so that they lie side by side and none covers
        // another.
        const auto x = static_cast<float>(100 * index);
        qv::MeshGroup& group = geometry.groups.emplace_back();
        qv::CollisionPiece& piece = collision.pieces.emplace_back();
        // In this order the corners turn so that the face points along +y, in agreement with the
        // normals written below.
        for (const Vec3& corner : {Vec3{x, 0, 0}, Vec3{x, 0, 100}, Vec3{x + 100, 0, 0}}) {
            group.vertices.push_back({.position = corner, .normal = {0, 1, 0}});
            piece.points.push_back(corner);
        }
        // Texture index 0 refers to the only entry of the table below. Each triangle has three
        // indices and one face normal, and the indices count from the start of their own group.
        group.face_lists.push_back({0, {0, 1, 2}, {{0, 1, 0}}});
        piece.indices = {0, 1, 2};
        piece.normals = {{0, 1, 0}};
    }
    const qv::TextureTable table{{{"floor.dds"}}};
    // The three files belong together by name: the same stem, with "_c" added for the collision
    // file.
    data.add(LibraryKind::area, {binary_file("ground/" + stem + ".map", sample::write_geometry_file(geometry)),
                                 binary_file("ground/" + stem + "_c.cft", sample::write_collision_file(collision)),
                                 test::text_file("ground/" + stem + ".mqv", sample::write_texture_table(table))});
}

// A level that exceeds its budget is shortened, not refused. Groups and collision pieces are taken
// whole while they fit, and run() still reports success.
TEST(MapLoader, TheLevelStopsAtTheGeometryBudget) {
    test::DataFolder data;
    add_level(data, "qv_m_cut", 3);
    const qv::MapSource source(data.assets.library(LibraryKind::area), "ground/qv_m_cut.map");
    qv::Map map;
    // The two limits that matter are reached differently. Two groups use 6 of 7 vertices and the
    // third would need 9, so no part of it is taken. Two collision pieces use the 6 indices
    // exactly, which shows that a full budget is still allowed.
    const qv::GeometryBudget budget{
        .drawn_vertices = 7, .drawn_indices = 100, .collision_points = 100, .collision_indices = 6};
    qv::MapLoader loader(source, MapParts::all, map, budget);
    ASSERT_TRUE(loader.run()) << loader.error();
    // Counts the groups of the file, including the one that was left out; the sizes below count
    // what was kept.
    EXPECT_EQ(map.group_count, 3u);
    EXPECT_EQ(map.vertices.size(), 6u);
    EXPECT_EQ(map.level_triangles, 2u);
    EXPECT_EQ(map.collision_indices.size(), 6u);
    EXPECT_EQ(map.collision_surfaces.size(), 2u);
}

// The smallest mesh there is to read: one triangle in the plane z = 0, each vertex with a
// position, a normal and two texture coordinates.
qv::ObjectMesh triangle_mesh() {
    qv::ObjectMesh mesh;
    mesh.vertices = {{{0, 0, 0}, {0, 0, 1}, 0, 0}, {{100, 0, 0}, {0, 0, 1}, 1, 0}, {{0, 100, 0}, {0, 0, 1}, 0, 1}};
    mesh.indices = {0, 1, 2};
    return mesh;
}

TEST(ObjectTypes, MeshesStopBeingReadAtTheirBudget) {
    test::DataFolder data;
    const qv::Bytes mesh_file = sample::write_val(triangle_mesh());
    data.add(LibraryKind::area,
             {binary_file("object/first.val", mesh_file), binary_file("object/second.val", mesh_file),
              binary_file("object/third.val", mesh_file)});
    const qv::MapSource source(data.assets.library(LibraryKind::area), "ground/qv_m_test.map");

    // The mesh is read back first because the budget counts it as it is held in memory, which need
    // not be the size of the file.
    const std::optional<qv::ObjectMesh> read = qv::parse_val(mesh_file);
    ASSERT_TRUE(read);
    // Indices take 2 bytes each. Twice this sum lets two meshes in exactly and leaves nothing for
    // a third.
    const uint64_t one_mesh = read->vertices.size() * sizeof(qv::ObjectVertex) + read->indices.size() * 2;
    qv::ObjectTypes types(source, MapParts::all, {.type_mesh_bytes = 2 * one_mesh});
    EXPECT_TRUE(types.object_type("first").mesh);
    EXPECT_TRUE(types.object_type("second").mesh);
    // The budget is spent in the order in which types are asked for, so the order of these calls
    // decides which mesh is missing. The type itself is still returned, without a mesh.
    EXPECT_FALSE(types.object_type("third").mesh) << "past the budget";
    EXPECT_TRUE(types.object_type("first").mesh) << "a type read before keeps its mesh";
}

// Two triangles that share the diagonal from corner 0 to corner 2. A depth of 0 gives a flat quad;
// any other depth tilts it, so that it takes up room along z as well.
qv::ObjectMesh quad_mesh(float depth) {
    qv::ObjectMesh mesh;
    mesh.vertices = {{{0, 0, 0}, {0, 0, 1}, 0, 0},
                     {{100, 0, 0}, {0, 0, 1}, 1, 0},
                     {{100, 100, depth}, {0, 0, 1}, 1, 1},
                     {{0, 100, depth}, {0, 0, 1}, 0, 1}};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

// Each object is a mesh and a description; what the description says, line by line.
TEST(ObjectTypes, TheDescriptionsKeysDecideHowAnObjectCollidesIsDrawnAndWhatItIsMadeOf) {
    const qv::Bytes quad = sample::write_val(quad_mesh(0));
    const qv::Bytes thick = sample::write_val(quad_mesh(60));
    // Writes the description beside the mesh, under the same name. The first line names the mesh
    // file, and the keys of the case follow as they are given.
    const auto described = [](const std::string& name, const std::string& keys) {
        return test::text_file("object/" + name + ".oqv", "[Object Data Name]: " + name + ".val\r\n" + keys);
    };
    test::DataFolder data;
    data.add(LibraryKind::area,
             {binary_file("object/plain.val", quad), described("plain", ""), binary_file("object/nocrash.val", quad),
              described("nocrash", "[Crash_Data]: 0\n"), binary_file("object/emptycrash.val", quad),
              described("emptycrash", "[Crash_Data]:\n"),
              // A key line without ':' makes the key absent, and a later line with it changes nothing.
              binary_file("object/nocolon.val", quad), described("nocolon", "[Crash_Data] 0\n[Crash_Data]: 0\n"),
              binary_file("object/glassy.val", quad), described("glassy", "[TransParent]: 1\n"),
              binary_file("object/blended.val", quad), described("blended", "[TransParent]: 1\n[ZWriteEnable]: 0\n"),
              binary_file("object/unlit.val", quad), described("unlit", "[LightEnable]:\n"),
              binary_file("object/lit.val", quad), described("lit", "[LightEnable]: 1\n"),
              binary_file("object/sign.val", quad), described("sign", "[Object_Type]: BILLBOARD_Fix_Y tree\n"),
              binary_file("object/crate.val", thick), described("crate", "[Object_Type]: billboard\n"),
              described("spark", "[Object_Type]: Particle fire\n"), binary_file("object/steel_ladder.val", quad),
              described("steel_ladder", "[Object_Type]: metal\n"), binary_file("object/pole.val", quad),
              described("pole",
                        "[Object_Type]: Wood\n[Mapping Source Count]: 3\n\n  rungs_LADDER.dds \n"
                        "[TransParent]: 0\nmissed.dds\n"),
              test::text_file("object/rungs_ladder.dds", "picture")});
    const qv::MapSource source(data.assets.library(LibraryKind::area), "ground/qv_m_test.map");
    qv::ObjectTypes types(source, MapParts::all);

    // The rows are filled in by position, so the order of the four flags matters: collides,
    // blended, unlit, ignored.
    struct Case {
        const char* name;
        bool collides, blended, unlit, ignored;
        qv::Billboard billboard;
        qv::SurfaceKind surface;
    };
    using qv::Billboard;
    using qv::SurfaceKind;
    // An object collides unless Crash_Data is 0; an empty value changes nothing. An empty
    // LightEnable, by contrast, does turn the lighting off. Blending takes both keys, since
    // TransParent alone leaves "glassy" unblended. A billboard needs a flat mesh, so the tilted
    // "crate" stays an ordinary object. "steel_ladder" is a ladder by its own name although its
    // type says metal, and "pole" by the name of its texture although its type says wood.
    for (const Case& c : {
             Case{"plain", true, false, false, false, Billboard::none, SurfaceKind::plain},
             Case{"nocrash", false, false, false, false, Billboard::none, SurfaceKind::plain},
             Case{"emptycrash", true, false, false, false, Billboard::none, SurfaceKind::plain},
             Case{"nocolon", true, false, false, false, Billboard::none, SurfaceKind::plain},
             Case{"glassy", true, false, false, false, Billboard::none, SurfaceKind::plain},
             Case{"blended", true, true, false, false, Billboard::none, SurfaceKind::plain},
             Case{"unlit", true, false, true, false, Billboard::none, SurfaceKind::plain},
             Case{"lit", true, false, false, false, Billboard::none, SurfaceKind::plain},
             Case{"sign", true, false, false, false, Billboard::upright, SurfaceKind::plain},
             Case{"crate", true, false, false, false, Billboard::none, SurfaceKind::plain},  // no flat quad
             Case{"spark", true, false, false, true, Billboard::none, SurfaceKind::plain},
             Case{"steel_ladder", true, false, false, false, Billboard::none, SurfaceKind::ladder},
             Case{"pole", true, false, false, false, Billboard::none, SurfaceKind::ladder},
         }) {
        SCOPED_TRACE(c.name);
        const qv::ObjectType& type = types.object_type(c.name);
        // Only the particle object may lack a mesh, because it is ignored.
        EXPECT_TRUE(type.mesh || c.ignored);
        EXPECT_EQ(type.collides, c.collides);
        EXPECT_EQ(type.blended, c.blended);
        EXPECT_EQ(type.unlit, c.unlit);
        EXPECT_EQ(type.ignored, c.ignored);
        EXPECT_EQ(type.billboard, c.billboard);
        EXPECT_EQ(type.surface, c.surface);
    }
    // Of the three names that the count promises one comes: the empty line is skipped and the key line ends the list.
    // It is found beside the mesh and named as its entry is.
    const qv::ObjectType& pole = types.object_type("POLE");
    // Equal addresses mean that the second request found the type already made, and did not make
    // another under the other spelling.
    EXPECT_EQ(&pole, &types.object_type("pole")) << "one type whatever the letter case";
    EXPECT_TRUE(pole.texture_found);
    // The description writes the name with spaces around it and capitals in it; the stored name is
    // the archive entry's.
    EXPECT_EQ(pole.texture, "object/rungs_ladder.dds");
    // The status tells what was found: a description without a mesh here, neither of the two
    // below. An unknown name still gives a type to look at, not a failure.
    EXPECT_EQ(types.object_type("spark").status, "oqv only: Particle fire");
    EXPECT_EQ(types.object_type("nothing").status, "no files");
}

}  // namespace
