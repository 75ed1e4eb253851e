// The closest-hit ray, written once and compiled twice: for any 64-bit x86, and for processors with AVX2's 256-bit
// instructions, where the box test of the walk can be inlined into it and a pack's corners are put in their lanes by
// one permute an axis. Both take the same steps with the same roundings, so they give the very same bits.
#pragma once

#include <immintrin.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "Data/Collision/CollisionWorld.h"
#include "Data/Collision/TreeWalk.h"

namespace eng {

constexpr float least_determinant = 1e-10f;
// Triangles reach this share past their edges, or rounding lets a ray slip between two that meet.
constexpr float edge_slack = 1e-6f;

// A pack's three corners in each lane.
struct PackCorners {
    Vec3x4 a, b, c;
};

// One load a lane, with the instructions that every 64-bit x86 processor has.
inline PackCorners pack_corners(const TrianglePack& pack) {
    Lanes rows[3][3];  // as [corner][axis]
    for (int corner = 0; corner < 3; ++corner) {
        for (int axis = 0; axis < 3; ++axis) {
            for (int lane = 0; lane < simd_width; ++lane) {
                rows[corner][axis].lane[lane] = pack.points[axis][pack.corners[corner][lane]];
            }
        }
    }
    return {Vec3x4(rows[0]), Vec3x4(rows[1]), Vec3x4(rows[2])};
}

// The same by a permute across the eight points of each axis; only where `wide_slabs_available`.
__attribute__((target("avx2"))) inline Float4 spread_axis(__m256 points, __m256i numbers) {
    return _mm256_castps256_ps128(_mm256_permutevar8x32_ps(points, numbers));
}

__attribute__((target("avx2"))) inline PackCorners pack_corners_wide(const TrianglePack& pack) {
    const __m256 x = _mm256_load_ps(pack.points[0]);
    const __m256 y = _mm256_load_ps(pack.points[1]);
    const __m256 z = _mm256_load_ps(pack.points[2]);
    uint32_t numbers[3];
    std::memcpy(numbers, pack.corners, sizeof numbers);
    // Only the low four lanes of each permute are kept, so the high four numbers need no value.
    const __m256i a = _mm256_castsi128_si256(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(static_cast<int>(numbers[0]))));
    const __m256i b = _mm256_castsi128_si256(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(static_cast<int>(numbers[1]))));
    const __m256i c = _mm256_castsi128_si256(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(static_cast<int>(numbers[2]))));
    return {Vec3x4(spread_axis(x, a), spread_axis(y, a), spread_axis(z, a)),
            Vec3x4(spread_axis(x, b), spread_axis(y, b), spread_axis(z, b)),
            Vec3x4(spread_axis(x, c), spread_axis(y, c), spread_axis(z, c))};
}

// The unit normals of a pack's triangles, from their edges, by the steps that gave each triangle's record its own.
struct PackNormals {
    Lanes axes[3];

    Vec3 lane(int number) const { return {axes[0].lane[number], axes[1].lane[number], axes[2].lane[number]}; }
};

// A bit for each triangle that the ray meets, from either side, no later than `limit`; and the fractions. Where any
// is met, the normals too: they are worked out from the edges at hand, so that the square root and the division that
// the answer waits for start as soon as the pack is tested, beside the rest of the walk, and not after its end.
[[gnu::always_inline]] inline unsigned ray_hits_pack(const Vec3x4& from, const Vec3x4& motion,
                                                     const PackCorners& corners, float limit, Lanes& times,
                                                     PackNormals& normals) {
    // The edges as the triangle's record has them, b - a and c - a in float.
    const Vec3x4 first_edge = corners.b - corners.a;
    const Vec3x4 second_edge = corners.c - corners.a;
    const Vec3x4 offset = from - corners.a;
    const Vec3x4 across_second = cross(motion, second_edge);
    const Float4 determinant = dot(first_edge, across_second);
    // Each quotient is divided by the determinant itself, not multiplied by its reciprocal, so that it is the
    // quotient correctly rounded: two triangles laid on one another, wound opposite ways, then tie or not by those
    // bits and not by the reciprocal's rounding.
    const Float4 u = dot(offset, across_second) / determinant;
    const Mask4 facing = (u >= -edge_slack) & (determinant.magnitude() >= least_determinant);
    if (facing.bits() == 0) return 0;
    const Vec3x4 across_first = cross(offset, first_edge);
    const Float4 v = dot(motion, across_first) / determinant;
    const Mask4 inside = facing & (v >= -edge_slack) & (u + v <= 1 + edge_slack);
    // Most packs that a ray reaches lie beside it: those need no time.
    if (inside.bits() == 0) return 0;

    const Float4 time = dot(second_edge, across_first) / determinant;
    time.store(times);
    const unsigned met = (inside & (time >= 0.0f) & (time <= limit)).bits();
    if (met != 0) {
        const Vec3x4 perpendicular = cross(first_edge, second_edge);
        const Float4 size = dot(perpendicular, perpendicular).square_root();
        (perpendicular.x / size).store(normals.axes[0]);
        (perpendicular.y / size).store(normals.axes[1]);
        (perpendicular.z / size).store(normals.axes[2]);
    }
    return met;
}

