// A world's closest-hit rays cross a tree of another shape than its other queries do, and must still give the very
// answers of the binned tree's walk: where triangles are met at one fraction, that walk's order says which is reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "Data/Collision/CollisionWorld.h"
#include "Data/Collision/RayCast.h"
#include "Data/Collision/TreeWalk.h"

namespace eng {
namespace {

struct Scene {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
    std::vector<uint8_t> surfaces;

    void add(const Vec3& a, const Vec3& b, const Vec3& c) {
        const auto first = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c});
        indices.insert(indices.end(), {first, first + 1, first + 2});
        surfaces.push_back(static_cast<uint8_t>(surfaces.size() * 7 % 41));
    }
};

constexpr int grid = 20;
constexpr float cell = 50;

Vec3 ground(int x, int z) {
    return {x * cell, 25 * std::sin(x * 0.7f) * std::cos(z * 0.4f), z * cell};
}

// Rolling ground whose triangles share edges and corners, boxes' sides standing on it, and forty triangles lying on
// one another, more than any leaf holds, so that leaves with the very same box are entered at the same fraction.
Scene tied_scene() {
    Scene scene;
    for (int z = 0; z < grid; ++z) {
        for (int x = 0; x < grid; ++x) {
            scene.add(ground(x, z), ground(x, z + 1), ground(x + 1, z + 1));
            scene.add(ground(x, z), ground(x + 1, z + 1), ground(x + 1, z));
        }
    }
    std::mt19937 random(4);
    std::uniform_real_distribution<float> place(0, grid * cell);
    for (int wall = 0; wall < 40; ++wall) {
        const Vec3 a{place(random), -30, place(random)};
        const Vec3 b = a + Vec3{place(random) / 6, 0, 0};
        const Vec3 up{0, 150, 0};
        scene.add(a, b, b + up);
        scene.add(a, b + up, a + up);
    }
    for (int layer = 0; layer < 40; ++layer) {
        scene.add({300, 80, 300}, {700, 80, 300}, {300, 80, 700});
    }
    return scene;
}

std::vector<uint32_t> answer_bits(const CollisionHit& hit) {
    return {std::bit_cast<uint32_t>(hit.fraction), std::bit_cast<uint32_t>(hit.point.x),
            std::bit_cast<uint32_t>(hit.point.y),  std::bit_cast<uint32_t>(hit.point.z),
            std::bit_cast<uint32_t>(hit.normal.x), std::bit_cast<uint32_t>(hit.normal.y),
            std::bit_cast<uint32_t>(hit.normal.z), uint32_t{hit.back_face},
            static_cast<uint32_t>(hit.triangle),   uint32_t{hit.surface}};
}

TEST(TreeShape, RaysGiveTheBinnedWalksAnswersWhereTrianglesAreMetAtOneFraction) {
    const Scene scene = tied_scene();
    CollisionWorld world;
    world.build(scene.vertices, scene.indices, scene.surfaces);
    const CollisionTree binned = build_collision_tree(world.triangles(), TreeShape::binned);
    const CollisionTree swept = build_collision_tree(world.triangles(), TreeShape::swept);

    std::mt19937 random(8);
    std::uniform_real_distribution<float> place(-100, grid * cell + 100);
    std::uniform_int_distribution<int> corner(1, grid - 1);
    int ties = 0;
    int swept_alone_differs = 0;
    for (int trial = 0; trial < 30000; ++trial) {
        const Vec3 from{place(random), 60 + place(random) / 4, place(random)};
        Vec3 to;
        switch (trial % 3) {
            case 0:  // at a corner that six of the ground's triangles share
                to = ground(corner(random), corner(random));
                to = from + (to - from) * 1.5f;
                break;
            case 1:  // down through the stack
                to = Vec3{300 + place(random) / 5, -100, 300 + place(random) / 5};
                break;
            default: to = from + Vec3{place(random) - 500, place(random) / 2 - 400, place(random) - 500};
        }
        bool tied = false;
        const CollisionHit expected = cast_ray(binned, from, to, false, tied);
        ties += tied;
        bool swept_tied = false;
        const CollisionHit swept_alone = cast_ray(swept, from, to, false, swept_tied);
        swept_alone_differs += swept_alone.triangle != expected.triangle;
        ASSERT_EQ(answer_bits(world.raycast(from, to)), answer_bits(expected)) << "trial " << trial;
        // What a processor without the 256-bit instructions does in `raycast`, which this one may not show.
        const CollisionHit plain = swept_tied ? cast_ray(binned, from, to, false, tied) : swept_alone;
        ASSERT_EQ(answer_bits(plain), answer_bits(expected)) << "trial " << trial;
    }
    // Without the second cast the swept tree would name another triangle on these rays.
    EXPECT_GT(ties, 3000);
    EXPECT_GT(swept_alone_differs, 100);
}

