/*
 * Builds small collision meshes by hand and checks the radar floorplan made from them: its size,
 * its tones by height, its walls, and what happens when nothing can be drawn. MeshBuilder gathers
 * the triangles, build_radar_floorplan() turns them into an image with an origin and size, and
 * texel() reads the image back at a map position. The last test covers radar_offset(), which needs
 * no floorplan.
 */
#include <gtest/gtest.h>

#include "Data/Maps/Map.h"
#include "Game/World/Radar.h"

namespace {

using namespace brn;

// A map of level quads and upright walls, each two triangles.
struct MeshBuilder {
    qv::Map map;

    void quad(eng::Vec3 a, eng::Vec3 b, eng::Vec3 c, eng::Vec3 d) {
        // Taken before the vertices are added, so the indices point at this quad's own corners
        // however many came before. The quad is split along its diagonal from a to c.
        const uint32_t first = static_cast<uint32_t>(map.collision_vertices.size());
        map.collision_vertices.insert(map.collision_vertices.end(), {a, b, c, d});
        map.collision_indices.insert(map.collision_indices.end(),
                                     {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    void floor(float x0, float z0, float x1, float z1, float y) {
        quad({x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1});
    }
    void wall(float x0, float z0, float x1, float z1, float bottom, float top) {
        quad({x0, bottom, z0}, {x1, bottom, z1}, {x1, top, z1}, {x0, top, z0});
    }
};

// Reads the RGBA value at a map position. The cell size comes from the width alone and serves the
// rows too, so texels must be square. The position has to lie inside the plan, as nothing is
// checked here.
std::array<uint8_t, 4> texel(const RadarFloorplan& plan, float x, float z) {
    const float cell = plan.size[0] / static_cast<float>(plan.image.width);
    const size_t column = static_cast<size_t>((x - plan.origin.x) / cell);
    const size_t row = static_cast<size_t>((z - plan.origin.z) / cell);
    const uint8_t* p = &plan.image.pixels[(row * plan.image.width + column) * 4];
    return {p[0], p[1], p[2], p[3]};
}

TEST(Radar, TheLongerSideGets512TexelsAndTheShorterAtLeast16) {
    MeshBuilder long_map;
    long_map.floor(0, 0, 10000, 2500, 0);
    // 2500 is a quarter of 10000, so the height is 512 / 4 = 128. The thin map below would get 100
    // / 5000 * 512, about 10 rows, and is raised to 16.
    RadarFloorplan plan = build_radar_floorplan(long_map.map);
    EXPECT_EQ(plan.image.width, 512u);
    EXPECT_EQ(plan.image.height, 128u);
    EXPECT_NEAR(plan.size[0], 10000, 0.1f);

    MeshBuilder thin_map;
    thin_map.floor(0, 0, 5000, 100, 0);
    plan = build_radar_floorplan(thin_map.map);
    EXPECT_EQ(plan.image.width, 512u);
    EXPECT_EQ(plan.image.height, 16u);
}

TEST(Radar, FloorsAreShadedByHeightWallsDarkAndTheLowerOfTwoFloorsCounts) {
    MeshBuilder builder;
    builder.floor(0, 0, 600, 1000, 0);
    builder.floor(0, 0, 500, 500, 300);  // a floor above the ground floor's corner
    // Heights now run from 0 to 400, so this floor takes the highest tone and the ground the
    // lowest.
    builder.floor(600, 0, 1000, 1000, 400);
    builder.wall(0, 800, 1000, 800, 0, 300);
    const RadarFloorplan plan = build_radar_floorplan(builder.map);
    ASSERT_FALSE(plan.image.empty());
    EXPECT_EQ(texel(plan, 250, 250), (std::array<uint8_t, 4>{84, 86, 76, 205})) << "the ground floor, lowest tone";
    EXPECT_EQ(texel(plan, 700, 300), (std::array<uint8_t, 4>{188, 190, 180, 205})) << "the highest tone";
    const std::array<uint8_t, 4> wall = texel(plan, 300, 800.5f);
    EXPECT_EQ(wall[3], 245) << "a wall over a floor is drawn darker and more opaque";
    // Integer division: 76 / 3 is 25, plus 6 gives 31. 76 is also the blue value of the lowest
    // floor tone.
    EXPECT_EQ(wall[0], 76 / 3 + 6);

    MeshBuilder flat;
    flat.floor(0, 0, 1000, 1000, 0);
    // The two floors differ by only 40, too little to spread the tones over, so both get the tone
    // halfway between 84 and 188.
    flat.floor(1000, 0, 2000, 1000, 40);
    const RadarFloorplan even = build_radar_floorplan(flat.map);
    EXPECT_EQ(texel(even, 1500, 500), (std::array<uint8_t, 4>{136, 138, 128, 205})) << "within 50 cm: the middle tone";

    MeshBuilder walls_only;
    // Two walls at a right angle give the plan an extent along both x and z.
    walls_only.wall(0, 0, 1000, 0, 0, 300);
    walls_only.wall(0, 0, 0, 1000, 0, 300);
    const RadarFloorplan outline = build_radar_floorplan(walls_only.map);
    EXPECT_EQ(texel(outline, 0.5f, 500), (std::array<uint8_t, 4>{26, 30, 24, 235}));
    // No floor lies here, so the texel stays fully transparent.
    EXPECT_EQ(texel(outline, 500, 500)[3], 0);
}

TEST(Radar, AMapWithoutTrianglesGivesNoPictureAndBadIndicesAreSkipped) {
    EXPECT_TRUE(build_radar_floorplan(qv::Map{}).image.empty());
    MeshBuilder builder;
    builder.floor(0, 0, 100, 100, 0);
    // The floor has four vertices, so index 99 points past them. Its triangle is left out, and
    // with no other the image stays empty.
    builder.map.collision_indices = {0, 1, 99};
    EXPECT_TRUE(build_radar_floorplan(builder.map).image.empty());
}

TEST(Radar, TheViewPointsUpAndTheInverseMappingFindsTheSamePoint) {
    const eng::Vec3 viewer{100, 0, 200};
    // Screen y grows downwards, so a point 100 ahead of the viewer comes out at y = -100.
    const ImVec2 ahead = radar_offset({100, 0, 300}, viewer, 0, 1);
    EXPECT_NEAR(ahead.x, 0, 1e-4f);
    EXPECT_NEAR(ahead.y, -100, 1e-4f);
    const ImVec2 turned = radar_offset({200, 0, 200}, viewer, 90, 1);
    EXPECT_NEAR(turned.x, 0, 1e-3f) << "looking along +x, +x is up";
    EXPECT_NEAR(turned.y, -100, 1e-3f);
    // The last argument scales map units to the screen: 100 to the right at 0.5 is 50.
    const ImVec2 right = radar_offset({200, 0, 200}, viewer, 0, 0.5f);
    EXPECT_NEAR(right.x, 50, 1e-4f);
}

}  // namespace
