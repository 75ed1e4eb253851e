#include "Data/Collision/CollisionWorld.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "Data/Collision/RayCast.h"
#include "Data/Collision/TieOrder.h"
#include "Data/Collision/TreeWalk.h"

namespace eng {
namespace {

constexpr float least_double_area = 1e-6f;
constexpr uint8_t mask_bits = 32;
constexpr Vec3 sweep_margin{2 * sweep_skin, 2 * sweep_skin, 2 * sweep_skin};
constexpr float wall_normal_y = 0.7f;  // anything flatter is a floor or a ceiling
constexpr float least_normal_sum = 1e-4f;

constexpr int max_walls = 8;
constexpr float least_wall_cm = 4;
constexpr float least_gap_cm = 1;
constexpr float past_face_cm = 0.5f;

// Within this many centimetres of the origin on every axis, a float's step is at most 2^-7 cm, well inside the 0.02
// by which every box is grown, and so is the rounding of the fused box test.
constexpr float ray_tree_reach_cm = 65536;

// By the bits of the coordinates' magnitudes, which order as the magnitudes do; a NaN's lie above infinity's.
[[gnu::always_inline]] inline uint32_t magnitude_bits(float value) {
    return std::bit_cast<uint32_t>(value) & 0x7fffffffU;
}

[[gnu::always_inline]] inline bool within_ray_reach(const Vec3& point) {
    const uint32_t largest = std::max({magnitude_bits(point.x), magnitude_bits(point.y), magnitude_bits(point.z)});
    return largest < std::bit_cast<uint32_t>(ray_tree_reach_cm);
}

}  // namespace

void CollisionWorld::build(std::span<const Vec3> vertices, std::span<const uint32_t> indices,
                           std::span<const uint8_t> surfaces) {
    clear();
    triangles_.reserve(indices.size() / 3);
    for (size_t source = 0; source < indices.size() / 3; ++source) {
        const auto corners = indices.subspan(source * 3, 3);
        if (std::ranges::max(corners) >= vertices.size()) continue;
        const Vec3& a = vertices[corners[0]];
        const Vec3& b = vertices[corners[1]];
        const Vec3& c = vertices[corners[2]];

        // Not finite when a corner is not, and when the triangle is so vast that it has no normal.
        const Vec3 perpendicular = cross(b - a, c - a);
        const float double_area = length(perpendicular);
        if (!std::isfinite(double_area) || double_area < least_double_area) continue;

        const uint8_t surface = source < surfaces.size() ? surfaces[source] : uint8_t{0};
        if (surface < mask_bits) surface_mask_ |= 1U << surface;
        triangles_.push_back({a, b, c, perpendicular / double_area, surface});
        for (const Vec3& corner : {a, b, c}) {
            bounds_.add(corner);
        }
    }
    tree_ = build_collision_tree(triangles_, TreeShape::binned);
    ray_tree_ = build_collision_tree(triangles_, TreeShape::swept);
    ray_tree_reaches_ = !triangles_.empty() && within_ray_reach(bounds_.min) && within_ray_reach(bounds_.max);
    wide_rays_ = wide_slabs_available();
    fused_rays_ = fused_slabs_available();
}

void CollisionWorld::clear() {
    *this = {};
}

CollisionHit cast_ray_narrow(const CollisionTree& tree, const Vec3& from, const Vec3& to, bool& tied) {
    return cast_ray_as<SlabKind::narrow>(tree, from, to, tied);
}

CollisionHit CollisionWorld::raycast(const Vec3& from, const Vec3& to) const {
    // The rays' own tree may take the fused box test, whose order of children may differ from the exact one's in a
    // tie alone, and a tie is settled below. That test counts a segment that lies on a box's plane, along an axis it
    // does not move along, as outside, where the exact one counts it inside: such a segment takes the exact test.
    // Farther out than the tree's reach a box's padding is no wider than the rounding of the looser test, nor than a
    // float's own step, and the binned tree answers alone; so it does for a segment that is not finite, which reaches
    // nothing. Each cast writes its answer straight into the one returned, which is read at once by most callers: a
    // copy of it, read back while its fields are still being stored one by one, waits for them all.
    bool tied = false;
    const bool own_tree = ray_tree_reaches_ && within_ray_reach(from) && within_ray_reach(to);
    const bool fused = own_tree && fused_rays_ && from.x != to.x && from.y != to.y && from.z != to.z;
    CollisionHit hit = fused ? cast_ray_fused(ray_tree_, from, to, tied)
                             : cast_ray(own_tree ? ray_tree_ : tree_, from, to, wide_rays_, tied);
    // Of two triangles met at one fraction, the binary walk's order says which is reported, whichever tree the ray
    // crossed. On the benchmark's mesh about one ray in two thousand comes here.
    if (tied) [[unlikely]] {
        hit = cast_tied_ray(tree_, from, to, hit.fraction, wide_rays_);
    }
    return hit;
}

CollisionHit CollisionWorld::sweep_box(const Vec3& from, const Vec3& to, const Vec3& half_extents) const {
    const Vec3 motion = to - from;
    const Vec3 expansion = half_extents + sweep_margin;
    CollisionHit hit;
    float limit = 1;
    // Another triangle met at the fraction held, which is kept for the first one reached.
    bool tied = false;
    traverse_triangles(tree_, from, motion, expansion, limit, [&](uint32_t index) {
        const auto contact = sweep_box_triangle(from, motion, half_extents, triangles_[index]);
        if (!contact) return;
        if (!contact->started_inside && contact->time >= hit.fraction) {
            tied = tied || (contact->time == hit.fraction && hit.triangle >= 0);
            return;
        }
        tied = false;
        hit.fraction = contact->time;
        hit.normal = contact->normal;
        hit.start_solid = contact->started_inside;
        hit.triangle = static_cast<int32_t>(index);
        hit.surface = triangles_[index].surface;
        limit = hit.start_solid ? stop_walk : hit.fraction;
    });
    // Of the triangles met there, the first that the binary walk reaches. A box that starts inside triangles keeps
    // the first of them in either walk: every box that holds one of them holds the start, so both walks reach them
    // left before right.
    if (tied) [[unlikely]] {
        const float fraction = hit.fraction;
        const Vec3 inverse = inverse_direction(motion);
        PackLane first{UINT32_MAX, 0};
        traverse(tree_, from, motion, expansion, fraction, [&](const TrianglePack& pack) {
            for (uint32_t lane = 0; lane < simd_width && pack.triangles[lane] != no_triangle; ++lane) {
                const uint32_t index = pack.triangles[lane];
                const auto contact = sweep_box_triangle(from, motion, half_extents, triangles_[index]);
                if (!contact || contact->started_inside || contact->time != fraction) continue;
                const PackLane met{static_cast<uint32_t>(&pack - tree_.packs.data()), lane};
                if (first.pack != UINT32_MAX &&
                    !keeps_met(tree_, from, inverse, expansion, fraction, TieRule::first_reached, first, met)) {
                    continue;
                }
                first = met;
                hit.normal = contact->normal;
                hit.triangle = static_cast<int32_t>(index);
                hit.surface = triangles_[index].surface;
            }
        });
    }
    hit.point = from + motion * hit.fraction;
    return hit;
}

bool CollisionWorld::box_blocked(const Vec3& centre, const Vec3& half_extents) const {
    float limit = 1;
    traverse_triangles(tree_, centre, {}, half_extents, limit, [&](uint32_t index) {
        if (box_overlaps_triangle(centre, half_extents, triangles_[index])) limit = stop_walk;
    });
    return limit == stop_walk;
}

bool CollisionWorld::surface_normal(const Vec3& centre, const Vec3& half_extents, uint8_t kind, Vec3& normal) const {
    if (kind >= mask_bits || (surface_mask_ >> kind & 1) == 0) return false;
    Vec3 sum;
    traverse_triangles(tree_, centre, {}, half_extents, 1.0f, [&](uint32_t index) {
        const CollisionTriangle& triangle = triangles_[index];
        if (triangle.surface != kind || std::abs(triangle.normal.y) > wall_normal_y) return;
        if (!box_overlaps_triangle(centre, half_extents, triangle)) return;
        // The two faces of a thin object would cancel out, so all are turned the way of the first.
        sum += dot(triangle.normal, sum) < 0 ? -triangle.normal : triangle.normal;
    });
    if (length(sum) < least_normal_sum) return false;
    normal = normalize(sum);
    return true;
}

float CollisionWorld::wall_thickness(const Vec3& from, const Vec3& to, float limit) const {
    const auto arrived = [&](const Vec3& point) { return distance(point, to) < least_gap_cm; };
    if (arrived(from)) return 0;

    const Vec3 past_face = normalize(to - from) * past_face_cm;
    Vec3 point = from;
    float total = 0;
    for (int wall = 0; wall < max_walls && total <= limit && !arrived(point); ++wall) {
        const CollisionHit entry = raycast(point, to);
        if (!entry.blocked()) break;
        point = entry.point + past_face;

        float thickness = least_wall_cm;
        if (!entry.back_face && !arrived(point)) {
            const CollisionHit exit = raycast(point, to);
            if (exit.blocked() && exit.back_face) {
                thickness = std::max(least_wall_cm, distance(entry.point, exit.point));
                point = exit.point + past_face;
            }
        }
        total += thickness;
    }
    return total > limit ? too_thick : total;
}

}  // namespace eng
