// The tree against a plain loop over every triangle, on random soups.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "Data/Collision/CollisionWorld.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// Counts every allocation of the program; the pairs below keep them with malloc and free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

using eng::CollisionWorld;
using eng::Vec3;

struct Soup {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
};

// Triangles of many sizes, some of them long slivers, in a 2000 cm cube; and a floor, so that the queries meet things.
Soup random_soup(uint32_t seed, int count) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> place(-1000, 1000);
    std::uniform_real_distribution<float> size(1, 300);
    std::uniform_real_distribution<float> offset(-1, 1);
    Soup soup;
    for (int t = 0; t < count; ++t) {
        const Vec3 a{place(random), place(random), place(random)};
        const float s = size(random);
        soup.vertices.push_back(a);
        soup.vertices.push_back(a + Vec3{offset(random), offset(random), offset(random)} * s);
        soup.vertices.push_back(a + Vec3{offset(random), offset(random), offset(random)} * s * (t % 7 == 0 ? 5 : 1));
    }
    for (const Vec3& corner :
         {Vec3{-1100, -900, -1100}, Vec3{-1100, -900, 1100}, Vec3{1100, -900, 1100}, Vec3{1100, -900, -1100}}) {
        soup.vertices.push_back(corner);
    }
    for (uint32_t i = 0; i < soup.vertices.size() - 4; ++i) {
        soup.indices.push_back(i);
    }
    const uint32_t floor = static_cast<uint32_t>(soup.vertices.size() - 4);
    for (uint32_t i : {0U, 1U, 2U, 0U, 2U, 3U}) {
        soup.indices.push_back(floor + i);
    }
    return soup;
}

// The nearest fraction at which the segment meets a triangle, from either side, in double precision; and how close
// that place is to the triangle's edge, as the least barycentric weight.
struct ReferenceRay {
    double fraction = 1;
    double edge = 1;
    int triangle = -1;
};

ReferenceRay reference_ray(const CollisionWorld& world, const Vec3& from, const Vec3& to) {
    ReferenceRay best;
    const auto& triangles = world.triangles();
    for (size_t i = 0; i < triangles.size(); ++i) {
        const auto& t = triangles[i];
        const double ox = from.x, oy = from.y, oz = from.z;
        const double dx = to.x - ox, dy = to.y - oy, dz = to.z - oz;
        const double e1x = t.b.x - t.a.x, e1y = t.b.y - t.a.y, e1z = t.b.z - t.a.z;
        const double e2x = t.c.x - t.a.x, e2y = t.c.y - t.a.y, e2z = t.c.z - t.a.z;
        const double px = dy * e2z - dz * e2y, py = dz * e2x - dx * e2z, pz = dx * e2y - dy * e2x;
        const double det = e1x * px + e1y * py + e1z * pz;
        if (std::abs(det) < 1e-12) continue;
        const double sx = ox - t.a.x, sy = oy - t.a.y, sz = oz - t.a.z;
        const double u = (sx * px + sy * py + sz * pz) / det;
        const double qx = sy * e1z - sz * e1y, qy = sz * e1x - sx * e1z, qz = sx * e1y - sy * e1x;
        const double v = (dx * qx + dy * qy + dz * qz) / det;
        const double time = (e2x * qx + e2y * qy + e2z * qz) / det;
        if (u < 0 || v < 0 || u + v > 1 || time < 0 || time > 1) continue;
        if (time < best.fraction) best = {time, std::min({u, v, 1 - u - v}), static_cast<int>(i)};
    }
    return best;
}

// The sweep as it would be without a tree: every triangle is asked, and one that the box starts in ends the search.
eng::CollisionHit reference_sweep(const CollisionWorld& world, const Vec3& from, const Vec3& to, const Vec3& half) {
    eng::CollisionHit hit;
    const auto& triangles = world.triangles();
    for (size_t i = 0; i < triangles.size(); ++i) {
        const auto contact = eng::sweep_box_triangle(from, to - from, half, triangles[i]);
        if (!contact) continue;
        if (contact->started_inside) {
            hit.start_solid = true;
            return hit;
        }
        if (contact->time < hit.fraction) {
            hit.fraction = contact->time;
            hit.triangle = static_cast<int32_t>(i);
        }
    }
    return hit;
}

