// The four-lane check, compiled for the 52-bit multiply-add instructions on 256-bit vectors and, apart, for AVX2; only
// the functions here use them, and each form runs only where the processor has its instructions. The Windows build
// assembles this file with every aligned vector move written as an unaligned one, as the compiler there may spill
// 32-byte vectors with aligned moves to a stack that it keeps aligned to 16 bytes only; where the assembler cannot, the
// build defines BRANNOCH_PLAIN_CURVE and the check keeps to the plain code (see CMakeLists.txt).
#include "Engine/Core/CurveQuads.h"

#if defined(__x86_64__) && !defined(BRANNOCH_PLAIN_CURVE)
#include <immintrin.h>

#include <atomic>
#include <cstdlib>

namespace eng::curve {

QuadForm best_quad_form() {
    static const QuadForm best = [] {
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
            __builtin_cpu_supports("avx512ifma")) {
            return QuadForm::multiply_adds_52;
        }
        return __builtin_cpu_supports("avx2") ? QuadForm::multiplies_32 : QuadForm::plain;
    }();
    return best;
}

namespace {

// Unset until a test chooses.
std::atomic<int> chosen_form = -1;

}  // namespace

QuadForm quad_form() {
    const int chosen = chosen_form.load(std::memory_order_relaxed);
    const QuadForm best = best_quad_form();
    if (chosen < 0) return best;
    const auto form = static_cast<QuadForm>(chosen);
    // The forms are listed from the least that they ask of the processor to the most; one that has a form has those
    // before it.
    return chosen <= static_cast<int>(best) ? form : QuadForm::plain;
}

void use_quad_form(QuadForm form) {
    chosen_form.store(static_cast<int>(form), std::memory_order_relaxed);
}

bool quads_available() {
    return quad_form() != QuadForm::plain;
}

void allow_quads(bool allowed) {
    chosen_form.store(allowed ? -1 : static_cast<int>(QuadForm::plain), std::memory_order_relaxed);
}

namespace {

// Helpers shared by both forms, which the compiler may inline into code of either target.
struct Selection {
    long long lane[4];
};

const Quad& entry(const QuadAddend* table, int digit) {
    const QuadAddend& addend = table[std::abs(digit) / 2];
    return digit < 0 ? addend.minus : addend.plus;
}

// A term that a lane of a mix leaves out is shifted by 64, which clears it.
constexpr int none = 64;

}  // namespace

