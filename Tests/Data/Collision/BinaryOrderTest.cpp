// Every query against the binary walk that its rules describe. Where two triangles meet a query at one place, that
// walk's order says which is reported, so the scenes here are made to tie: ground whose triangles share edges and
// corners, ground laid twice with two codes, ladders with two faces, and boxes swept into shared edges or starting
// inside two triangles at once.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "Data/Collision/CollisionWorld.h"
#include "Tests/Data/Collision/BinaryReference.h"
#include "Tests/Data/Collision/TriangleSoup.h"

namespace eng {
namespace {

using Scene = TriangleSoup;

constexpr int grid = 40;
constexpr float cell = 50;
constexpr uint8_t ladder = 10;

Vec3 ground(int x, int z) {
    return {x * cell, 25 * std::sin(x * 0.7f) * std::cos(z * 0.4f), z * cell};
}

// Rolling ground, laid once or twice over itself with another code, the copy wound the same way or the other, and
// two-faced ladders standing on it.
enum class Ground { once, twice, twice_wound_back };

Scene tied_scene(Ground laid) {
    Scene scene;
    for (const uint8_t surface : laid == Ground::once ? std::vector<uint8_t>{1} : std::vector<uint8_t>{1, 2}) {
        const bool back = surface == 2 && laid == Ground::twice_wound_back;
        for (int z = 0; z < grid; ++z) {
            for (int x = 0; x < grid; ++x) {
                const Vec3 a = ground(x, z);
                const Vec3 b = ground(x, z + 1);
                const Vec3 c = ground(x + 1, z + 1);
                const Vec3 d = ground(x + 1, z);
                scene.add(a, back ? c : b, back ? b : c, surface);
                scene.add(a, back ? d : c, back ? c : d, surface);
            }
        }
    }
    // A ladder is a board 2 cm thick, both of its broad faces of the ladder's code, leaning a little.
    for (int number = 0; number < 30; ++number) {
        const float x = 100 + number * 60.0f;
        const float z = 300 + (number % 7) * 200.0f;
        for (const float side : {0.0f, 2.0f}) {
            const Vec3 a{x, 0, z + side};
            const Vec3 b{x + 40, 0, z + side};
            const Vec3 c{x + 40, 300, z + side + 30};
            const Vec3 d{x, 300, z + side + 30};
            scene.add(a, b, c, ladder);
            scene.add(a, c, d, ladder);
        }
    }
    return scene;
}

std::vector<uint32_t> bits_of(const CollisionHit& hit) {
    return {std::bit_cast<uint32_t>(hit.fraction),
            std::bit_cast<uint32_t>(hit.point.x),
            std::bit_cast<uint32_t>(hit.point.y),
            std::bit_cast<uint32_t>(hit.point.z),
            std::bit_cast<uint32_t>(hit.normal.x),
            std::bit_cast<uint32_t>(hit.normal.y),
            std::bit_cast<uint32_t>(hit.normal.z),
            uint32_t{hit.back_face},
            uint32_t{hit.start_solid},
            static_cast<uint32_t>(hit.triangle),
            uint32_t{hit.surface}};
}

std::vector<uint32_t> bits_of(bool found, const Vec3& normal) {
    return {uint32_t{found}, std::bit_cast<uint32_t>(normal.x), std::bit_cast<uint32_t>(normal.y),
            std::bit_cast<uint32_t>(normal.z)};
}

// How many answers differ from the reference's, and on how many queries several triangles met it at its answer.
struct Tally {
    int queries = 0;
    int tied = 0;
    int differing = 0;

