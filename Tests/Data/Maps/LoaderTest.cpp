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

test::ArchiveFile binary_file(std::string name, qv::Bytes bytes) {
    return {std::move(name), std::move(bytes)};
}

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
    const Vec3 default_sun = eng::normalize(qv::Map().sun_dir);
    struct Case {
        const char* what;
        Vec3 direction;
        Vec3 sun;
    };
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
        world.sectors.emplace_back().lights.push_back(directional_light(test.direction));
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
        const auto x = static_cast<float>(100 * index);
        qv::MeshGroup& group = geometry.groups.emplace_back();
        qv::CollisionPiece& piece = collision.pieces.emplace_back();
        for (const Vec3& corner : {Vec3{x, 0, 0}, Vec3{x, 0, 100}, Vec3{x + 100, 0, 0}}) {
            group.vertices.push_back({.position = corner, .normal = {0, 1, 0}});
            piece.points.push_back(corner);
        }
        group.face_lists.push_back({0, {0, 1, 2}, {{0, 1, 0}}});
        piece.indices = {0, 1, 2};
        piece.normals = {{0, 1, 0}};
    }
    const qv::TextureTable table{{{"floor.dds"}}};
    data.add(LibraryKind::area, {binary_file("ground/" + stem + ".map", sample::write_geometry_file(geometry)),
                                 binary_file("ground/" + stem + "_c.cft", sample::write_collision_file(collision)),
                                 test::text_file("ground/" + stem + ".mqv", sample::write_texture_table(table))});
}

TEST(MapLoader, TheLevelStopsAtTheGeometryBudget) {
    test::DataFolder data;
    add_level(data, "qv_m_cut", 3);
    const qv::MapSource source(data.assets.library(LibraryKind::area), "ground/qv_m_cut.map");
    qv::Map map;
    const qv::GeometryBudget budget{
        .drawn_vertices = 7, .drawn_indices = 100, .collision_points = 100, .collision_indices = 6};
    qv::MapLoader loader(source, MapParts::all, map, budget);
    ASSERT_TRUE(loader.run()) << loader.error();
    EXPECT_EQ(map.group_count, 3u);
    EXPECT_EQ(map.vertices.size(), 6u);
    EXPECT_EQ(map.level_triangles, 2u);
    EXPECT_EQ(map.collision_indices.size(), 6u);
    EXPECT_EQ(map.collision_surfaces.size(), 2u);
}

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

    const std::optional<qv::ObjectMesh> read = qv::parse_val(mesh_file);
    ASSERT_TRUE(read);
    const uint64_t one_mesh = read->vertices.size() * sizeof(qv::ObjectVertex) + read->indices.size() * 2;
    qv::ObjectTypes types(source, MapParts::all, {.type_mesh_bytes = 2 * one_mesh});
    EXPECT_TRUE(types.object_type("first").mesh);
    EXPECT_TRUE(types.object_type("second").mesh);
    EXPECT_FALSE(types.object_type("third").mesh) << "past the budget";
    EXPECT_TRUE(types.object_type("first").mesh) << "a type read before keeps its mesh";
}

}  // namespace