bool reference_blocked(const CollisionWorld& world, const Vec3& centre, const Vec3& half) {
    for (const auto& triangle : world.triangles()) {
        if (eng::box_overlaps_triangle(centre, half, triangle)) return true;
    }
    return false;
}

struct Query {
    Vec3 from, to, half;
};

std::vector<Query> random_queries(uint32_t seed, int count) {
    std::mt19937 random(seed * 7919 + 1);
    std::uniform_real_distribution<float> place(-1200, 1200);
    std::uniform_real_distribution<float> reach(-600, 600);
    std::uniform_real_distribution<float> half(0.5f, 60);
    std::vector<Query> queries;
    for (int i = 0; i < count; ++i) {
        Query q;
        q.from = {place(random), place(random), place(random)};
        // Some long, some short, some along an axis, where the slab test meets infinities.
        Vec3 motion{reach(random), reach(random), reach(random)};
        if (i % 5 == 1) motion = {0, motion.y, 0};
        if (i % 5 == 2) motion = {motion.x, 0, 0};
        if (i % 5 == 3) motion = motion * 0.01f;
        q.to = q.from + motion;
        q.half = {half(random), half(random), half(random)};
        queries.push_back(q);
    }
    return queries;
}

class RandomSoup : public testing::TestWithParam<uint32_t> {};

TEST_P(RandomSoup, QueriesAgreeWithALoopOverEveryTriangle) {
    const uint32_t seed = GetParam();
    const Soup soup = random_soup(seed, 200 + static_cast<int>(seed % 5) * 150);
    CollisionWorld world;
    world.build(soup.vertices, soup.indices);
    ASSERT_EQ(world.triangles().size(), soup.indices.size() / 3);
    const std::vector<Query> queries = random_queries(seed, 700);

    int ray_hits = 0, sweep_hits = 0, solid = 0, blocked = 0;
    for (const Query& q : queries) {
        const eng::CollisionHit ray = world.raycast(q.from, q.to);
        const ReferenceRay expected = reference_ray(world, q.from, q.to);
        // A ray that grazes an edge may count on either side of it.
        if (expected.edge > 1e-4 || expected.triangle < 0) {
            ASSERT_EQ(ray.triangle >= 0, expected.triangle >= 0) << "seed " << seed;
            if (expected.triangle >= 0) {
                ++ray_hits;
                EXPECT_NEAR(ray.fraction, expected.fraction, 1e-4) << "seed " << seed;
                const Vec3 normal = world.triangles()[static_cast<size_t>(ray.triangle)].normal;
                EXPECT_LE(dot(ray.normal, q.to - q.from), 0) << "the normal faces the ray";
                EXPECT_EQ(ray.back_face, dot(normal, q.to - q.from) > 0);
            }
        }

        const eng::CollisionHit sweep = world.sweep_box(q.from, q.to, q.half);
        const eng::CollisionHit sweep_expected = reference_sweep(world, q.from, q.to, q.half);
        ASSERT_EQ(sweep.start_solid, sweep_expected.start_solid) << "seed " << seed;
        if (!sweep.start_solid) {
            EXPECT_EQ(sweep.fraction, sweep_expected.fraction) << "seed " << seed;
            if (sweep.fraction < 1) ++sweep_hits;
        } else {
            ++solid;
        }

        const bool box = world.box_blocked(q.from, q.half);
        EXPECT_EQ(box, reference_blocked(world, q.from, q.half)) << "seed " << seed;
        blocked += box;
    }
    // The soups are dense enough that every kind of answer occurs.
    EXPECT_GT(ray_hits, 50);
    EXPECT_GT(sweep_hits, 50);
    EXPECT_GT(solid, 10);
    EXPECT_GT(blocked, 10);
    EXPECT_LT(blocked, 690);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSoup, testing::Values(1U, 2U, 3U, 17U, 99U, 1234U));