    void count(bool same, int met_at_answer) {
        ++queries;
        tied += met_at_answer > 1;
        differing += !same;
    }
};

// A place where triangles of the ground meet: a corner, the middle of an edge along x, along z, or of a diagonal.
Vec3 shared_place(std::mt19937& random) {
    std::uniform_int_distribution<int> corner(1, grid - 1);
    const int x = corner(random);
    const int z = corner(random);
    switch (random() % 4) {
        case 0: return ground(x, z);
        case 1: return (ground(x, z) + ground(x + 1, z)) * 0.5f;
        case 2: return (ground(x, z) + ground(x, z + 1)) * 0.5f;
        default: return (ground(x, z) + ground(x + 1, z + 1)) * 0.5f;
    }
}

TEST(BinaryOrder, EveryQueryGivesTheBinaryWalksAnswerWhereTrianglesTie) {
    // The last lies farther out than the closest-hit rays' own tree reaches, where the binned tree answers alone.
    const struct {
        const char* name;
        Ground laid;
        Vec3 shift;
    } variants[] = {{"ground", Ground::once, {}},
                    {"doubled ground", Ground::twice, {}},
                    {"doubled ground wound back", Ground::twice_wound_back, {}},
                    {"ground far out", Ground::once, {70000, 0, -5000}}};
    for (const auto& [name, laid, shift] : variants) {
        Scene scene = tied_scene(laid);
        for (Vec3& vertex : scene.vertices) {
            vertex += shift;
        }
        CollisionWorld world;
        world.build(scene.vertices, scene.indices, scene.surfaces);
        const BinaryReference reference(world);
        std::mt19937 random(laid == Ground::once ? 7 : 23);
        std::uniform_real_distribution<float> spread(-400, 400);
        std::uniform_real_distribution<float> height(30, 400);
        std::uniform_real_distribution<float> unit(0, 1);

        Tally rays;
        for (int trial = 0; trial < 100000; ++trial) {
            const Vec3 aim = shared_place(random) + shift;
            const Vec3 from = aim + Vec3{spread(random), height(random), spread(random)};
            // Most end beyond the place aimed at; some end on it, so that it lies at the very end of the segment.
            const Vec3 to = trial % 8 == 0 ? aim : from + (aim - from) * (1 + unit(random));
            int met = 0;
            const CollisionHit expected = reference.raycast(from, to, met);
            rays.count(bits_of(world.raycast(from, to)) == bits_of(expected), met);
        }

        Tally sweeps;
        const Vec3 halves[] = {{16, 36, 16}, {4, 4, 4}, {0.5f, 0.5f, 0.5f}};
        for (int trial = 0; trial < 40000; ++trial) {
            const Vec3& half = halves[trial % 3];
            const Vec3 aim = shared_place(random) + shift;
            Vec3 from;
            Vec3 to;
            if (trial % 4 == 0) {
                // Starting with its lowest corner or the middle of its floor just below a shared place, so that it
                // starts inside the triangles around it, and moving on down or sideways into them.
                from = aim + Vec3{trial % 8 == 0 ? half.x : 0, half.y - 1, trial % 8 == 0 ? half.z : 0};
                to = from + Vec3{spread(random) / 8, -20 - unit(random) * 40, spread(random) / 8};
            } else {
                // Falling or thrown so that the box's lowest corner, or the middle of its floor, comes down on it.
                const Vec3 touch = aim + Vec3{trial % 2 ? half.x : 0, half.y + sweep_skin, trial % 2 ? half.z : 0};
                from = touch + Vec3{trial % 3 == 0 ? 0 : spread(random) / 4, height(random), 0};
                to = from + (touch - from) * (1.5f + unit(random));
            }
            int met = 0;
            const CollisionHit expected = reference.sweep_box(from, to, half, met);
            sweeps.count(bits_of(world.sweep_box(from, to, half)) == bits_of(expected), met);
        }

        Tally normals;
        Tally blocked;
        for (int trial = 0; trial < 20000; ++trial) {
            // Across one of the ladders' boards, so that both its faces overlap the box, or beside it.
            const int number = static_cast<int>(random() % 30);
            const float climb = unit(random) * 280;
            const Vec3 board{100 + number * 60.0f + unit(random) * 40, climb + 10,
                             300 + (number % 7) * 200.0f + 1 + climb * 0.1f};
            const Vec3 centre = shift + board + Vec3{spread(random) / 40, 0, spread(random) / 40};
            const Vec3 half{16, 36, 16};
            Vec3 out;
            Vec3 expected_out;
            int counted = 0;
            const bool expected = reference.surface_normal(centre, half, ladder, expected_out, counted);
            const bool found = world.surface_normal(centre, half, ladder, out);
            normals.count(bits_of(found, found ? out : Vec3{}) == bits_of(expected, expected ? expected_out : Vec3{}),
                          counted);
            bool overlapped = false;
            float limit = 1;
            reference.walk(centre, {}, half, limit, [&](uint32_t index) {
                if (box_overlaps_triangle(centre, half, world.triangles()[index])) limit = -1, overlapped = true;
            });
            blocked.count(world.box_blocked(centre, half) == overlapped, 0);
        }

        EXPECT_EQ(rays.differing, 0) << name << ": " << rays.tied << " of " << rays.queries << " rays tied";
        EXPECT_EQ(sweeps.differing, 0) << name << ": " << sweeps.tied << " of " << sweeps.queries << " sweeps tied";
        EXPECT_EQ(normals.differing, 0) << name << ": " << normals.tied << " of " << normals.queries
                                        << " ladder boxes met several faces";
        EXPECT_EQ(blocked.differing, 0) << name;
        // The scenes do tie, or this would hold of any order.
        EXPECT_GT(rays.tied, rays.queries / 20) << name;
        EXPECT_GT(sweeps.tied, sweeps.queries / 20) << name;
        EXPECT_GT(normals.tied, normals.queries / 4) << name;
        std::printf(
            "# %s: rays %d tied, %d differ of %d; sweeps %d tied, %d differ of %d; ladder normals %d tied, "
            "%d differ of %d; blocked %d differ\n",
            name, rays.tied, rays.differing, rays.queries, sweeps.tied, sweeps.differing, sweeps.queries, normals.tied,
            normals.differing, normals.queries, blocked.differing);
    }
}

}  // namespace
}  // namespace eng