// The packs of each leaf that the segment enters, in the order the walk must reach them when its limit stays put:
// the children of a node nearest first, and of two at the same fraction the lower lane first, however many are entered.
void visit_in_order(const CollisionTree& tree, const SlabTest& slabs, bool wide, uint32_t index, float reach,
                    std::vector<const TrianglePack*>& visits) {
    const CollisionNode& node = tree.nodes[index];
    ChildEntries entries;
    std::vector<std::pair<float, unsigned>> entered;
    for (unsigned lanes = slabs.entered_by(wide, node, reach, entries); lanes != 0; lanes &= lanes - 1) {
        const auto lane = static_cast<unsigned>(std::countr_zero(lanes));
        entered.emplace_back(entries.lane[lane], lane);
    }
    std::sort(entered.begin(), entered.end());
    for (const auto& [entry, lane] : entered) {
        const CollisionChild child = node.child(lane);
        if (child.count == 0) {
            visit_in_order(tree, slabs, wide, child.index, reach, visits);
            continue;
        }
        for (uint32_t pack = 0; pack < child.count; ++pack) {
            visits.push_back(&tree.packs[child.index + pack]);
        }
    }
}

TEST(TreeShape, WalksReachLeavesNearestFirstAndTheLowerLaneFirstAtOneFraction) {
    const Scene scene = tied_scene();
    CollisionWorld world;
    world.build(scene.vertices, scene.indices, scene.surfaces);
    const CollisionTree trees[] = {build_collision_tree(world.triangles(), TreeShape::binned),
                                   build_collision_tree(world.triangles(), TreeShape::swept)};

    std::mt19937 random(12);
    std::uniform_real_distribution<float> place(-100, grid * cell + 100);
    const Vec3 expansions[] = {{0, 0, 0}, {16, 36, 16}};
    for (const bool wide : {false, true}) {
        if (wide && !wide_slabs_available()) continue;
        for (int trial = 0; trial < 4000; ++trial) {
            const CollisionTree& tree = trees[trial % 2];
            const Vec3 from{place(random), 60 + place(random) / 4, place(random)};
            // Half of them down through the stacked triangles, whose leaves share one box.
            const Vec3 to = trial % 4 < 2
                                ? Vec3{300 + place(random) / 5, -100, 300 + place(random) / 5}
                                : from + Vec3{place(random) - 500, place(random) / 2 - 400, place(random) - 500};
            const Vec3 motion = to - from;
            const Vec3& expansion = expansions[trial / 2 % 2];
            const float limit = 1;
            std::vector<const TrianglePack*> walked;
            traverse(tree, from, motion, expansion, wide, limit,
                     [&](const TrianglePack& pack) { walked.push_back(&pack); });
            std::vector<const TrianglePack*> expected;
            visit_in_order(tree, SlabTest(from, motion, expansion, wide), wide, 0, limit + walk_limit_slack, expected);
            ASSERT_EQ(walked, expected) << "trial " << trial << (wide ? ", wide" : ", narrow");
        }
    }
}

}  // namespace
}  // namespace eng
