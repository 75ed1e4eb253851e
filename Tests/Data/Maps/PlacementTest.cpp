// Placed objects: the lamps found in blended meshes, and the numbering of the objects that collide.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Data/Maps/Loader/Lamps.h"
#include "Data/Maps/Loader/ObjectPlacer.h"

namespace {

using eng::Vec3;

// A fan of triangles round a downward cone: each shares the apex, and the two other corners lie 300 below it on a
// narrow ring. `apex_step` moves each triangle's copy of the apex a little further along x; `phase` turns the ring, so
// that the rings of two fans side by side share no corners.
struct Fan {
    std::vector<Vec3> points;
    std::vector<uint16_t> indices;
};

Fan fan(const Vec3& apex, int triangles, float apex_step, float phase = 0) {
    Fan made;
    for (int triangle = 0; triangle < triangles; ++triangle) {
        const auto first = static_cast<uint16_t>(made.points.size());
        const float step = 6.2831853f / static_cast<float>(triangles);
        const float turn = step * (static_cast<float>(triangle) + phase);
        const float next = turn + step;
        made.points.push_back(apex + Vec3{apex_step * static_cast<float>(triangle), 0, 0});
        made.points.push_back(apex + Vec3{30 * std::cos(turn), -300, 30 * std::sin(turn)});
        made.points.push_back(apex + Vec3{30 * std::cos(next), -300, 30 * std::sin(next)});
        made.indices.insert(made.indices.end(),
                            {first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2)});
    }
    return made;
}

Fan joined(Fan a, const Fan& b) {
    const auto base = static_cast<uint16_t>(a.points.size());
    a.points.insert(a.points.end(), b.points.begin(), b.points.end());
    for (const uint16_t index : b.indices) {
        a.indices.push_back(static_cast<uint16_t>(base + index));
    }
    return a;
}

Fan fans_in_a_row(int count) {
    Fan row;
    for (int index = 0; index < count; ++index) {
        row = joined(std::move(row), fan({1000.0f * static_cast<float>(index), 300, 0}, 8, 0));
    }
    return row;
}

TEST(Lamps, CornersJoinTheFirstApexWithinTwoCentimetres) {
    struct Case {
        const char* what;
        Fan mesh;
        size_t beams;
    };
    // Copies of one apex that cross the edges of the cubes the search files apexes in still make one cone.
    const Case cases[] = {
        {"one fan", fan({0, 300, 0}, 8, 0), 1},
        {"apex copies across cube edges", fan({1.9f, 300, -0.05f}, 8, 0.03f), 1},
        {"two fans 1.9 apart", joined(fan({0, 300, 0}, 4, 0), fan({1.9f, 300, 0}, 4, 0, 0.5f)), 1},
        {"two fans 2 apart", joined(fan({0, 300, 0}, 4, 0), fan({2, 300, 0}, 4, 0, 0.5f)), 2},
        {"two fans far apart", joined(fan({-500, 300, 0}, 8, 0), fan({500, 300, 0}, 8, 0)), 2},
        {"forty fans: every one a beam", fans_in_a_row(40), 40},
    };
    for (const Case& test : cases) {
        qv::Map map;
        qv::add_glow_and_lamps(map, test.mesh.points, test.mesh.indices, 7);
        ASSERT_EQ(map.blended_spots.size(), test.beams) << test.what;
        for (const qv::MapLamp& lamp : map.blended_spots) {
            EXPECT_TRUE(lamp.beam) << test.what;
            EXPECT_LT(lamp.direction.y, -0.99f) << test.what;
            EXPECT_NEAR(lamp.length, 301.5f, 1.5f) << test.what;
            EXPECT_EQ(lamp.param, 7) << test.what;
        }
        EXPECT_EQ(map.blended_centres.size(), 1u) << test.what;
    }
}

TEST(Lamps, AFlatPaneOrAStrayCornerGivesOneLampFromTheBox) {
    constexpr float huge = std::numeric_limits<float>::max();
    constexpr float infinite = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::vector<Vec3> points;
        std::vector<uint16_t> indices;
    };
    const Case cases[] = {
        {"pane", {{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}}, {0, 1, 2, 0, 2, 3}},
        {"corners past any grid", {{huge, 0, 0}, {-huge, 0, 0}, {0, huge, 0}, {infinite, 0, 0}}, {0, 1, 2, 1, 2, 3}},
    };
    for (const Case& test : cases) {
        qv::Map map;
        qv::add_glow_and_lamps(map, test.points, test.indices, 7);
        ASSERT_EQ(map.blended_spots.size(), 1u) << test.what;
        EXPECT_FALSE(map.blended_spots[0].beam) << test.what;
    }
    qv::Map pane;
    qv::add_glow_and_lamps(pane, cases[0].points, cases[0].indices, 7);
    const qv::MapLamp& lamp = pane.blended_spots[0];
    EXPECT_EQ(lamp.origin, (Vec3{50, 25, 0}));
    EXPECT_EQ(lamp.length, 100);
    EXPECT_EQ(lamp.width, 0);
}

