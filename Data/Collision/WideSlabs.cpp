// The eight boxes of a node tested at once, and the closest-hit ray that walks with them, for processors with 256-bit
// instructions. Only the functions here are compiled for them, and they are called only where the processor has them,
// so the program still runs on any 64-bit x86.
#include <immintrin.h>

#include "Data/Collision/RayCast.h"
#include "Data/Collision/TreeWalk.h"

namespace eng {

bool wide_slabs_available() {
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return available;
}

bool fused_slabs_available() {
    static const bool available = [] {
        __builtin_cpu_init();
        return wide_slabs_available() && __builtin_cpu_supports("fma") != 0;
    }();
    return available;
}

namespace {

// One axis of the narrow test for all eight lanes, by the same steps: the new bound first, so that a NaN from it
// leaves the old one. The planes of one side and axis are the eight children's side by side, 32 bytes aligned within
// the node.
__attribute__((target("avx"))) inline void narrow_axis(const SlabAxis& axis, const CollisionNode& node, __m256& entry,
                                                       __m256& exit) {
    const float* rows = node.planes[0][0][0].lane;
    const __m256 near_plane = _mm256_load_ps(rows + axis.near_row);
    const __m256 far_plane = _mm256_load_ps(rows + axis.far_row);
    const __m256 entry_origin = _mm256_broadcast_ps(&axis.entry_origin.value);
    const __m256 exit_origin = _mm256_broadcast_ps(&axis.exit_origin.value);
    const __m256 inverse = _mm256_broadcast_ps(&axis.inverse.value);
    entry = _mm256_max_ps(_mm256_mul_ps(_mm256_sub_ps(near_plane, entry_origin), inverse), entry);
    exit = _mm256_min_ps(_mm256_mul_ps(_mm256_sub_ps(far_plane, exit_origin), inverse), exit);
}

// The same planes, each fraction in one fused step from the origin times the inverse.
__attribute__((target("avx,fma"))) inline void fused_axis(const SlabAxis& axis, const CollisionNode& node,
                                                          __m256& entry, __m256& exit) {
    const float* rows = node.planes[0][0][0].lane;
    const __m256 near_plane = _mm256_load_ps(rows + axis.near_row);
    const __m256 far_plane = _mm256_load_ps(rows + axis.far_row);
    const __m256 entry_scaled = _mm256_broadcast_ps(&axis.entry_scaled.value);
    const __m256 exit_scaled = _mm256_broadcast_ps(&axis.exit_scaled.value);
    const __m256 inverse = _mm256_broadcast_ps(&axis.inverse.value);
    entry = _mm256_max_ps(_mm256_fmsub_ps(near_plane, inverse, entry_scaled), entry);
    exit = _mm256_min_ps(_mm256_fmsub_ps(far_plane, inverse, exit_scaled), exit);
}

}  // namespace

__attribute__((target("avx,fma"))) unsigned entered_fused(const SlabAxis (&axes)[3], const CollisionNode& node,
                                                          float limit, ChildEntries& entries) {
    __m256 entry = _mm256_setzero_ps();
    __m256 exit = _mm256_set1_ps(limit);
    fused_axis(axes[0], node, entry, exit);
    fused_axis(axes[1], node, entry, exit);
    fused_axis(axes[2], node, entry, exit);
    _mm256_storeu_ps(entries.lane, entry);
    return static_cast<unsigned>(_mm256_movemask_ps(_mm256_cmp_ps(entry, exit, _CMP_LE_OS)));
}

// `avx` alone, without `fma`, so that nothing can be fused.
__attribute__((target("avx"))) unsigned entered_wide(const SlabAxis (&axes)[3], const CollisionNode& node, float limit,
                                                     ChildEntries& entries) {
    static_assert(node_halves * simd_width == 8);
    __m256 entry = _mm256_setzero_ps();
    __m256 exit = _mm256_set1_ps(limit);
    narrow_axis(axes[0], node, entry, exit);
    narrow_axis(axes[1], node, entry, exit);
    narrow_axis(axes[2], node, entry, exit);
    _mm256_storeu_ps(entries.lane, entry);
    return static_cast<unsigned>(_mm256_movemask_ps(_mm256_cmp_ps(entry, exit, _CMP_LE_OS)));
}

// The ray's own steps are compiled here for 256-bit instructions too, so that the box test inlines into its walk, with
// AVX2 for the permute that puts a pack's corners in their lanes; still without `fma`.
__attribute__((target("avx2"), flatten)) CollisionHit cast_ray_wide(const CollisionTree& tree, const Vec3& from,
                                                                    const Vec3& to, bool& tied) {
    return cast_ray_as<SlabKind::wide>(tree, from, to, tied);
}

// Fused multiply-adds are allowed here for the box test alone, which asks for them by name; the build never fuses
// what it is not asked to, so the triangles' steps keep their bits.
__attribute__((target("avx2,fma"), flatten)) CollisionHit cast_ray_fused(const CollisionTree& tree, const Vec3& from,
                                                                         const Vec3& to, bool& tied) {
    return cast_ray_as<SlabKind::fused>(tree, from, to, tied);
}

}  // namespace eng