TEST(CollisionWorld, QueriesAllocateNothing) {
    const long at_start = allocations.load();
    const Soup soup = random_soup(5, 2000);
    CollisionWorld world;
    world.build(soup.vertices, soup.indices);
    ASSERT_GT(allocations.load(), at_start) << "the counter sees allocations";
    const std::vector<Query> queries = random_queries(5, 2000);
    float sink = 0;
    const long before = allocations.load();
    for (const Query& q : queries) {
        sink += world.raycast(q.from, q.to).fraction;
        sink += world.sweep_box(q.from, q.to, q.half).fraction;
        sink += world.box_blocked(q.from, q.half) ? 1.0f : 0.0f;
        sink += world.wall_thickness(q.from, q.to, 100);
        Vec3 normal;
        sink += world.surface_normal(q.from, q.half, 0, normal) ? 1.0f : 0.0f;
    }
    EXPECT_EQ(allocations.load(), before);
    EXPECT_TRUE(std::isfinite(sink));
}

TEST(CollisionWorld, SweepStopsASkinShortAndSlidesOutOfWhatItStartsIn) {
    // A floor at y 0, facing up.
    const std::vector<Vec3> vertices{{-100, 0, -100}, {-100, 0, 100}, {100, 0, 100}, {100, 0, -100}};
    const std::vector<uint32_t> indices{0, 1, 2, 0, 2, 3};
    CollisionWorld world;
    world.build(vertices, indices);
    const Vec3 half{10, 10, 10};

    const eng::CollisionHit fall = world.sweep_box({0, 50, 0}, {0, -50, 0}, half);
    ASSERT_TRUE(fall.blocked());
    EXPECT_FALSE(fall.start_solid);
    EXPECT_NEAR(fall.point.y, 10 + eng::sweep_skin, 1e-3);
    EXPECT_NEAR(fall.normal.y, 1, 1e-5);
    // Resting there, the box is free; pushed 1 cm into the floor it is blocked, yet may still leave upwards.
    EXPECT_FALSE(world.box_blocked(fall.point, half));
    EXPECT_TRUE(world.box_blocked({0, 9, 0}, half));
    EXPECT_FALSE(world.sweep_box({0, 9, 0}, {0, 40, 0}, half).blocked());
    EXPECT_TRUE(world.sweep_box({0, 9, 0}, {0, 0, 0}, half).start_solid);
    // Touching is not overlapping.
    EXPECT_FALSE(world.box_blocked({0, 10, 0}, half));
}

// Closed slabs across the x axis, each from x0 to x1, their faces looking out of them.
CollisionWorld walls(std::initializer_list<std::pair<float, float>> spans) {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
    for (const auto& [x0, x1] : spans) {
        const auto first = static_cast<uint32_t>(vertices.size());
        for (int corner = 0; corner < 8; ++corner) {
            vertices.push_back({corner & 1 ? x1 : x0, corner & 2 ? 100.0f : -100.0f, corner & 4 ? 100.0f : -100.0f});
        }
        for (uint32_t i : {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                           2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5}) {
            indices.push_back(first + i);
        }
    }
    CollisionWorld world;
    world.build(vertices, indices);
    return world;
}

