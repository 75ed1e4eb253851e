// Arithmetic modulo 2^255 - 19, for Ed25519. Nothing here branches on a value. Private to this folder.
#pragma once

#include <array>
#include <cstdint>

#if defined(_MSC_VER)
#include <intrin.h>
#endif

namespace eng::curve {

using Encoded = std::array<std::uint8_t, 32>;

// Five limbs of 51 bits, least significant first. Every operation leaves each limb below 2^52.
struct Field {
    std::uint64_t limb[5] = {};
};

constexpr Field zero{};
constexpr Field one{{1}};
constexpr Field sqrt_minus_one{{0x61b274a0ea0b0, 0xd5a5fc8f189d, 0x7ef5e9cbd0c60, 0x78595a6804c9e, 0x2b8324804fc1d}};

// Inline, as the curve's formulas are little else: a call for each product cost a third of a signature check, and
// the compiler's own judgement keeps the product out of line.
#if defined(_MSC_VER)
#define ENG_FIELD_INLINE __forceinline
#else
#define ENG_FIELD_INLINE [[gnu::always_inline]] inline
#endif

namespace arithmetic {

#if defined(_MSC_VER)
// Microsoft's compiler has no 128-bit integer: the sum is kept in two halves, with its documented intrinsics.
struct Wide {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
};

inline Wide wide_product(std::uint64_t a, std::uint64_t b) {
    Wide product;
    product.low = _umul128(a, b, &product.high);
    return product;
}

inline Wide& operator+=(Wide& sum, const Wide& more) {
    const unsigned char carry = _addcarry_u64(0, sum.low, more.low, &sum.low);
    _addcarry_u64(carry, sum.high, more.high, &sum.high);
    return sum;
}

inline std::uint64_t low_half(const Wide& value) {
    return value.low;
}

inline void shift_down(Wide& value, int bits) {
    value.low = __shiftright128(value.low, value.high, static_cast<unsigned char>(bits));
    value.high >>= bits;
}
#else
using Wide = __uint128_t;

inline Wide wide_product(std::uint64_t a, std::uint64_t b) {
    return Wide(a) * b;
}

inline std::uint64_t low_half(Wide value) {
    return static_cast<std::uint64_t>(value);
}

inline void shift_down(Wide& value, int bits) {
    value >>= bits;
}
#endif

constexpr int limb_count = 5;
constexpr int limb_bits = 51;
constexpr int field_bits = limb_count * limb_bits;
constexpr std::uint64_t limb_mask = (std::uint64_t{1} << limb_bits) - 1;
// What overflows the top limb comes back at the bottom times this: 2^255 = 19 (mod p).
constexpr std::uint64_t wrap = 19;

// Moves what is above 51 bits in each limb into the next.
inline Field carried(std::uint64_t a, std::uint64_t b, std::uint64_t c, std::uint64_t d, std::uint64_t e) {
    return {{(a & limb_mask) + wrap * (e >> limb_bits), (b & limb_mask) + (a >> limb_bits),
             (c & limb_mask) + (b >> limb_bits), (d & limb_mask) + (c >> limb_bits),
             (e & limb_mask) + (d >> limb_bits)}};
}

}  // namespace arithmetic

ENG_FIELD_INLINE Field operator+(const Field& a, const Field& b) {
    using namespace arithmetic;
    const auto sum = [&](int i) { return a.limb[i] + b.limb[i]; };
    return carried(sum(0), sum(1), sum(2), sum(3), sum(4));
}

// 4p is added, so that no limb goes below zero.
ENG_FIELD_INLINE Field operator-(const Field& a, const Field& b) {
    using namespace arithmetic;
    const auto difference = [&](int i) { return a.limb[i] + 4 * limb_mask - b.limb[i]; };
    return carried(difference(0) - 4 * (wrap - 1), difference(1), difference(2), difference(3), difference(4));
}

ENG_FIELD_INLINE Field operator*(const Field& a, const Field& b) {
    using namespace arithmetic;
    const auto [b0, b1, b2, b3, b4] = b.limb;
    Wide sum{};
    // One limb of the product, from the five limbs of b that meet a's in that column; the rest is carried on.
    const auto column = [&](std::uint64_t f0, std::uint64_t f1, std::uint64_t f2, std::uint64_t f3, std::uint64_t f4) {
        sum += wide_product(a.limb[0], f0);
        sum += wide_product(a.limb[1], f1);
        sum += wide_product(a.limb[2], f2);
        sum += wide_product(a.limb[3], f3);
        sum += wide_product(a.limb[4], f4);
        const std::uint64_t limb = low_half(sum) & limb_mask;
        shift_down(sum, limb_bits);
        return limb;
    };
    Field product{{column(b0, wrap * b4, wrap * b3, wrap * b2, wrap * b1),
                   column(b1, b0, wrap * b4, wrap * b3, wrap * b2), column(b2, b1, b0, wrap * b4, wrap * b3),
                   column(b3, b2, b1, b0, wrap * b4), column(b4, b3, b2, b1, b0)}};
    product.limb[0] += wrap * low_half(sum);
    product.limb[1] += product.limb[0] >> limb_bits;
    product.limb[0] &= limb_mask;
    return product;
}

Field invert(const Field& a);
// a^((p - 5) / 8), the heart of a square root.
Field power_p58(const Field& a);

// `b` when `take_b`, else `a`.
Field select(const Field& a, const Field& b, bool take_b);

// Little-endian. Decoding ignores the top bit; encoding gives the one canonical form.
Field decode(const Encoded& bytes);
Encoded encode(const Field& a);

}  // namespace eng::curve
