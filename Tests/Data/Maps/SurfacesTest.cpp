// What a map's surfaces are made of, what they sound like, and the world of drawn triangles that the sounds probe.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/Maps/Loader/MapTextures.h"
#include "Data/Maps/MapCatalog.h"
#include "Data/Maps/SoundWorld.h"
#include "Data/Maps/Surfaces.h"
#include "Tests/Support/DataFolder/DataFolder.h"
#include "Tools/SampleData/Maps/Writers/MapWriters.h"

namespace {

using qv::Material;
using qv::SurfaceKind;

TEST(Surfaces, ATexturesNameGivesItsKindByTheFirstWordFoundInTheOrderOfTheChecks) {
    struct Case {
        const char* name;
        SurfaceKind kind;
    };
    for (const Case& c : {Case{"Wall_STEEL_01", SurfaceKind::metal}, Case{"Floor_Sandbox", SurfaceKind::wood},
                          Case{"Boxwood", SurfaceKind::wood}, Case{"IceRink", SurfaceKind::snow},
                          Case{"mudtile", SurfaceKind::dirt}, Case{"stained_glass", SurfaceKind::glass},
                          Case{"ground_water", SurfaceKind::dirt}, Case{"ice_tile", SurfaceKind::tile},
                          Case{"autumn_leaf", SurfaceKind::grass}, Case{"desert_road", SurfaceKind::sand},
                          Case{"ladder_rung", SurfaceKind::plain}, Case{"", SurfaceKind::plain}}) {
        EXPECT_EQ(qv::surface_kind_of(c.name), c.kind) << c.name;
    }
}

// A level whose texture table gives some of its pictures a material: the others take that of a picture with the same
// stem, else one that follows their kind.
TEST(Surfaces, AMaterialComesFromTheTableElseFromAPictureOfTheSameStemElseFromTheKind) {
    qv::GeometryFile geometry;
    qv::CollisionFile collision;
    qv::MeshGroup& group = geometry.groups.emplace_back();
    qv::CollisionPiece& piece = collision.pieces.emplace_back();
    for (const eng::Vec3& corner : {eng::Vec3{0, 0, 0}, eng::Vec3{0, 0, 100}, eng::Vec3{100, 0, 0}}) {
        group.vertices.push_back({.position = corner, .normal = {0, 1, 0}});
        piece.points.push_back(corner);
    }
    group.face_lists.push_back({0, {0, 1, 2}, {{0, 1, 0}}});
    piece.indices = {0, 1, 2};
    piece.normals = {{0, 1, 0}};
    const auto coded = [](const char* name, uint32_t code) { return qv::TextureEntry{name, code, true}; };
    const qv::TextureTable table{{
        {"rusty_pipe.dds"},
        {"concrete_wall.dds"},
        coded("grass_field.dds", 10),    // no material
        coded("Floor_Sandbox.dds", 13),  // nor this
        coded("mud_a.dds", 9),
        {"sub/MUD_A.tga"},
        coded("steel_plate.dds", 11),
    }};
    test::DataFolder data;
    data.add(test::LibraryKind::area, {{"ground/qv_m_mix.map", sample::write_geometry_file(geometry)},
                                       {"ground/qv_m_mix_c.cft", sample::write_collision_file(collision)},
                                       test::text_file("ground/qv_m_mix.mqv", sample::write_texture_table(table))});
    std::string error;
    const std::optional<qv::Map> map = qv::load_map(data.assets, "ground/qv_m_mix.map", qv::MapParts::all, &error);
    ASSERT_TRUE(map) << error;
    ASSERT_GE(map->materials.size(), table.entries.size());

    struct Expected {
        SurfaceKind surface;
        Material sound;
    };
    const Expected expected[] = {
        {SurfaceKind::metal, Material::metal},  {SurfaceKind::plain, Material::concrete},
        {SurfaceKind::grass, Material::grass},  {SurfaceKind::wood, Material::wood},
        {SurfaceKind::dirt, Material::glass},   {SurfaceKind::dirt, Material::glass},
        {SurfaceKind::metal, Material::fabric},
    };
    for (size_t i = 0; i < table.entries.size(); ++i) {
        SCOPED_TRACE(table.entries[i].name);
        EXPECT_EQ(map->materials[i].surface, expected[i].surface);
        EXPECT_EQ(map->materials[i].sound_material, expected[i].sound);
    }
}

// A placed object's picture never has a material of its own: it sounds like the level's picture of its stem, else like
// its type's kind.
TEST(Surfaces, AnObjectsPictureSoundsLikeTheLevelsPictureOfItsStemElseLikeItsKind) {
    const auto library = std::make_shared<const qv1::data::AssetLibrary>(std::vector<qv1::data::Archive>{},
                                                                         std::vector<qv1::data::Archive>{});
    const qv::MapSource source(library, "ground/qv_m_test.map");
    qv::Map map;
    qv::MapTextures textures(source, map);
    textures.resolve_textures({{{"Planks.dds", 7, true}}}, "ground/qv_m_test.mqv");

    struct Case {
        const char* picture;
        SurfaceKind kind;
        Material sound;
    };
    for (const Case& c : {Case{"objects/ladder_rungs.dds", SurfaceKind::ladder, Material::metal},
                          Case{"objects/pane.tga", SurfaceKind::glass, Material::glass},
                          Case{"objects/planks.tga", SurfaceKind::ladder, Material::mud}}) {
        const uint32_t index =
            textures.add_material(qv::ObjectTexture{c.picture}, c.kind, qv::MapTextures::Owner::object);
        ASSERT_LT(index, map.materials.size());
        EXPECT_EQ(map.materials[index].sound_material, c.sound) << c.picture;
        EXPECT_TRUE(map.materials[index].object) << c.picture;
    }
}

TEST(Surfaces, EveryKindHasTheMaterialOfItsSound) {
    struct Case {
        SurfaceKind kind;
        Material material;
    };
    for (const Case& c : {Case{SurfaceKind::plain, Material::concrete}, Case{SurfaceKind::metal, Material::metal},
                          Case{SurfaceKind::wood, Material::wood}, Case{SurfaceKind::dirt, Material::soil},
                          Case{SurfaceKind::grass, Material::grass}, Case{SurfaceKind::sand, Material::sand},
                          Case{SurfaceKind::water, Material::water}, Case{SurfaceKind::glass, Material::glass},
                          Case{SurfaceKind::tile, Material::rock}, Case{SurfaceKind::snow, Material::snow},
                          Case{SurfaceKind::ladder, Material::metal}, Case{SurfaceKind{11}, Material::concrete}}) {
        EXPECT_EQ(qv::material_of_surface(c.kind), c.material) << static_cast<int>(c.kind);
    }
    EXPECT_EQ(qv::material_of_code(12), Material::sand);
    EXPECT_FALSE(qv::material_of_code(10));
    EXPECT_FALSE(qv::material_of_code(13));
}

// Two batches side by side on the ground: the first of seven indices (two triangles and one left over) in metal, the
// second of one whose material the map does not have, which sounds as concrete; a batch of two indices adds nothing.
TEST(Surfaces, TheSoundWorldHoldsTheDrawnTrianglesCodedByTheirBatchesMaterial) {
    qv::Map map;
    for (const float x : {0.0f, 100.0f, 200.0f, 300.0f}) {
        map.vertices.push_back({.position = {x, 0, 0}});
        map.vertices.push_back({.position = {x, 0, 100}});
    }
    // The first and the third square of a strip of three, each as two triangles.
    map.indices = {0, 1, 2, 2, 1, 3, 0, 4, 5, 6, 6, 5, 7, 0, 1};
    map.materials.resize(1);
    map.materials[0].sound_material = Material::metal;
    map.batches = {{.material = 0, .first_index = 0, .index_count = 7},
                   {.material = 5, .first_index = 7, .index_count = 6},
                   {.material = 0, .first_index = 13, .index_count = 2}};
    eng::CollisionWorld world;
    qv::build_sound_world(map, world);
    EXPECT_EQ(world.triangles().size(), 4u);
    const auto below = [&](float x) { return world.raycast({x, 20, 50}, {x, -60, 50}); };
    EXPECT_TRUE(below(40).blocked());
    EXPECT_EQ(below(40).surface, static_cast<uint8_t>(Material::metal));
    EXPECT_TRUE(below(260).blocked());
    EXPECT_EQ(below(260).surface, static_cast<uint8_t>(Material::concrete));
    EXPECT_FALSE(below(150).blocked()) << "the leftover index makes no triangle";

    map.batches.clear();
    qv::build_sound_world(map, world);
    EXPECT_TRUE(world.triangles().empty());
}

}  // namespace