TEST(CollisionWorld, MeasuresTheWallsAShotCrosses) {
    struct Case {
        const char* name;
        CollisionWorld world;
        float from_x, to_x, limit;
        float thickness;
    };
    const Case cases[] = {
        {"half a centimetre", walls({{0, 10}}), 2, 2.5f, 100, 0},
        {"no wall", walls({{0, 10}}), 20, 80, 100, 0},
        {"one wall", walls({{0, 10}}), -50, 50, 100, 10},
        {"the other way", walls({{0, 10}}), 50, -50, 100, 10},
        {"a thin wall counts 4", walls({{0, 2}}), -50, 50, 100, 4},
        {"two walls", walls({{0, 10}, {30, 50}}), -50, 80, 100, 30},
        {"more than the limit", walls({{0, 10}, {30, 50}}), -50, 80, 24, eng::too_thick},
        {"starting inside", walls({{0, 10}}), 5, 50, 100, 4},
        {"ending inside", walls({{0, 10}}), -50, 5, 100, 4},
        {"eight walls at most",
         walls({{0, 10}, {20, 30}, {40, 50}, {60, 70}, {80, 90}, {100, 110}, {120, 130}, {140, 150}, {160, 170}}), -50,
         200, 1000, 80},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.world.wall_thickness({c.from_x, 0, 0}, {c.to_x, 0, 0}, c.limit), c.thickness, 0.01f) << c.name;
    }
}

// Five triangles with one centroid give no axis to split along: the build halves them into leaves of two and three.
TEST(CollisionWorld, TrianglesWithOneCentroidAreHalvedIntoTwoLeaves) {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
    for (uint32_t i = 0; i < 5; ++i) {
        const float turn = 0.4f * static_cast<float>(i);
        const Vec3 a{std::cos(turn), 0, std::sin(turn)};
        const Vec3 b{std::cos(turn + 2.0944f), 0, std::sin(turn + 2.0944f)};
        vertices.insert(vertices.end(), {a, b, -(a + b)});
        indices.insert(indices.end(), {3 * i, 3 * i + 2, 3 * i + 1});
    }
    CollisionWorld world;
    world.build(vertices, indices);
    ASSERT_EQ(world.triangles().size(), 5U);
    const eng::CollisionTree tree = eng::build_collision_tree(world.triangles());
    ASSERT_EQ(tree.nodes.size(), 1U);
    const eng::CollisionNode& root = tree.nodes[0];
    EXPECT_EQ(std::popcount(root.used_lanes), 2);
    EXPECT_EQ(root.leaf_lanes & root.used_lanes, root.used_lanes);
    std::vector<uint32_t> leaves;
    for (unsigned lane = 0; lane < eng::tree_width; ++lane) {
        if ((root.used_lanes & (1U << lane)) == 0) continue;
        uint32_t triangles = 0;
        for (uint32_t pack = 0; pack < root.child_count[lane]; ++pack) {
            for (const uint32_t triangle : tree.packs[root.child_index[lane] + pack].triangles)
                triangles += triangle != eng::no_triangle ? 1 : 0;
        }
        leaves.push_back(triangles);
    }
    EXPECT_EQ(leaves, (std::vector<uint32_t>{2, 3}));
}

TEST(CollisionWorld, BuildLeavesOutBrokenTriangles) {
    const float nan = std::nanf("");
    const std::vector<Vec3> vertices{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {2, 0, 0}, {nan, 0, 0}};
    // Good, out of range, a line, a corner that is not finite.
    const std::vector<uint32_t> indices{0, 2, 1, 0, 1, 9, 0, 1, 3, 0, 2, 4};
    CollisionWorld world;
    world.build(vertices, indices, std::vector<uint8_t>{5});
    ASSERT_EQ(world.triangles().size(), 1U);
    EXPECT_EQ(world.triangles()[0].surface, 5);
    EXPECT_EQ(world.surface_mask(), 1U << 5);
    EXPECT_FALSE(world.raycast({0.2f, 1, 0.2f}, {0.2f, -1, 0.2f}).back_face);
    EXPECT_FALSE(world.raycast({nan, 1, 0}, {0, -1, 0}).blocked());
}

