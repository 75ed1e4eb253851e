// The closest-hit ray, written once and compiled twice: for any 64-bit x86, and for processors with 256-bit
// instructions, where the box test of the walk can be inlined into it. Both take the same steps with the same
// roundings, so they give the very same bits.
#pragma once

#include "Data/Collision/CollisionWorld.h"
#include "Data/Collision/TreeWalk.h"

namespace eng {

constexpr float least_determinant = 1e-10f;
// Triangles reach this share past their edges, or rounding lets a ray slip between two that meet.
constexpr float edge_slack = 1e-6f;

// A bit for each triangle that the ray meets, from either side, no later than `limit`; and the fractions.
[[gnu::always_inline]] inline unsigned ray_hits_pack(const Vec3x4& from, const Vec3x4& motion, const TrianglePack& pack,
                                                     float limit, Lanes& times) {
    const Vec3x4 first_edge(pack.first_edge);
    const Vec3x4 second_edge(pack.second_edge);
    const Vec3x4 offset = from - Vec3x4(pack.corner);
    const Vec3x4 across_second = cross(motion, second_edge);
    const Float4 determinant = dot(first_edge, across_second);
    // One division for the three quotients.
    const Float4 inverse = Float4(1.0f) / determinant;

    const Float4 u = dot(offset, across_second) * inverse;
    const Mask4 facing = (u >= -edge_slack) & (determinant.magnitude() >= least_determinant);
    if (facing.bits() == 0) return 0;
    const Vec3x4 across_first = cross(offset, first_edge);
    const Float4 v = dot(motion, across_first) * inverse;
    const Mask4 inside = facing & (v >= -edge_slack) & (u + v <= 1 + edge_slack);
    // Most packs that a ray reaches lie beside it: those need no time.
    if (inside.bits() == 0) return 0;

    const Float4 time = dot(second_edge, across_first) * inverse;
    time.store(times);
    return (inside & (time >= 0.0f) & (time <= limit)).bits();
}

// The first triangle on the segment, from either side. `wide` only where `wide_slabs_available`. `tied` tells whether
// another triangle was met at the very fraction of the one reported: which of them is reported follows the order in
// which this tree's walk reached them.
[[gnu::always_inline]] inline CollisionHit cast_ray(const CollisionTree& tree, const Vec3& from, const Vec3& to,
                                                    bool wide, bool& tied) {
    const Vec3 motion = to - from;
    const Vec3x4 from_lanes(from);
    const Vec3x4 motion_lanes(motion);
    // Kept apart from the record that is returned, so that the walk can hold them in registers.
    float nearest = 1;
    const TrianglePack* hit_pack = nullptr;
    int hit_lane = 0;
    tied = false;
    traverse(tree, from, motion, {}, wide, nearest, [&](const TrianglePack& pack, uint32_t) {
        Lanes times;
        unsigned lanes = ray_hits_pack(from_lanes, motion_lanes, pack, nearest, times);
        for (; lanes != 0; lanes &= lanes - 1) {
            const int lane = std::countr_zero(lanes);
            if (times.lane[lane] > nearest) continue;
            tied = times.lane[lane] == nearest && hit_pack != nullptr;
            nearest = times.lane[lane];
            hit_pack = &pack;
            hit_lane = lane;
        }
    });

    CollisionHit hit;
    hit.fraction = nearest;
    hit.point = from + motion * nearest;
    if (hit_pack) {
        // The same edges and the same steps as the triangle's record was given its normal with, so the same bits.
        const auto edge = [&](const Lanes(&axes)[3]) {
            return Vec3{axes[0].lane[hit_lane], axes[1].lane[hit_lane], axes[2].lane[hit_lane]};
        };
        const Vec3 perpendicular = cross(edge(hit_pack->first_edge), edge(hit_pack->second_edge));
        const Vec3 normal = perpendicular / length(perpendicular);
        hit.triangle = static_cast<int32_t>(hit_pack->triangles[hit_lane]);
        hit.back_face = dot(motion, normal) > 0;
        hit.normal = hit.back_face ? -normal : normal;
        hit.surface = hit_pack->surfaces[hit_lane];
    }
    return hit;
}

// `cast_ray` built for 256-bit instructions; only where `wide_slabs_available`.
CollisionHit cast_ray_wide(const CollisionTree& tree, const Vec3& from, const Vec3& to, bool& tied);

}  // namespace eng
