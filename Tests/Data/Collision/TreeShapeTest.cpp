// A world's closest-hit rays cross a tree of another shape than its other queries do, and must still give the very
// answers of the binned tree's binary walk: where triangles are met at one fraction, its order says which is reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "Data/Collision/CollisionWorld.h"
#include "Data/Collision/RayCast.h"
#include "Data/Collision/TieOrder.h"
#include "Data/Collision/TreeWalk.h"
#include "Tests/Data/Collision/BinaryReference.h"
#include "Tests/Data/Collision/TriangleSoup.h"

namespace eng {
namespace {

// Each triangle with a code of its own, so that a hit says which it met.
struct Scene : TriangleSoup {
    void add(const Vec3& a, const Vec3& b, const Vec3& c) {
        TriangleSoup::add(a, b, c, static_cast<uint8_t>(surfaces.size() * 7 % 41));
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

// A scene's world and both shapes of tree over its triangles.
struct BuiltScene {
    explicit BuiltScene(const Scene& scene) {
        world.build(scene.vertices, scene.indices, scene.surfaces);
        binned = build_collision_tree(world.triangles(), TreeShape::binned);
        swept = build_collision_tree(world.triangles(), TreeShape::swept);
    }

    CollisionWorld world;
    CollisionTree binned;
    CollisionTree swept;
};

std::vector<uint32_t> answer_bits(const CollisionHit& hit) {
    return {std::bit_cast<uint32_t>(hit.fraction), std::bit_cast<uint32_t>(hit.point.x),
            std::bit_cast<uint32_t>(hit.point.y),  std::bit_cast<uint32_t>(hit.point.z),
            std::bit_cast<uint32_t>(hit.normal.x), std::bit_cast<uint32_t>(hit.normal.y),
            std::bit_cast<uint32_t>(hit.normal.z), uint32_t{hit.back_face},
            static_cast<uint32_t>(hit.triangle),   uint32_t{hit.surface}};
}

TEST(TreeShape, RaysGiveTheBinaryWalksAnswersWhereTrianglesAreMetAtOneFraction) {
    const BuiltScene built(tied_scene());
    const auto& [world, binned, swept] = built;
    const BinaryReference reference(world);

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
        const CollisionHit binned_alone = cast_ray(binned, from, to, false, tied);
        ties += tied;
        int met = 0;
        const CollisionHit expected = reference.raycast(from, to, met);
        if (!tied) {
            ASSERT_EQ(answer_bits(binned_alone), answer_bits(expected)) << "trial " << trial;
        }
        bool swept_tied = false;
        const CollisionHit swept_alone = cast_ray(swept, from, to, false, swept_tied);
        swept_alone_differs += swept_alone.triangle != expected.triangle;
        ASSERT_EQ(answer_bits(world.raycast(from, to)), answer_bits(expected)) << "trial " << trial;
        // What a processor without the 256-bit instructions does in `raycast`, which this one may not show.
        const CollisionHit plain =
            swept_tied ? cast_tied_ray(binned, from, to, swept_alone.fraction, false) : swept_alone;
        ASSERT_EQ(answer_bits(plain), answer_bits(expected)) << "trial " << trial;
    }
    // Without the second cast the swept tree would name another triangle on these rays.
    EXPECT_GT(ties, 3000);
    EXPECT_GT(swept_alone_differs, 100);
}

// Rooms as a map has them: floors, ceilings and walls of a few long triangles each, with small crates among them, so
// that the rays' tree cuts long triangles at planes and one triangle lies in several leaves.
Scene rooms_scene() {
    Scene scene;
    const auto quad = [&](const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
        scene.add(a, b, c);
        scene.add(a, c, d);
    };
    constexpr float size = 3000;
    constexpr float height = 400;
    quad({0, 0, 0}, {0, 0, size}, {size, 0, size}, {size, 0, 0});
    quad({0, height, 0}, {size, height, 0}, {size, height, size}, {0, height, size});
    for (int wall = 0; wall <= 6; ++wall) {
        const float at = wall * size / 6;
        quad({at, 0, 0}, {at, height, 0}, {at, height, size}, {at, 0, size});
        quad({0, 0, at}, {size, 0, at}, {size, height, at}, {0, height, at});
    }
    // A ramp across the rooms, at a slant to every axis.
    scene.add({100, 0, 200}, {2900, 350, 900}, {2600, 0, 2800});
    std::mt19937 random(3);
    std::uniform_real_distribution<float> place(20, size - 60);
    std::uniform_real_distribution<float> extent(5, 40);
    for (int crate = 0; crate < 300; ++crate) {
        const Vec3 lo{place(random), 0, place(random)};
        const Vec3 hi = lo + Vec3{extent(random), extent(random), extent(random)};
        const auto corner = [&](int bits) {
            return Vec3{bits & 1 ? hi.x : lo.x, bits & 2 ? hi.y : lo.y, bits & 4 ? hi.z : lo.z};
        };
        for (const auto& [a, b, c, d] : {std::array{0, 2, 3, 1}, std::array{4, 5, 7, 6}, std::array{0, 1, 5, 4},
                                         std::array{2, 6, 7, 3}, std::array{0, 4, 6, 2}, std::array{1, 3, 7, 5}}) {
            quad(corner(a), corner(b), corner(c), corner(d));
        }
    }
    return scene;
}

TEST(TreeShape, LongTrianglesCutAtPlanesAreMetWhereverTheyLie) {
    const BuiltScene built(rooms_scene());
    const auto& [world, binned, swept] = built;
    const BinaryReference reference(world);

    // Some triangles lie in more than one leaf, each time whole.
    std::vector<int> leaves_of(world.triangles().size());
    for (const TrianglePack& pack : swept.packs) {
        for (const uint32_t triangle : pack.triangles) {
            if (triangle != no_triangle) ++leaves_of[triangle];
        }
    }
    EXPECT_EQ(std::ranges::count(leaves_of, 0), 0);
    EXPECT_GT(std::ranges::count_if(leaves_of, [](int leaves) { return leaves > 1; }), 10);

    std::mt19937 random(5);
    std::uniform_real_distribution<float> place(-50, 3050);
    std::uniform_real_distribution<float> up(-20, 420);
    int hits = 0;
    for (int trial = 0; trial < 40000; ++trial) {
        const Vec3 from{place(random), up(random), place(random)};
        Vec3 to;
        switch (trial % 4) {
            case 0: to = from - Vec3{0, 260, 0}; break;  // straight down, as drops and footsteps are cast
            case 1: to = Vec3{place(random), 0, place(random)}; break;
            case 2: to = from + Vec3{place(random) - 1500, 0, 0}; break;  // level, along an axis
            default: to = Vec3{place(random), up(random), place(random)};
        }
        int met = 0;
        const CollisionHit expected = reference.raycast(from, to, met);
        hits += expected.triangle >= 0;
        ASSERT_EQ(answer_bits(world.raycast(from, to)), answer_bits(expected)) << "trial " << trial;
        bool swept_tied = false;
        const CollisionHit swept_alone = cast_ray(swept, from, to, false, swept_tied);
        const CollisionHit plain =
            swept_tied ? cast_tied_ray(binned, from, to, swept_alone.fraction, false) : swept_alone;
        ASSERT_EQ(answer_bits(plain), answer_bits(expected)) << "trial " << trial;
    }
    EXPECT_GT(hits, 30000);
}

// The part of a triangle inside a box, clipped plane by plane.
std::vector<Vec3> clipped(const CollisionTriangle& triangle, const Box& box) {
    std::vector<Vec3> polygon{triangle.a, triangle.b, triangle.c};
    for (int axis = 0; axis < 3; ++axis) {
        for (const float sign : {1.0f, -1.0f}) {
            const float bound = sign > 0 ? (&box.max.x)[axis] : -(&box.min.x)[axis];
            const auto outside = [&](const Vec3& point) { return sign * (&point.x)[axis] - bound; };
            std::vector<Vec3> kept;
            for (size_t corner = 0; corner < polygon.size(); ++corner) {
                const Vec3& here = polygon[corner];
                const Vec3& next = polygon[(corner + 1) % polygon.size()];
                if (outside(here) <= 0) kept.push_back(here);
                if ((outside(here) <= 0) != (outside(next) <= 0)) {
                    kept.push_back(here + (next - here) * (outside(here) / (outside(here) - outside(next))));
                }
            }
            polygon = std::move(kept);
        }
    }
    return polygon;
}

// A ray near the plane that cuts a long triangle meets it in the leaves on both sides at one fraction. That is the
// same answer twice, not a tie, and needs no second cast.
TEST(TreeShape, ATriangleMetInTwoLeavesAtOneFractionIsNoTie) {
    const Scene scene = rooms_scene();
    CollisionWorld world;
    world.build(scene.vertices, scene.indices, scene.surfaces);
    const CollisionTree binned = build_collision_tree(world.triangles(), TreeShape::binned);
    const CollisionTree swept = build_collision_tree(world.triangles(), TreeShape::swept);

    // Each triangle's leaves, by their boxes as the nodes hold them.
    std::vector<std::vector<Box>> leaves_of(world.triangles().size());
    for (const CollisionNode& node : swept.nodes) {
        for (unsigned lane = 0; lane < tree_width; ++lane) {
            if ((node.used_lanes >> lane & 1) == 0 || (node.leaf_lanes >> lane & 1) == 0) continue;
            const auto plane = [&](int side, int axis) {
                return node.planes[side][axis][lane / simd_width].lane[lane % simd_width];
            };
            const Box box{{plane(0, 0), plane(0, 1), plane(0, 2)}, {plane(1, 0), plane(1, 1), plane(1, 2)}};
            const CollisionChild child = node.child(lane);
            for (uint32_t pack = child.index; pack < child.index + child.count; ++pack) {
                for (const uint32_t triangle : swept.packs[pack].triangles) {
                    if (triangle != no_triangle) leaves_of[triangle].push_back(box);
                }
            }
        }
    }

    int near_cuts = 0;
    for (size_t index = 0; index < leaves_of.size(); ++index) {
        const CollisionTriangle& triangle = world.triangles()[index];
        const std::vector<Box>& boxes = leaves_of[index];
        for (size_t first = 0; first < boxes.size(); ++first) {
            for (size_t second = first + 1; second < boxes.size(); ++second) {
                const Vec3 &lo1 = boxes[first].min, &lo2 = boxes[second].min;
                const Vec3 &hi1 = boxes[first].max, &hi2 = boxes[second].max;
                const Box both{{std::max(lo1.x, lo2.x), std::max(lo1.y, lo2.y), std::max(lo1.z, lo2.z)},
                               {std::min(hi1.x, hi2.x), std::min(hi1.y, hi2.y), std::min(hi1.z, hi2.z)}};
                const std::vector<Vec3> part = clipped(triangle, both);
                if (part.size() < 3) continue;
                Vec3 centre;
                for (const Vec3& corner : part) {
                    centre += corner / static_cast<float>(part.size());
                }
                // Through the middle of the part that both leaves hold, at a slant to every axis.
                const Vec3 across = triangle.normal * 30 + Vec3{0.37f, 0.29f, 0.23f};
                const Vec3 from = centre + across;
                const Vec3 to = centre - across;
                bool tied = false;
                const CollisionHit expected = cast_ray(binned, from, to, false, tied);
                if (tied || expected.triangle != static_cast<int32_t>(index)) continue;
                ++near_cuts;
                bool swept_tied = false;
                ASSERT_EQ(answer_bits(cast_ray(swept, from, to, false, swept_tied)), answer_bits(expected));
                EXPECT_FALSE(swept_tied) << "triangle " << index;
                if (fused_slabs_available()) {
                    ASSERT_EQ(answer_bits(cast_ray_fused(swept, from, to, swept_tied)), answer_bits(expected));
                    EXPECT_FALSE(swept_tied) << "triangle " << index << ", fused";
                }
                ASSERT_EQ(answer_bits(world.raycast(from, to)), answer_bits(expected));
            }
        }
    }
    EXPECT_GT(near_cuts, 10);
}

// A root whose leaves share one box and hold the same floor, one pack each, under the triangle numbers given, so that
// a ray meets them all at one fraction, leaf by leaf in the order of the lanes.
CollisionTree leaves_on_one_floor(const std::vector<uint32_t>& numbers) {
    CollisionTree tree;
    CollisionNode& root = tree.nodes.emplace_back();
    for (const uint32_t number : numbers) {
        const auto lane = static_cast<unsigned>(tree.packs.size());
        TrianglePack& pack = tree.packs.emplace_back();
        const Vec3 corners[] = {{0, 0, 0}, {0, 0, 100}, {100, 0, 0}};
        for (int corner = 0; corner < 3; ++corner) {
            for (int axis = 0; axis < 3; ++axis) {
                pack.points[axis][corner] = (&corners[corner].x)[axis];
            }
            pack.corners[corner][0] = static_cast<uint8_t>(corner);
        }
        pack.triangles[0] = number;
        const Vec3 low{-1, -1, -1};
        const Vec3 high{101, 1, 101};
        for (int axis = 0; axis < 3; ++axis) {
            root.planes[0][axis][lane / simd_width].lane[lane % simd_width] = (&low.x)[axis];
            root.planes[1][axis][lane / simd_width].lane[lane % simd_width] = (&high.x)[axis];
        }
        root.child_index[lane] = lane;
        root.child_count[lane] = 1;
        root.used_lanes |= 1U << lane;
        root.leaf_lanes |= 1U << lane;
    }
    return tree;
}

// Another triangle met at the reported fraction is a tie however often either is met there; one triangle alone is
// not, in as many leaves as it lies.
TEST(TreeShape, ATieStandsOnceAnotherTriangleIsMetAtTheFraction) {
    const struct {
        std::vector<uint32_t> numbers;
        bool tied;
    } cases[] = {
        {{7}, false},      {{7, 7}, false},   {{7, 7, 7, 7}, false}, {{5, 7}, true},
        {{5, 7, 7}, true}, {{7, 7, 5}, true}, {{5, 7, 7, 7}, true},
    };
    const Vec3 from{30.1f, 50, 20.3f};
    const Vec3 to{29.7f, -50, 20.9f};
    for (const auto& [numbers, expected] : cases) {
        const CollisionTree tree = leaves_on_one_floor(numbers);
        const auto last = static_cast<int32_t>(numbers.back());
        const bool wides[] = {false, wide_slabs_available()};
        for (const bool wide : wides) {
            bool tied = !expected;
            EXPECT_EQ(cast_ray(tree, from, to, wide, tied).triangle, last);
            EXPECT_EQ(tied, expected) << numbers.size() << " leaves, last " << last << (wide ? ", wide" : "");
        }
        if (fused_slabs_available()) {
            bool tied = !expected;
            EXPECT_EQ(cast_ray_fused(tree, from, to, tied).triangle, last);
            EXPECT_EQ(tied, expected) << numbers.size() << " leaves, last " << last << ", fused";
        }
    }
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