// A segment whose ends are finite but whose products with the triangle's edges are not, across a floor: whatever it
// answers, it is never a hit at a fraction that is not a number.
TEST(CollisionWorld, ASegmentWhoseProductsOverflowReportsNoBrokenHit) {
    const std::vector<Vec3> vertices{{-100, 0, -100}, {100, 0, -100}, {0, 0, 100}};
    CollisionWorld world;
    world.build(vertices, std::vector<uint32_t>{0, 2, 1});
    ASSERT_EQ(world.triangles().size(), 1U);
    for (const float z : {1.7e38f, 1e30f}) {
        const eng::CollisionHit hit = world.raycast({0, 10, z}, {0, -10, -z});
        EXPECT_TRUE(hit.fraction >= 0 && hit.fraction <= 1) << z << " " << hit.fraction;
        EXPECT_TRUE(std::isfinite(hit.point.x) && std::isfinite(hit.point.y) && std::isfinite(hit.point.z)) << z;
    }
}

// A floor of two triangles near the origin and as far out as a float's step grows to about the boxes' padding and
// beyond: rays down the edge that the two share, and down its outer edge, each meet it half way, wherever it lies.
TEST(CollisionWorld, RaysMeetAFloorFarFromTheOriginAsNearIt) {
    for (const float x : {0.0f, 100000.0f, 600000.0f, -600000.0f, 3e8f}) {
        const std::vector<Vec3> vertices{{x, 0, x}, {x + 64, 0, x}, {x + 64, 0, x + 64}, {x, 0, x + 64}};
        const std::vector<uint32_t> indices{0, 2, 1, 0, 3, 2};
        CollisionWorld world;
        world.build(vertices, indices);
        ASSERT_EQ(world.triangles().size(), 2U) << x;
        for (int step = 1; step < 64; ++step) {
            const float z = x + static_cast<float>(step);
            for (const float edge : {x + 64, z}) {  // the outer edge and the diagonal
                const eng::CollisionHit hit = world.raycast({edge, 100, z}, {edge, -100, z});
                EXPECT_TRUE(hit.blocked()) << x << " " << edge << " " << z;
                EXPECT_EQ(hit.fraction, 0.5f) << x << " " << edge << " " << z;
            }
        }
    }
}

// A long segment level with the top of an upright triangle, on the plane of its box grown by the padding: the exact
// box test counts it inside that box, and the triangle's own test meets it, on every processor.
TEST(CollisionWorld, ASegmentOnABoxPlaneItDoesNotMoveAcrossEntersTheBox) {
    const std::vector<Vec3> vertices{{-32971, -30037, 44791}, {-32971, -28660, 47146}, {-32971, -30037, 47146}};
    CollisionWorld world;
    world.build(vertices, std::vector<uint32_t>{0, 1, 2});
    const float top = 47146.0f + 0.02f;
    const eng::CollisionHit hit = world.raycast({33295.0234f, 58230.9805f, top}, {-57677.9883f, -62735.0547f, top});
    EXPECT_EQ(hit.triangle, 0);
}