namespace madd52 {
namespace {

#define ENG_QUAD_CODE __attribute__((target("avx512f,avx512vl,avx512ifma")))
#define ENG_QUAD_INLINE ENG_QUAD_CODE __attribute__((always_inline)) inline

constexpr int limb_count = 5;
constexpr int limb_bits = 51;
constexpr long long limb_mask = (1LL << limb_bits) - 1;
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
}  // namespace madd52

// Scheduled for register pressure before allocation: left to the default order, GCC computes many of a doubling's
// vectors early and spills about twice as many of them to the stack. Clang has no such switch and schedules as it does.
#if !defined(__clang__)
#pragma GCC push_options
#pragma GCC optimize("schedule-insns", "sched-pressure")
#endif

namespace mul32 {
namespace {

#define ENG_QUAD32_CODE __attribute__((target("avx2")))
#define ENG_QUAD32_INLINE ENG_QUAD32_CODE __attribute__((always_inline)) inline

// Ten limbs of 26 and 25 bits in turn, limb l at bit 25.5 l rounded up; two of them make one of the 51-bit limbs of a
// `Quad`. The multiplies take the low 32 bits of each lane.
constexpr int limb_count = 10;

constexpr int bits(int l) {
    return l % 2 == 0 ? 26 : 25;
}

constexpr long long mask(int l) {
    return (1LL << bits(l)) - 1;
}

struct Lanes {
    __m256i limb[limb_count];
};

ENG_QUAD32_INLINE Lanes load(const Quad& quad) {
    Lanes lanes;
#pragma GCC unroll 10
    for (int l = 0; l < limb_count / 2; ++l) {
        const __m256i wide = _mm256_load_si256(reinterpret_cast<const __m256i*>(quad.limb[l]));
        lanes.limb[2 * l] = _mm256_and_si256(wide, _mm256_set1_epi64x(mask(0)));
        lanes.limb[2 * l + 1] = _mm256_srli_epi64(wide, bits(0));
    }
    return lanes;
}

ENG_QUAD32_INLINE void store(const Lanes& lanes, Quad& quad) {
#pragma GCC unroll 10
    for (int l = 0; l < limb_count / 2; ++l) {
        const __m256i wide = _mm256_add_epi64(lanes.limb[2 * l], _mm256_slli_epi64(lanes.limb[2 * l + 1], bits(0)));
        _mm256_store_si256(reinterpret_cast<__m256i*>(quad.limb[l]), wide);
    }
}

ENG_QUAD32_INLINE __m256i times_19(__m256i value) {
    return _mm256_add_epi64(_mm256_add_epi64(value, _mm256_slli_epi64(value, 1)), _mm256_slli_epi64(value, 4));
}

// Limb l's part above its width moved into the next one, the top one's times 19 into the bottom.
ENG_QUAD32_INLINE void carry(__m256i (&r)[limb_count], int l) {
    const __m256i high = _mm256_srli_epi64(r[l], bits(l));
    r[l] = _mm256_and_si256(r[l], _mm256_set1_epi64x(mask(l)));
    if (l == limb_count - 1) {
        r[0] = _mm256_add_epi64(r[0], times_19(high));
    } else {
        r[l + 1] = _mm256_add_epi64(r[l + 1], high);
    }
}

// A product's columns carried in two chains, from limbs 0 and 4, which leaves each limb within a few bits above its
// width (the second limb below 2^25 + 2^18).
ENG_QUAD32_INLINE Lanes carried_product(__m256i (&r)[limb_count]) {
    constexpr int order[] = {0, 4, 1, 5, 2, 6, 3, 7, 4, 8, 9, 0};
#pragma GCC unroll 12
    for (const int l : order) {
        carry(r, l);
    }
    Lanes result;
#pragma GCC unroll 10
    for (int l = 0; l < limb_count; ++l) {
        result.limb[l] = r[l];
    }
    return result;
}

// Four products at once. The limbs of a come in as a mix leaves them uncarried, below 2^29.6 (those of 25 bits below
// 2^28.6), those of b below 2^26 + 2^18; a column is ten products of a limb of a, doubled where both limbs are of 25
// bits (their places add up to one more than the column's), by one of b, times 19 where it wraps past 2^255: each below
// 2^60, so a column below 2^63.1, and every operand below 2^32.
ENG_QUAD32_INLINE Lanes operator*(const Lanes& a, const Lanes& b) {
    __m256i b_19[limb_count];
#pragma GCC unroll 10
    for (int l = 1; l < limb_count; ++l) {
        b_19[l] = _mm256_mul_epu32(b.limb[l], _mm256_set1_epi64x(19));
    }
    __m256i r[limb_count];
#pragma GCC unroll 10
    for (int i = 0; i < limb_count; ++i) {
        const __m256i a_i = a.limb[i];
        const __m256i a_2 = _mm256_add_epi64(a_i, a_i);
#pragma GCC unroll 10
        for (int j = 0; j < limb_count; ++j) {
            const int k = i + j;
            const __m256i left = i % 2 == 1 && j % 2 == 1 ? a_2 : a_i;
            const __m256i product = _mm256_mul_epu32(left, k < limb_count ? b.limb[j] : b_19[j]);
            __m256i& sum = r[k < limb_count ? k : k - limb_count];
            sum = i == 0 ? product : _mm256_add_epi64(sum, product);
        }
    }
    return carried_product(r);
}

// Four squares at once, as the product above with each pair of limbs taken once and counted twice: a limb times 1, 2
// or 4, and one times 1 or 19, all below 2^32 for limbs below 2^26 + 2^10, as mixes leave them.
ENG_QUAD32_INLINE Lanes squared(const Lanes& a) {
    __m256i a_19[limb_count];
#pragma GCC unroll 10
    for (int l = 1; l < limb_count; ++l) {
        a_19[l] = _mm256_mul_epu32(a.limb[l], _mm256_set1_epi64x(19));
    }
    __m256i r[limb_count];
    bool started[limb_count] = {};
#pragma GCC unroll 10
    for (int i = 0; i < limb_count; ++i) {
        const __m256i a_i = a.limb[i];
        const __m256i a_2 = _mm256_add_epi64(a_i, a_i);
        const __m256i a_4 = _mm256_add_epi64(a_2, a_2);
#pragma GCC unroll 10
        for (int j = i; j < limb_count; ++j) {
            const int k = i + j;
            const int times = (i == j ? 1 : 2) * (i % 2 == 1 && j % 2 == 1 ? 2 : 1);
            const __m256i left = times == 1 ? a_i : times == 2 ? a_2 : a_4;
            const __m256i product = _mm256_mul_epu32(left, k < limb_count ? a.limb[j] : a_19[j]);
            const int column = k < limb_count ? k : k - limb_count;
            r[column] = started[column] ? _mm256_add_epi64(r[column], product) : product;
            started[column] = true;
        }
    }
    return carried_product(r);
}

constexpr Selection lanes(long long a, long long b, long long c, long long d) {
    return {{a, b, c, d}};
}

// Lane j of a term from lane `from[j]` of a vector, shifted left by `by[j]`: 0, 1 or none. With both known when the
// code is compiled, a term is a shuffle and blends by immediates, which leaves the registers to the limbs.
template <Selection from, Selection by>
ENG_QUAD32_INLINE __m256i term(__m256i v) {
    constexpr auto mask_of = [](long long shift) {
        int mask = 0;
        for (int j = 0; j < 4; ++j) {
            if (by.lane[j] == shift) mask |= 3 << 2 * j;
        }
        return mask;
    };
    constexpr int cleared = mask_of(none);
    constexpr int doubled = mask_of(1);
    constexpr int kept = mask_of(0);
    if constexpr (cleared == 0xff) {
        return _mm256_setzero_si256();
    } else {
        constexpr int order =
            static_cast<int>(from.lane[0] | from.lane[1] << 2 | from.lane[2] << 4 | from.lane[3] << 6);
        __m256i t = v;
        if constexpr (order != 0xe4) t = _mm256_permute4x64_epi64(v, order);
        if constexpr (kept == 0 && doubled != 0) {
            t = _mm256_add_epi64(t, t);
        } else if constexpr (doubled != 0) {
            t = _mm256_blend_epi32(t, _mm256_add_epi64(t, t), doubled);
        }
        if constexpr (cleared != 0) t = _mm256_blend_epi32(t, _mm256_setzero_si256(), cleared);
        return t;
    }
}

// Per lane: limb of lane `base` (or none) + (lane `plus` << plus shift) - (lane `minus` << minus shift), 8p added so
// that nothing goes below zero, then carried once, every limb at once, unless it goes into a product as the first
// operand, which takes it uncarried. Each term is below 2^28, so carried limbs come out a few bits above their width.
template <Selection base, Selection base_shift, Selection plus, Selection plus_shift, Selection minus,
          Selection minus_shift, bool carry = true>
ENG_QUAD32_INLINE Lanes mix(const Lanes& v) {
    __m256i r[limb_count];
#pragma GCC unroll 10
    for (int l = 0; l < limb_count; ++l) {
        const long long eight_p = 8 * (l == 0 ? mask(0) - 18 : mask(l));
        const __m256i kept = term<base, base_shift>(v.limb[l]);
        const __m256i added = term<plus, plus_shift>(v.limb[l]);
        const __m256i taken = term<minus, minus_shift>(v.limb[l]);
        r[l] = _mm256_sub_epi64(_mm256_add_epi64(_mm256_add_epi64(kept, added), _mm256_set1_epi64x(eight_p)), taken);
    }
    Lanes result;
    if constexpr (!carry) {
#pragma GCC unroll 10
        for (int l = 0; l < limb_count; ++l) {
            result.limb[l] = r[l];
        }
        return result;
    }
#pragma GCC unroll 10
    for (int l = 0; l < limb_count; ++l) {
        const int below = l == 0 ? limb_count - 1 : l - 1;
        const __m256i high = _mm256_srli_epi64(r[below], bits(below));
        result.limb[l] =
            _mm256_add_epi64(_mm256_and_si256(r[l], _mm256_set1_epi64x(mask(l))), l == 0 ? times_19(high) : high);
    }
    return result;
}

// As the 52-bit form's doubling, but for the fourth lane: (x + y)^2 = s in place of x y, so that the first product is
// four squares; then e = a + b - s.
ENG_QUAD32_CODE void twice(Lanes& p) {
    const Lanes squares = squared(mix<lanes(0, 1, 2, 0), lanes(0, 0, 0, 0), lanes(0, 0, 0, 1),
                                      lanes(none, none, none, 0), lanes(0, 0, 0, 0), lanes(none, none, none, none)>(p));
    const Lanes left = mix<lanes(0, 0, 0, 0), lanes(0, 0, 0, 0), lanes(1, 0, 2, 1), lanes(0, none, 1, 0),
                           lanes(3, 1, 1, 3), lanes(0, 0, 0, 0), false>(squares);
    const Lanes right = mix<lanes(0, 0, 0, 0), lanes(0, 0, 0, 0), lanes(2, 1, 0, 1), lanes(1, 0, none, 0),
                            lanes(1, 0, 1, 0), lanes(0, none, 0, none)>(squares);
    p = left * right;
}

// As the 52-bit form's addition, step for step.
ENG_QUAD32_CODE void add(Lanes& p, const Quad& addend) {
    const Lanes u = mix<lanes(1, 1, 3, 2), lanes(0, 0, 0, 0), lanes(0, 0, 0, 0), lanes(none, 0, none, none),
                        lanes(0, 0, 0, 0), lanes(0, none, none, none), false>(p);
    const Lanes products = u * load(addend);
    const Lanes left = mix<lanes(1, 3, 3, 1), lanes(0, 0, 0, 0), lanes(0, 2, 0, 0), lanes(none, 0, none, none),
                           lanes(0, 0, 2, 0), lanes(0, none, 0, 0), false>(products);
    const Lanes right = mix<lanes(3, 1, 3, 1), lanes(0, 0, 0, 0), lanes(0, 0, 2, 0), lanes(none, 0, 0, 0),
                            lanes(2, 0, 0, 0), lanes(0, none, none, none)>(products);
    p = left * right;
}

ENG_QUAD32_CODE void combine(const std::int8_t* s_digits, const std::int8_t* k_digits, int top,
                             const QuadAddend* base_table, const QuadAddend* key_table, Quad& point) {
    Lanes result = load(point);
    for (int index = top; index >= 0; --index) {
        if (index != top) twice(result);
        if (s_digits[index] != 0) add(result, entry(base_table, s_digits[index]));
        if (k_digits[index] != 0) add(result, entry(key_table, k_digits[index]));
    }
    store(result, point);
}

}  // namespace
}  // namespace mul32

#if !defined(__clang__)
#pragma GCC pop_options
#endif

bool quad_combine(const std::int8_t* s_digits, const std::int8_t* k_digits, int top, const QuadAddend* base_table,
                  const QuadAddend* key_table, Quad& point) {
    switch (quad_form()) {
        case QuadForm::multiply_adds_52: madd52::combine(s_digits, k_digits, top, base_table, key_table, point); break;
        case QuadForm::multiplies_32: mul32::combine(s_digits, k_digits, top, base_table, key_table, point); break;
        case QuadForm::plain: return false;
    }
    return true;
}

}  // namespace eng::curve
#else
namespace eng::curve {

QuadForm best_quad_form() {
    return QuadForm::plain;
}

QuadForm quad_form() {
    return QuadForm::plain;
}

void use_quad_form(QuadForm) {}

bool quads_available() {
    return false;
}

void allow_quads(bool) {}

bool quad_combine(const std::int8_t*, const std::int8_t*, int, const QuadAddend*, const QuadAddend*, Quad&) {
    return false;
}

}  // namespace eng::curve
#endif
