// The walk that every query of a collision world must give the answers of, written out plainly over the binary tree
// that the build splits: depth first, into the nearer child first and the left one of two entered at one fraction,
// each leaf's triangles in their order, with the queries' own rules for which of two triangles met at one place is
// kept. The tests set it beside the world's own queries.
#pragma once

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "Data/Collision/BinaryTrees.h"
#include "Data/Collision/CollisionWorld.h"

namespace eng {

// The walk reaches as far as the world's padded boxes do, so that it finds the nearest triangles at their edges. Of
// the triangles met at the answer's fraction, the one kept is that of the same walk over the nodes' own boxes, which
// may pass by some of them; only where it reaches none of them does the padded walk's order decide.
class BinaryReference {
public:
    explicit BinaryReference(const CollisionWorld& world)
        : world_(world), tree_(build_binary_tree(world.triangles(), TreeShape::binned)) {}

    template <class Visit>
    void walk(const Vec3& from, const Vec3& motion, const Vec3& expansion, const float& limit, Visit visit,
              bool padded = true) const {
        const std::vector<BinaryNode>& nodes = tree_->nodes();
        if (nodes.empty()) return;
        const Vec3 inverse = inverse_direction(motion);
        const Vec3 padding{tree_box_padding, tree_box_padding, tree_box_padding};
        const auto entry = [&](uint32_t node) {
            const Box& box = nodes[node].box;
            return ray_box_entry(from, inverse, (padded ? box.grown(padding) : box).grown(expansion), limit + 1e-5f);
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

    // With the world's own ray-triangle test: each quotient divided by the determinant, and a hair of slack past the
    // edges.
    CollisionHit raycast(const Vec3& from, const Vec3& to, int& met_at_answer) const {
        const Vec3 d = to - from;
        const auto across = [](const Vec3& a, const Vec3& b) {
            return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
        };
        const auto dotted = [](const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
        constexpr float slack = 1e-6f;
        // The fraction at which the segment meets the triangle, or none.
        const auto meets = [&](const CollisionTriangle& triangle, float& t) {
            const Vec3 e1 = triangle.b - triangle.a;
            const Vec3 e2 = triangle.c - triangle.a;
            const Vec3 s = from - triangle.a;
            const Vec3 p = across(d, e2);
            const float det = dotted(e1, p);
            const float u = dotted(s, p) / det;
            if (!(u >= -slack) || !(std::abs(det) >= 1e-10f)) return false;
            const Vec3 q = across(s, e1);
            const float v = dotted(d, q) / det;
            if (!(v >= -slack) || !(u + v <= 1 + slack)) return false;
            t = dotted(e2, q) / det;
            return t >= 0;
        };
        CollisionHit hit;
        float limit = 1;
        met_at_answer = 0;
        const auto take = [&](uint32_t index) {
            const CollisionTriangle& triangle = world_.triangles()[index];
            hit.back_face = dot(d, triangle.normal) > 0;
            hit.normal = hit.back_face ? -triangle.normal : triangle.normal;
            hit.triangle = static_cast<int32_t>(index);
            hit.surface = triangle.surface;
        };
        walk(from, d, {}, limit, [&](uint32_t index) {
            float t = 0;
            if (!meets(world_.triangles()[index], t) || t > hit.fraction) return;
            met_at_answer = t == hit.fraction && hit.triangle >= 0 ? met_at_answer + 1 : 1;
            hit.fraction = t;
            take(index);
            limit = t;
        });
        if (met_at_answer > 1) {
            // The last of them that the own boxes' walk reaches.
            walk(
                from, d, {}, limit,
                [&](uint32_t index) {
                    float t = 0;
                    if (meets(world_.triangles()[index], t) && t == hit.fraction) take(index);
                },
                false);
        }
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
        if (met_at_answer > 1 && !hit.start_solid) {
            // The first of them that the own boxes' walk reaches. A box that starts inside triangles reaches them in
            // boxes that hold its start, which both walks enter at 0, left to right.
            bool kept = false;
            walk(
                from, d, half + Vec3{0.5f, 0.5f, 0.5f}, limit,
                [&](uint32_t index) {
                    const auto contact = sweep_box_triangle(from, d, half, world_.triangles()[index]);
                    if (kept || !contact || contact->started_inside || contact->time != hit.fraction) return;
                    kept = true;
                    hit.normal = contact->normal;
                    hit.triangle = static_cast<int32_t>(index);
                    hit.surface = world_.triangles()[index].surface;
                },
                false);
        }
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

}  // namespace eng
