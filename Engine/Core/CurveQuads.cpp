// The four-lane check, compiled for the 52-bit multiply-add instructions on 256-bit vectors; only the functions here
// use them, and they run only where the processor has them. The Windows build assembles this file with every aligned
// vector move written as an unaligned one, as the compiler there may spill 32-byte vectors with aligned moves to a
// stack that it keeps aligned to 16 bytes only; where the assembler cannot, the build defines BRANNOCH_PLAIN_CURVE
// and the check keeps to the plain code (see CMakeLists.txt).
#include "Engine/Core/CurveQuads.h"

#if defined(__x86_64__) && !defined(BRANNOCH_PLAIN_CURVE)
#include <immintrin.h>

#include <atomic>
#include <cstdlib>

namespace eng::curve {

namespace {

std::atomic<bool> quads_allowed = true;

}  // namespace

bool quads_available() {
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
               __builtin_cpu_supports("avx512ifma");
    }();
    return available && quads_allowed.load(std::memory_order_relaxed);
}

void allow_quads(bool allowed) {
    quads_allowed.store(allowed, std::memory_order_relaxed);
}

namespace {

#define ENG_QUAD_CODE __attribute__((target("avx512f,avx512vl,avx512ifma")))
#define ENG_QUAD_INLINE ENG_QUAD_CODE __attribute__((always_inline)) inline

constexpr int limb_count = 5;
constexpr int limb_bits = 51;
constexpr long long limb_mask = (1LL << limb_bits) - 1;
// A term that a lane of a mix leaves out is shifted by 64, which clears it.
constexpr int none = 64;

// The loops over limbs and columns are unrolled by hand: left as loops, at -O2, they keep their vectors in memory.
struct Lanes {
    __m256i limb[limb_count];
};

ENG_QUAD_INLINE Lanes load(const Quad& quad) {
    Lanes lanes;
#pragma GCC unroll 10
    for (int l = 0; l < limb_count; ++l) {
        lanes.limb[l] = _mm256_load_si256(reinterpret_cast<const __m256i*>(quad.limb[l]));
    }
    return lanes;
}

ENG_QUAD_INLINE void store(const Lanes& lanes, Quad& quad) {
#pragma GCC unroll 10
    for (int l = 0; l < limb_count; ++l) {
        _mm256_store_si256(reinterpret_cast<__m256i*>(quad.limb[l]), lanes.limb[l]);
    }
}

ENG_QUAD_INLINE __m256i times_19(__m256i value) {
    return _mm256_add_epi64(_mm256_add_epi64(value, _mm256_slli_epi64(value, 1)), _mm256_slli_epi64(value, 4));
}

ENG_QUAD_INLINE __m256i low_bits(__m256i r) {
    return _mm256_and_si256(r, _mm256_set1_epi64x(limb_mask));
}

ENG_QUAD_INLINE __m256i high_bits(__m256i r) {
    return _mm256_srli_epi64(r, limb_bits);
}

// Each limb's part above 51 bits moved into the next, all at once, the top one's times 19 into the bottom. Limbs
// below 2^61 come out below 2^51 + 2^14.
ENG_QUAD_INLINE Lanes carried(__m256i r0, __m256i r1, __m256i r2, __m256i r3, __m256i r4) {
    return {{_mm256_add_epi64(low_bits(r0), times_19(high_bits(r4))), _mm256_add_epi64(low_bits(r1), high_bits(r0)),
             _mm256_add_epi64(low_bits(r2), high_bits(r1)), _mm256_add_epi64(low_bits(r3), high_bits(r2)),
             _mm256_add_epi64(low_bits(r4), high_bits(r3))}};
}

// Four products at once. The instructions multiply the low 52 bits of each limb and add the low or the high 52 bits
// of the product; in radix 2^51 the high part counts twice in the next column. With limbs below 2^52 a column stays
// below 2^56, and the lower column plus 19 times the upper one below 2^61.
ENG_QUAD_INLINE Lanes operator*(const Lanes& a, const Lanes& b) {
    // Column by column, each in two sums, of the products with an even and with an odd limb of a, so that fewer wait
    // on each other, and few sums are open at once.
    __m256i low[9];
    __m256i high[9];
#pragma GCC unroll 9
    for (int k = 0; k < 9; ++k) {
        __m256i sums[2][2] = {{_mm256_setzero_si256(), _mm256_setzero_si256()},
                              {_mm256_setzero_si256(), _mm256_setzero_si256()}};
        // Unoptimised builds take this loop's varying bounds for no loop at all, and would refuse the annotation.
#if defined(__OPTIMIZE__)
#pragma GCC unroll 5
#endif
        for (int i = k < limb_count ? 0 : k - limb_count + 1; i <= k && i < limb_count; ++i) {
            __m256i(&sum)[2] = sums[i % 2];
            sum[0] = _mm256_madd52lo_epu64(sum[0], a.limb[i], b.limb[k - i]);
            sum[1] = _mm256_madd52hi_epu64(sum[1], a.limb[i], b.limb[k - i]);
        }
        low[k] = _mm256_add_epi64(sums[0][0], sums[1][0]);
        high[k] = _mm256_add_epi64(sums[0][1], sums[1][1]);
    }
    __m256i column[10];
    column[0] = low[0];
#pragma GCC unroll 10
    for (int k = 1; k < 9; ++k) {
        column[k] = _mm256_add_epi64(low[k], _mm256_slli_epi64(high[k - 1], 1));
    }
    column[9] = _mm256_slli_epi64(high[8], 1);
#pragma GCC unroll 10
    for (int k = 0; k < limb_count; ++k) {
        column[k] = _mm256_add_epi64(column[k], times_19(column[k + limb_count]));
    }
    return carried(column[0], column[1], column[2], column[3], column[4]);
}

struct Selection {
    long long lane[4];
};

ENG_QUAD_INLINE __m256i vector(const Selection& s) {
    return _mm256_setr_epi64x(s.lane[0], s.lane[1], s.lane[2], s.lane[3]);
}

// Per lane: limb of lane `base` (or none) + (lane `plus` << plus shift) - (lane `minus` << minus shift), 8p added so
// that nothing goes below zero, then carried. Each term is below 2^54, so limbs stay below 2^52.
ENG_QUAD_INLINE Lanes mix(const Lanes& v, const Selection& base, const Selection& base_shift, const Selection& plus,
                          const Selection& plus_shift, const Selection& minus, const Selection& minus_shift) {
    const __m256i base_index = vector(base);
    const __m256i base_by = vector(base_shift);
    const __m256i plus_index = vector(plus);
    const __m256i plus_by = vector(plus_shift);
    const __m256i minus_index = vector(minus);
    const __m256i minus_by = vector(minus_shift);
    __m256i r[limb_count];
#pragma GCC unroll 10
    for (int l = 0; l < limb_count; ++l) {
        const long long eight_p = 8 * (l == 0 ? limb_mask - 18 : limb_mask);
        const __m256i added = _mm256_sllv_epi64(_mm256_permutexvar_epi64(plus_index, v.limb[l]), plus_by);
        const __m256i taken = _mm256_sllv_epi64(_mm256_permutexvar_epi64(minus_index, v.limb[l]), minus_by);
        const __m256i kept = _mm256_sllv_epi64(_mm256_permutexvar_epi64(base_index, v.limb[l]), base_by);
        r[l] = _mm256_sub_epi64(_mm256_add_epi64(_mm256_add_epi64(kept, added), _mm256_set1_epi64x(eight_p)), taken);
    }
    return carried(r[0], r[1], r[2], r[3], r[4]);
}

ENG_QUAD_INLINE Lanes permuted(const Lanes& v, const Selection& lanes) {
    const __m256i index = vector(lanes);
    Lanes result;
#pragma GCC unroll 10
    for (int l = 0; l < limb_count; ++l) {
        result.limb[l] = _mm256_permutexvar_epi64(index, v.limb[l]);
    }
    return result;
}

// The lanes are x, y, z and t. x^2, y^2, z^2 and x y are a, b, zz and m; then h = a + b, e = h - (x + y)^2 = -2m,
// g = a - b and f = 2 zz + g, and the new point is e f, g h, f g and e h.
ENG_QUAD_CODE Lanes twice(const Lanes& p) {
    const Lanes squares = permuted(p, {0, 1, 2, 0}) * permuted(p, {0, 1, 2, 1});
    const Lanes left =
        mix(squares, {0, 0, 0, 0}, {none, 0, 0, none}, {0, 0, 2, 0}, {none, none, 1, none}, {3, 1, 1, 3}, {1, 0, 0, 1});
    const Lanes right =
        mix(squares, {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 1, 0, 1}, {1, 0, none, 0}, {1, 0, 1, 0}, {0, none, 0, none});
    return left * right;
}

// With the addend's y - x, y + x, 2d t and 2z: a, b, c and d are the products of y - x, y + x, t and z with them; then
// e = b - a, f = d - c, g = d + c and h = b + a, and the sum is e f, g h, f g and e h, as in a doubling.
ENG_QUAD_CODE Lanes add(const Lanes& p, const Quad& addend) {
    const Lanes u =
        mix(p, {1, 1, 3, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}, {none, 0, none, none}, {0, 0, 0, 0}, {0, none, none, none});
    const Lanes products = u * load(addend);
    const Lanes left =
        mix(products, {1, 3, 3, 1}, {0, 0, 0, 0}, {0, 2, 0, 0}, {none, 0, none, none}, {0, 0, 2, 0}, {0, none, 0, 0});
    const Lanes right =
        mix(products, {3, 1, 3, 1}, {0, 0, 0, 0}, {0, 0, 2, 0}, {none, 0, 0, 0}, {2, 0, 0, 0}, {0, none, none, none});
    return left * right;
}

ENG_QUAD_INLINE const Quad& entry(const QuadAddend* table, int digit) {
    const QuadAddend& addend = table[std::abs(digit) / 2];
    return digit < 0 ? addend.minus : addend.plus;
}

ENG_QUAD_CODE void combine(const std::int8_t* s_digits, const std::int8_t* k_digits, int top,
                           const QuadAddend* base_table, const QuadAddend* key_table, Quad& point) {
    Lanes result = load(point);
    for (int index = top; index >= 0; --index) {
        if (index != top) result = twice(result);
        if (s_digits[index] != 0) result = add(result, entry(base_table, s_digits[index]));
        if (k_digits[index] != 0) result = add(result, entry(key_table, k_digits[index]));
    }
    store(result, point);
}

}  // namespace

bool quad_combine(const std::int8_t* s_digits, const std::int8_t* k_digits, int top, const QuadAddend* base_table,
                  const QuadAddend* key_table, Quad& point) {
    if (!quads_available()) return false;
    combine(s_digits, k_digits, top, base_table, key_table, point);
    return true;
}

}  // namespace eng::curve
#else
namespace eng::curve {

bool quads_available() {
    return false;
}

void allow_quads(bool) {}

bool quad_combine(const std::int8_t*, const std::int8_t*, int, const QuadAddend*, const QuadAddend*, Quad&) {
    return false;
}

}  // namespace eng::curve
#endif
