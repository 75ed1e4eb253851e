// The 256-bit test of a node's boxes, and the ray built for 256-bit instructions, must give the very bits of the
// 128-bit ones, so that machines with and without them agree on every query.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <random>
#include <vector>

#include "Data/Collision/RayCast.h"
#include "Data/Collision/TreeWalk.h"

namespace eng {
namespace {

CollisionNode random_node(std::mt19937& random) {
    std::uniform_real_distribution<float> place(-100, 100);
    std::uniform_real_distribution<float> size(0, 40);
    CollisionNode node;
    for (int child = 0; child < tree_width; ++child) {
        for (int axis = 0; axis < 3; ++axis) {
            // Some boxes are flat, as a floor's is, so that segments run along their planes.
            const float low = random() % 4 == 0 ? 0.0f : place(random);
            const float high = low + (random() % 4 == 0 ? 0.0f : size(random));
            node.planes[0][axis][child / simd_width].lane[child % simd_width] = low;
            node.planes[1][axis][child / simd_width].lane[child % simd_width] = high;
        }
    }
    node.used_lanes = static_cast<uint32_t>(random()) & 0xFF;
    return node;
}

// Each axis of a segment is sometimes still or starts on a plane, which makes the NaNs that both tests pass over.
Vec3 random_point(std::mt19937& random, float scale) {
    std::uniform_real_distribution<float> any(-scale, scale);
    const auto one = [&] { return random() % 5 == 0 ? 0.0f : any(random); };
    return {one(), one(), one()};
}

TEST(WideSlabs, EnterTheSameBoxesAtTheSameFractionsAsTheNarrowTest) {
    if (!wide_slabs_available()) GTEST_SKIP() << "this processor has no 256-bit instructions";
    std::mt19937 random(5);
    for (int trial = 0; trial < 20000; ++trial) {
        const CollisionNode node = random_node(random);
        const Vec3 from = random_point(random, 150);
        const Vec3 motion = random_point(random, 300);
        const Vec3 expansion = trial % 2 ? Vec3{} : Vec3{16, 36, 16};
        const float limit = trial % 3 ? 1.0f : 0.25f;
        ChildEntries narrow_entries;
        ChildEntries wide_entries;
        const unsigned narrow = SlabTest(from, motion, expansion, false).entered(node, limit, narrow_entries);
        const unsigned wide = SlabTest(from, motion, expansion, true).entered(node, limit, wide_entries);
        ASSERT_EQ(narrow, wide) << "trial " << trial;
        for (int lane = 0; lane < tree_width; ++lane) {
            if (!(narrow >> lane & 1)) continue;
            const float a = narrow_entries.lane[lane];
            const float b = wide_entries.lane[lane];
            ASSERT_EQ(std::bit_cast<uint32_t>(a), std::bit_cast<uint32_t>(b)) << "trial " << trial << " lane " << lane;
        }
    }
}

// The fused test rounds otherwise, so it is held to entering every box that the exact test enters, once the boxes
// have the padding that the tree gives them.
TEST(WideSlabs, FusedTestEntersEveryPaddedBoxThatTheExactTestEnters) {
    if (!fused_slabs_available()) GTEST_SKIP() << "this processor has no fused multiply-add";
    std::mt19937 random(6);
    int entered = 0;
    int extra = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        CollisionNode node = random_node(random);
        CollisionNode padded = node;
        for (int axis = 0; axis < 3; ++axis) {
            for (int half = 0; half < node_halves; ++half) {
                for (int lane = 0; lane < simd_width; ++lane) {
                    padded.planes[0][axis][half].lane[lane] -= tree_box_padding;
                    padded.planes[1][axis][half].lane[lane] += tree_box_padding;
                }
            }
        }
        // Far from the origin too, where a product of the origin rounds by more than near it.
        const Vec3 offset = trial % 4 == 0 ? Vec3{9000, -3000, 12000} : Vec3{};
        const Vec3 from = random_point(random, 60);
        const Vec3 motion = random_point(random, 300);
        const float limit = trial % 3 ? 1.0f : 0.25f;
        for (CollisionNode* shifted : {&node, &padded}) {
            for (int axis = 0; axis < 3; ++axis) {
                for (int side = 0; side < 2; ++side) {
                    for (Lanes& half : shifted->planes[side][axis]) {
                        for (float& plane : half.lane) {
                            plane += offset[axis];
                        }
                    }
                }
            }
        }
        const SlabTest slabs(from + offset, motion, {}, true);
        const SlabTest fused_slabs(from + offset, motion, {}, true, true);
        ChildEntries exact_entries;
        ChildEntries fused_entries;
        const unsigned exact = slabs.entered_as<SlabKind::wide>(node, limit, exact_entries);
        const unsigned fused = fused_slabs.entered_as<SlabKind::fused>(padded, limit, fused_entries);
        ASSERT_EQ(exact & ~fused, 0U) << "trial " << trial;
        entered += std::popcount(exact);
        // Nor much looser: a segment still on an axis must not be let into every box that it is level with.
        const unsigned padded_exact = slabs.entered_as<SlabKind::wide>(padded, limit, exact_entries);
        extra += std::popcount(fused & ~padded_exact);
    }
    EXPECT_GT(entered, 400);
    EXPECT_LE(extra, entered / 100);
}

// A rolling floor of shared edges, which rays cross at a hair's breadth, with walls standing on it and a pair of
// triangles that lie on each other, so that ties between them are met.
std::vector<CollisionTriangle> test_triangles() {
    std::vector<CollisionTriangle> triangles;
    const auto add = [&](const Vec3& a, const Vec3& b, const Vec3& c, uint8_t surface) {
        const Vec3 perpendicular = cross(b - a, c - a);
        triangles.push_back({a, b, c, perpendicular / length(perpendicular), surface});
    };
    const auto ground = [](int x, int z) {
        return Vec3{x * 50.0f, 30 * std::sin(x * 0.7f) * std::cos(z * 0.4f), z * 50.0f};
    };
    for (int z = 0; z < 24; ++z) {
        for (int x = 0; x < 24; ++x) {
            add(ground(x, z), ground(x, z + 1), ground(x + 1, z + 1), static_cast<uint8_t>(x % 5));
            add(ground(x, z), ground(x + 1, z + 1), ground(x + 1, z), static_cast<uint8_t>(z % 7));
        }
    }
    std::mt19937 random(9);
    std::uniform_real_distribution<float> place(0, 1200);
    for (int wall = 0; wall < 60; ++wall) {
        const Vec3 a{place(random), 0, place(random)};
        const Vec3 b = a + Vec3{place(random) / 8, 0, place(random) / 8};
        add(a, b, b + Vec3{0, 200, 0}, 3);
        add(a, b + Vec3{0, 200, 0}, a + Vec3{0, 200, 0}, 4);
    }
    add({100, 50, 100}, {400, 50, 100}, {100, 50, 400}, 8);
    add({100, 50, 100}, {400, 50, 100}, {100, 50, 400}, 9);
    return triangles;
}

TEST(WideSlabs, RaysBuiltForTheWideTestGiveTheSameHitsAsTheNarrowOnes) {
    if (!wide_slabs_available()) GTEST_SKIP() << "this processor has no 256-bit instructions";
    const std::vector<CollisionTriangle> triangles = test_triangles();
    const CollisionTree tree = build_collision_tree(triangles);
    std::mt19937 random(3);
    std::uniform_real_distribution<float> place(-100, 1300);
    int hits = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        const Vec3 from{place(random), place(random) / 4, place(random)};
        // Some rays stand still on an axis, so that they run along planes.
        Vec3 to = from + random_point(random, 1500);
        if (trial % 11 == 0) to.y = from.y;
        bool narrow_tied = false;
        bool wide_tied = false;
        const CollisionHit narrow = cast_ray(tree, from, to, false, narrow_tied);
        const CollisionHit wide = cast_ray_wide(tree, from, to, wide_tied);
        hits += narrow.triangle >= 0;
        const auto bits = [](const CollisionHit& hit) {
            return std::vector<uint32_t>{std::bit_cast<uint32_t>(hit.fraction), std::bit_cast<uint32_t>(hit.point.x),
                                         std::bit_cast<uint32_t>(hit.point.y),  std::bit_cast<uint32_t>(hit.point.z),
                                         std::bit_cast<uint32_t>(hit.normal.x), std::bit_cast<uint32_t>(hit.normal.y),
                                         std::bit_cast<uint32_t>(hit.normal.z), uint32_t{hit.back_face},
                                         static_cast<uint32_t>(hit.triangle),   uint32_t{hit.surface}};
        };
        ASSERT_EQ(bits(narrow), bits(wide)) << "trial " << trial;
        ASSERT_EQ(narrow_tied, wide_tied) << "trial " << trial;
    }
    EXPECT_GT(hits, 5000);
}

}  // namespace
}  // namespace eng