// The answer of a ray along `motion` whose nearest triangle, at `fraction`, is lane `lane` of `pack` with the unit
// normal `normal`; with no pack, the ray met nothing before `fraction`.
[[gnu::always_inline]] inline CollisionHit ray_answer(const Vec3& from, const Vec3& motion, float fraction,
                                                      const TrianglePack* pack, int lane, const Vec3& normal) {
    CollisionHit hit;
    hit.fraction = fraction;
    hit.point = from + motion * fraction;
    if (pack) {
        hit.triangle = static_cast<int32_t>(pack->triangles[lane]);
        hit.back_face = dot(motion, normal) > 0;
        // Turned by its sign bits, which is what negation does, and with no branch: a ray meets a back face or a
        // front one at random, and a branch that waits for the square root and the division is guessed late.
        const uint32_t turn = uint32_t{hit.back_face} << 31;
        const auto turned = [turn](float value) { return std::bit_cast<float>(std::bit_cast<uint32_t>(value) ^ turn); };
        hit.normal = {turned(normal.x), turned(normal.y), turned(normal.z)};
        hit.surface = pack->surfaces[lane];
    }
    return hit;
}

// The first triangle on the segment, from either side. `wide` only where `wide_slabs_available`. `tied` tells whether
// another triangle was met at the very fraction of the one reported: which of them is reported follows the order in
// which this tree's walk reached them. The same triangle met again there is not another.
template <SlabKind kind>
[[gnu::always_inline]] inline CollisionHit cast_ray_as(const CollisionTree& tree, const Vec3& from, const Vec3& to,
                                                       bool& tied) {
    constexpr bool wide = kind != SlabKind::narrow;
    const Vec3 motion = to - from;
    const Vec3x4 from_lanes(from);
    const Vec3x4 motion_lanes(motion);
    // Kept apart from the record that is returned, so that the walk can hold them in registers.
    float nearest = 1;
    const TrianglePack* hit_pack = nullptr;
    int hit_lane = 0;
    Vec3 normal;
    tied = false;
    traverse_as<kind>(tree, from, motion, {}, nearest, [&](const TrianglePack& pack) {
        Lanes times;
        PackNormals normals;
        const PackCorners corners = wide ? pack_corners_wide(pack) : pack_corners(pack);
        unsigned lanes = ray_hits_pack(from_lanes, motion_lanes, corners, nearest, times, normals);
        for (; lanes != 0; lanes &= lanes - 1) {
            const int lane = std::countr_zero(lanes);
            if (times.lane[lane] > nearest) continue;
            // The rays' tree may hold a triangle in two leaves, which a ray near the plane between them meets in
            // both at one fraction: that is no tie. Once another triangle has tied, the tie stands until a nearer
            // fraction is found, whichever of the two is met again.
            if (times.lane[lane] == nearest && hit_pack != nullptr) [[unlikely]] {
                tied = tied || pack.triangles[lane] != hit_pack->triangles[hit_lane];
            } else {
                tied = false;
            }
            nearest = times.lane[lane];
            hit_pack = &pack;
            hit_lane = lane;
            normal = normals.lane(lane);
        }
    });

    return ray_answer(from, motion, nearest, hit_pack, hit_lane, normal);
}

// `cast_ray_as` built for any 64-bit x86. Each build is a function of its own, so that a caller keeps a small frame
// and the walk's stack lies in the one that runs.
CollisionHit cast_ray_narrow(const CollisionTree& tree, const Vec3& from, const Vec3& to, bool& tied);

// The same built for 256-bit instructions; only where `wide_slabs_available`.
CollisionHit cast_ray_wide(const CollisionTree& tree, const Vec3& from, const Vec3& to, bool& tied);

// The same with the fused box test, for the rays' own tree alone; only where `fused_slabs_available`, and only for a
// finite segment through a tree with nodes, which its caller has made sure of: it asks neither again.
CollisionHit cast_ray_fused(const CollisionTree& tree, const Vec3& from, const Vec3& to, bool& tied);

inline CollisionHit cast_ray(const CollisionTree& tree, const Vec3& from, const Vec3& to, bool wide, bool& tied) {
    return wide ? cast_ray_wide(tree, from, to, tied) : cast_ray_narrow(tree, from, to, tied);
}

}  // namespace eng
