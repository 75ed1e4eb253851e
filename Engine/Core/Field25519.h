// Arithmetic modulo 2^255 - 19, for Ed25519. Nothing here branches on a value but `invert_public`, whose value is
// no secret. Private to this folder.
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

    Wide() = default;
    explicit Wide(std::uint64_t value) : low(value) {}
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

// The low 64 bits of value >> bits.
inline std::uint64_t bits_above(const Wide& value, int bits) {
    return __shiftright128(value.low, value.high, static_cast<unsigned char>(bits));
}
#else
using Wide = __uint128_t;

inline Wide wide_product(std::uint64_t a, std::uint64_t b) {
    return Wide(a) * b;
}

inline std::uint64_t low_half(Wide value) {
    return static_cast<std::uint64_t>(value);
}

inline std::uint64_t bits_above(Wide value, int bits) {
    return static_cast<std::uint64_t>(value >> bits);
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

// A sum or a difference left uncarried, for a product to take at once: it costs no carries, and a product takes limbs
// below 2^54. The difference adds 2p, so `b` must be carried (each limb at most 2^51 plus a little).
ENG_FIELD_INLINE Field sum_for_product(const Field& a, const Field& b) {
    const auto [a0, a1, a2, a3, a4] = a.limb;
    const auto [b0, b1, b2, b3, b4] = b.limb;
    return {{a0 + b0, a1 + b1, a2 + b2, a3 + b3, a4 + b4}};
}

ENG_FIELD_INLINE Field difference_for_product(const Field& a, const Field& b) {
    using namespace arithmetic;
    constexpr std::uint64_t twice_low = 2 * (limb_mask - (wrap - 1));
    constexpr std::uint64_t twice_limb = 2 * limb_mask;
    const auto [a0, a1, a2, a3, a4] = a.limb;
    const auto [b0, b1, b2, b3, b4] = b.limb;
    return {
        {a0 + twice_low - b0, a1 + twice_limb - b1, a2 + twice_limb - b2, a3 + twice_limb - b3, a4 + twice_limb - b4}};
}

// Column by column, each carried into the next. With factors' limbs below 2^54 every column stays below 2^115, and the
// last (which takes no 19) below 2^111, so that what overflows the top limb still fits 64 bits times 19.
ENG_FIELD_INLINE Field operator*(const Field& a, const Field& b) {
    using namespace arithmetic;
    const auto [b0, b1, b2, b3, b4] = b.limb;
    Wide sum{};
    const auto column = [&](std::uint64_t f0, std::uint64_t f1, std::uint64_t f2, std::uint64_t f3, std::uint64_t f4) {
        sum += wide_product(a.limb[0], f0);
        sum += wide_product(a.limb[1], f1);
        sum += wide_product(a.limb[2], f2);
        sum += wide_product(a.limb[3], f3);
        sum += wide_product(a.limb[4], f4);
        const std::uint64_t limb = low_half(sum) & limb_mask;
        sum = Wide(bits_above(sum, limb_bits));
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

// a * a in 15 products, each product of two different limbs taken once and doubled; bounded as a product.
ENG_FIELD_INLINE Field square(const Field& a) {
    using namespace arithmetic;
    const auto [a0, a1, a2, a3, a4] = a.limb;
    const std::uint64_t a0_2 = 2 * a0;
    const std::uint64_t a1_2 = 2 * a1;
    const std::uint64_t a2_2 = 2 * a2;
    const std::uint64_t a3_2 = 2 * a3;
    const std::uint64_t a3_19 = wrap * a3;
    const std::uint64_t a4_19 = wrap * a4;
    Wide sum = wide_product(a0, a0);
    sum += wide_product(a1_2, a4_19);
    sum += wide_product(a2_2, a3_19);
    const auto next = [&] {
        const std::uint64_t limb = low_half(sum) & limb_mask;
        sum = Wide(bits_above(sum, limb_bits));
        return limb;
    };
    Field result;
    result.limb[0] = next();
    sum += wide_product(a0_2, a1);
    sum += wide_product(a3_19, a3);
    sum += wide_product(a2_2, a4_19);
    result.limb[1] = next();
    sum += wide_product(a0_2, a2);
    sum += wide_product(a1, a1);
    sum += wide_product(a3_2, a4_19);
    result.limb[2] = next();
    sum += wide_product(a0_2, a3);
    sum += wide_product(a1_2, a2);
    sum += wide_product(a4_19, a4);
    result.limb[3] = next();
    sum += wide_product(a0_2, a4);
    sum += wide_product(a1_2, a3);
    sum += wide_product(a2, a2);
    result.limb[4] = next();
    result.limb[0] += wrap * low_half(sum);
    result.limb[1] += result.limb[0] >> limb_bits;
    result.limb[0] &= limb_mask;
    return result;
}

Field invert(const Field& a);
// The same for a value that is no secret, in a time that depends on it: a few rounds of a binary division in place
// of the long chain of squares.
Field invert_public(const Field& a);
// a^((p - 5) / 8), the heart of a square root.
Field power_p58(const Field& a);

// `b` when `take_b`, else `a`.
Field select(const Field& a, const Field& b, bool take_b);

// Little-endian. Decoding ignores the top bit; encoding gives the one canonical form.
Field decode(const Encoded& bytes);
Encoded encode(const Field& a);

}  // namespace eng::curve