// Triangles that share corners lie in one pack, and those that do not are split over several; a corner of -0 is not
// the one of +0. Whatever the pack, a ray reports its triangle with the very bits of the record's normal and surface.
TEST(CollisionWorld, RaysReportTheNormalAndSurfaceOfTheTriangleRecord) {
    std::vector<Vec3> vertices{{0, 0, 0}};
    std::vector<uint32_t> indices;
    for (uint32_t spoke = 0; spoke < 10; ++spoke) {  // a fan about one corner
        const float turn = static_cast<float>(spoke) * 0.6283f;
        vertices.push_back({100 * std::cos(turn), static_cast<float>(spoke % 3), 100 * std::sin(turn)});
        if (spoke > 0) indices.insert(indices.end(), {0, spoke, spoke + 1});
    }
    for (int apart = 0; apart < 6; ++apart) {  // no corner shared
        const Vec3 a{500 + 60.0f * static_cast<float>(apart), static_cast<float>(apart), 0};
        for (const Vec3& corner : {a, a + Vec3{50, 3, 0}, a + Vec3{0, -2, 50}}) {
            indices.push_back(static_cast<uint32_t>(vertices.size()));
            vertices.push_back(corner);
        }
    }
    // Two triangles far from the rest, meeting at a corner whose z is -0 in the first and +0 in the second: the
    // second's normal has an x of +0 from its own corner and would have -0 from the first's.
    for (const Vec3& corner : {Vec3{-1000, 20, -0.0f}, Vec3{-1050, 20, 0}, Vec3{-1000, 20, 50}, Vec3{-1000, 20, 0},
                               Vec3{-950, 20, -0.0f}, Vec3{-1000, 20, -50}}) {
        indices.push_back(static_cast<uint32_t>(vertices.size()));
        vertices.push_back(corner);
    }
    std::vector<uint8_t> surfaces(indices.size() / 3);
    for (size_t i = 0; i < surfaces.size(); ++i)
        surfaces[i] = static_cast<uint8_t>(i * 7 % 41);
    CollisionWorld world;
    world.build(vertices, indices, surfaces);
    ASSERT_EQ(world.triangles().size(), surfaces.size());

    const auto bits = [](const Vec3& v) {
        return std::array<uint32_t, 3>{std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y),
                                       std::bit_cast<uint32_t>(v.z)};
    };
    for (size_t i = 0; i < world.triangles().size(); ++i) {
        const eng::CollisionTriangle& triangle = world.triangles()[i];
        const Vec3 centre = (triangle.a + triangle.b + triangle.c) / 3;
        // Straight down and up, and aslant both ways, so that rays moving along every axis, which take the fused
        // box test, are held to the bits as well.
        for (const Vec3& reach : {Vec3{0, 40, 0}, Vec3{0, -40, 0}, Vec3{1.5f, 40, -1}, Vec3{-1, -40, 1.5f}}) {
            const eng::CollisionHit hit = world.raycast(centre + reach, centre - reach);
            ASSERT_EQ(hit.triangle, static_cast<int32_t>(i));
            EXPECT_EQ(bits(hit.normal), bits(hit.back_face ? -triangle.normal : triangle.normal)) << i;
            EXPECT_EQ(hit.surface, triangle.surface);
        }
    }
}

// A sliver whose shortest edge is so short that the axis across it and x has a squared length of 1e-10 exactly: that
// axis is left out, so a box beside the edge that only it would part from the triangle overlaps it. With the edge one
// float step longer the axis is kept and parts them.
TEST(CollisionWorld, TheOverlapTestLeavesOutEdgeAxesOfASquaredLengthUpTo1e10) {
    const float across = 0x1.da8806p-18f;
    const Vec3 centre{-0x1.34fd62p-23f, 0x1.2aa2fp-22f, 0x1.ac52ecp-19f};
    const float half = 0x1.7577a4p-20f;
    const struct {
        float edge_z;
        bool overlaps;
    } cases[] = {{0x1.da8804p-18f, true}, {0x1.da8806p-18f, false}};
    for (const auto& [edge_z, overlaps] : cases) {
        eng::CollisionTriangle triangle{{0, 0, 0}, {0, across, edge_z}, {1, 1, 0}, {}, 0};
        triangle.normal = eng::normalize(eng::cross(triangle.b - triangle.a, triangle.c - triangle.a));
        // The axis that parts them is (0, -edge_z, across), with the triangle wholly on its far side of the box.
        const Vec3 axis{0, -edge_z, across};
        EXPECT_EQ(eng::dot(axis, axis) <= 1e-10f, overlaps) << eng::dot(axis, axis);
        const float reach = (edge_z + across) * half;
        for (const Vec3& corner : {triangle.a, triangle.b, triangle.c}) {
            EXPECT_LE(eng::dot(axis, corner - centre), -reach);
        }
        EXPECT_EQ(eng::box_overlaps_triangle(centre, {half, half, half}, triangle), overlaps) << edge_z;
    }
}

}  // namespace
