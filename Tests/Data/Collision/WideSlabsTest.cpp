// The 256-bit test of a node's boxes must give the very bits of the 128-bit one, so that machines with and without it
// agree on every query.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <random>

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
        Lanes narrow_entries[node_halves];
        Lanes wide_entries[node_halves];
        const unsigned narrow = SlabTest(from, motion, expansion, false).entered(node, limit, narrow_entries);
        const unsigned wide = SlabTest(from, motion, expansion, true).entered(node, limit, wide_entries);
        ASSERT_EQ(narrow, wide) << "trial " << trial;
        for (int lane = 0; lane < tree_width; ++lane) {
            if (!(narrow >> lane & 1)) continue;
            const float a = narrow_entries[lane / simd_width].lane[lane % simd_width];
            const float b = wide_entries[lane / simd_width].lane[lane % simd_width];
            ASSERT_EQ(std::bit_cast<uint32_t>(a), std::bit_cast<uint32_t>(b)) << "trial " << trial << " lane " << lane;
        }
    }
}

}  // namespace
}  // namespace eng
