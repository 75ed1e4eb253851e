// Every query against the walk that its rules describe, written out plainly over the binary tree that the build
// splits: depth first, into the nearer child first and the left one of two entered at one fraction, each leaf's
// triangles in their order. Where two triangles meet a query at one place, that order says which is reported, so the
// scenes here are made to tie: ground whose triangles share edges and corners, ground laid twice with two codes,
// ladders with two faces, and boxes swept into shared edges or starting inside two triangles at once.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "Data/Collision/BinaryTrees.h"
#include "Data/Collision/CollisionWorld.h"

namespace eng {
namespace {

struct Scene {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
    std::vector<uint8_t> surfaces;

    void add(const Vec3& a, const Vec3& b, const Vec3& c, uint8_t surface) {
        const auto first = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c});
        indices.insert(indices.end(), {first, first + 1, first + 2});
        surfaces.push_back(surface);
    }
};

constexpr int grid = 40;
constexpr float cell = 50;
constexpr uint8_t ladder = 10;

Vec3 ground(int x, int z) {
    return {x * cell, 25 * std::sin(x * 0.7f) * std::cos(z * 0.4f), z * cell};
}

// Rolling ground, laid once or twice over itself with another code, and two-faced ladders standing on it.
Scene tied_scene(bool doubled) {
    Scene scene;
    for (const uint8_t surface : doubled ? std::vector<uint8_t>{1, 2} : std::vector<uint8_t>{1}) {
        for (int z = 0; z < grid; ++z) {
            for (int x = 0; x < grid; ++x) {
                scene.add(ground(x, z), ground(x, z + 1), ground(x + 1, z + 1), surface);
                scene.add(ground(x, z), ground(x + 1, z + 1), ground(x + 1, z), surface);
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

// The rules' walk, over the binary tree as the build splits it, its boxes padded as the world pads its own.
class BinaryReference {
public:
    explicit BinaryReference(const CollisionWorld& world)
        : world_(world), tree_(build_binary_tree(world.triangles(), TreeShape::binned)) {}

    template <class Visit>
    void walk(const Vec3& from, const Vec3& motion, const Vec3& expansion, const float& limit, Visit visit) const {
        const std::vector<BinaryNode>& nodes = tree_->nodes();
        if (nodes.empty()) return;
        const Vec3 inverse = inverse_direction(motion);
        const Vec3 padding{tree_box_padding, tree_box_padding, tree_box_padding};
        const auto entry = [&](uint32_t node) {
            return ray_box_entry(from, inverse, nodes[node].box.grown(padding).grown(expansion), limit + 1e-5f);
        };
        std::vector<std::pair<uint32_t, float>> stack;
        if (const float root = entry(0); root >= 0) stack.emplace_back(0, root);
        while (!stack.empty()) {
            const auto [index, at] = stack.back();
            stack.pop_back();
            if (limit < 0) return;
            if (at > limit + 1e-5f) continue;
            const BinaryNode& node = nodes[index];
            if (node.is_leaf()) {
                for (const uint32_t triangle : node.triangles) {
                    visit(triangle);
                }
                continue;
            }
            const float left = entry(node.left);
            const float right = entry(node.right);
            if (left >= 0 && right >= 0) {
                const bool left_nearer = left <= right;
                stack.emplace_back(left_nearer ? node.right : node.left, left_nearer ? right : left);
                stack.emplace_back(left_nearer ? node.left : node.right, left_nearer ? left : right);
            } else if (left >= 0) {
                stack.emplace_back(node.left, left);
            } else if (right >= 0) {
                stack.emplace_back(node.right, right);
            }
        }
    }

    // With the world's own ray-triangle arithmetic, so that only the order of the visits is tested: a reciprocal of
    // the determinant, and a hair of slack past the edges.
    CollisionHit raycast(const Vec3& from, const Vec3& to, int& met_at_answer) const {
        const Vec3 d = to - from;
        const auto across = [](const Vec3& a, const Vec3& b) {
            return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
        };
        const auto dotted = [](const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
        constexpr float slack = 1e-6f;
        CollisionHit hit;
        float limit = 1;
        met_at_answer = 0;
        walk(from, d, {}, limit, [&](uint32_t index) {
            const CollisionTriangle& triangle = world_.triangles()[index];
            const Vec3 e1 = triangle.b - triangle.a;
            const Vec3 e2 = triangle.c - triangle.a;
            const Vec3 s = from - triangle.a;
            const Vec3 p = across(d, e2);
            const float det = dotted(e1, p);
            const float inverse = 1.0f / det;
            const float u = dotted(s, p) * inverse;
            if (!(u >= -slack) || !(std::abs(det) >= 1e-10f)) return;
            const Vec3 q = across(s, e1);
            const float v = dotted(d, q) * inverse;
            if (!(v >= -slack) || !(u + v <= 1 + slack)) return;
            const float t = dotted(e2, q) * inverse;
            if (!(t >= 0) || t > hit.fraction) return;
            met_at_answer = t == hit.fraction && hit.triangle >= 0 ? met_at_answer + 1 : 1;
            hit.fraction = t;
            hit.back_face = dot(d, triangle.normal) > 0;
            hit.normal = hit.back_face ? -triangle.normal : triangle.normal;
            hit.triangle = static_cast<int32_t>(index);
            hit.surface = triangle.surface;
            limit = t;
        });
        hit.point = from + d * hit.fraction;
        return hit;
    }

    CollisionHit sweep_box(const Vec3& from, const Vec3& to, const Vec3& half, int& met_at_answer) const {
        const Vec3 d = to - from;
        CollisionHit hit;
        float limit = 1;
        met_at_answer = 0;
        walk(from, d, half + Vec3{0.5f, 0.5f, 0.5f}, limit, [&](uint32_t index) {
            const CollisionTriangle& triangle = world_.triangles()[index];
            const auto contact = sweep_box_triangle(from, d, half, triangle);
            if (!contact) return;
            if (contact->started_inside) {
                ++met_at_answer;
                if (hit.start_solid) return;
                met_at_answer = 1;
                hit.start_solid = true;
                hit.fraction = 0;
            } else if (hit.start_solid || contact->time >= hit.fraction) {
                met_at_answer += !hit.start_solid && contact->time == hit.fraction && hit.triangle >= 0;
                return;
            } else {
                met_at_answer = 1;
                hit.fraction = contact->time;
            }
            hit.normal = contact->normal;
            hit.triangle = static_cast<int32_t>(index);
            hit.surface = triangle.surface;
            limit = hit.fraction;
        });
        hit.point = from + d * hit.fraction;
        return hit;
    }

    bool surface_normal(const Vec3& centre, const Vec3& half, uint8_t kind, Vec3& out, int& counted) const {
        Vec3 sum;
        counted = 0;
        walk(centre, {}, half, 1.0f, [&](uint32_t index) {
            const CollisionTriangle& triangle = world_.triangles()[index];
            if (triangle.surface != kind || std::abs(triangle.normal.y) > 0.7f) return;
            if (!box_overlaps_triangle(centre, half, triangle)) return;
            sum += counted > 0 && dot(triangle.normal, sum) < 0 ? -triangle.normal : triangle.normal;
            ++counted;
        });
        if (counted == 0 || length(sum) < 1e-4f) return false;
        out = sum / length(sum);
        return true;
    }

private:
    const CollisionWorld& world_;
    std::unique_ptr<BinaryTree> tree_;
};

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
    for (const bool doubled : {false, true}) {
        const Scene scene = tied_scene(doubled);
        CollisionWorld world;
        world.build(scene.vertices, scene.indices, scene.surfaces);
        const BinaryReference reference(world);
        std::mt19937 random(doubled ? 23 : 7);
        std::uniform_real_distribution<float> spread(-400, 400);
        std::uniform_real_distribution<float> height(30, 400);
        std::uniform_real_distribution<float> unit(0, 1);

        Tally rays;
        for (int trial = 0; trial < 100000; ++trial) {
            const Vec3 aim = shared_place(random);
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
            const Vec3 aim = shared_place(random);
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
            const Vec3 centre = board + Vec3{spread(random) / 40, 0, spread(random) / 40};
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

        const char* name = doubled ? "doubled ground" : "ground";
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