// One triangle that collides, under a name of its own.
qv::ObjectType solid_type(std::string name) {
    qv::ObjectType type;
    type.name = std::move(name);
    type.mesh = qv::ObjectMesh{{{{0, 0, 0}}, {{100, 0, 0}}, {{0, 100, 0}}}, {0, 1, 2}};
    return type;
}

TEST(ObjectPlacer, CollidingTypesAreNumberedOnceUntilTheListIsFull) {
    const auto library = std::make_shared<const qv1::data::AssetLibrary>(std::vector<qv1::data::Archive>{},
                                                                         std::vector<qv1::data::Archive>{});
    qv::MapSource source(library, "ground/qv_m_test.map");
    qv::Map map;
    qv::MapTextures textures(source, map);
    qv::ObjectPlacer placer(map, textures, qv::MapParts::collision);

    qv::ObjectType crate = solid_type("crate");
    placer.place_object(crate, eng::Mat4{});
    placer.place_object(crate, eng::Mat4{});
    for (int number = 2; number < 65536; ++number) {
        qv::ObjectType filler = solid_type("filler" + std::to_string(number));
        placer.place_object(filler, eng::Mat4{});
    }
    placer.place_object(crate, eng::Mat4{});

    ASSERT_EQ(map.piece_names.size(), 65535u);
    EXPECT_EQ(map.piece_names[0], "map");
    EXPECT_EQ(map.piece_names[1], "crate");
    const std::vector<uint16_t>& pieces = map.collision_pieces;
    ASSERT_EQ(pieces.size(), 65537u);
    EXPECT_EQ(pieces[0], 1);
    EXPECT_EQ(pieces[1], 1);
    EXPECT_EQ(pieces[2], 2);
    EXPECT_EQ(pieces[65534], 65534);                         // the last name that fits
    EXPECT_EQ(pieces[65535], qv::level_piece);               // a new name once the list is full
    EXPECT_EQ(pieces[65536], 1);                             // a known name keeps its number
    EXPECT_EQ(map.collision_indices[3 * 65536], 3 * 65536);  // vertices still come in order
}

TEST(ObjectPlacer, PlacementsStopAtTheMapsGeometryBudget) {
    qv::ObjectType still = solid_type("still");
    qv::ObjectType moving = solid_type("moving");
    moving.mesh->morph_frames.push_back({moving.mesh->vertices, moving.mesh->indices});
    struct Case {
        const char* what;
        qv::ObjectType* type;
        size_t drawn_vertices, collision_points, moving_objects;
    };
    // Each placement draws three vertices, or six for the two frames of the moving one, and collides with three.
    const Case cases[] = {
        {"still", &still, 9, 6, 0},
        {"moving", &moving, 0, 6, 1},
    };
    const auto library = std::make_shared<const qv1::data::AssetLibrary>(std::vector<qv1::data::Archive>{},
                                                                         std::vector<qv1::data::Archive>{});
    const qv::MapSource source(library, "ground/qv_m_test.map");
    for (const Case& test : cases) {
        qv::Map map;
        qv::MapTextures textures(source, map);
        const qv::GeometryBudget budget{
            .drawn_vertices = 10, .drawn_indices = 100, .collision_points = 7, .collision_indices = 100};
        qv::ObjectPlacer placer(map, textures, qv::MapParts::all, budget);
        for (int placement = 0; placement < 5; ++placement) {
            placer.place_object(*test.type, eng::Mat4{});
        }
        placer.finish();
        EXPECT_EQ(map.object_count, 5u) << test.what;
        EXPECT_EQ(map.vertices.size(), test.drawn_vertices) << test.what;
        EXPECT_EQ(map.indices.size(), test.drawn_vertices) << test.what;
        EXPECT_EQ(map.moving_objects.size(), test.moving_objects) << test.what;
        EXPECT_EQ(map.collision_vertices.size(), test.collision_points) << test.what;
        EXPECT_EQ(map.solid_objects, 2u) << test.what;
    }
}

}  // namespace
