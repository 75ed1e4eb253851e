#include "Engine/Core/Field25519.h"

#if defined(_MSC_VER)
#include <intrin.h>
#endif

namespace eng::curve {
namespace {

#if defined(_MSC_VER)
// Microsoft's compiler has no 128-bit integer: the sum is kept in two halves, with its documented intrinsics.
struct Wide {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
};

Wide wide_product(std::uint64_t a, std::uint64_t b) {
    Wide product;
    product.low = _umul128(a, b, &product.high);
    return product;
}

Wide& operator+=(Wide& sum, const Wide& more) {
    const unsigned char carry = _addcarry_u64(0, sum.low, more.low, &sum.low);
    _addcarry_u64(carry, sum.high, more.high, &sum.high);
    return sum;
}

std::uint64_t low_half(const Wide& value) {
    return value.low;
}

void shift_down(Wide& value, int bits) {
    value.low = __shiftright128(value.low, value.high, static_cast<unsigned char>(bits));
    value.high >>= bits;
}
#else
using Wide = __uint128_t;

Wide wide_product(std::uint64_t a, std::uint64_t b) {
    return Wide(a) * b;
}

std::uint64_t low_half(Wide value) {
    return static_cast<std::uint64_t>(value);
}

void shift_down(Wide& value, int bits) {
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
Field carried(std::uint64_t a, std::uint64_t b, std::uint64_t c, std::uint64_t d, std::uint64_t e) {
    return {{(a & limb_mask) + wrap * (e >> limb_bits), (b & limb_mask) + (a >> limb_bits),
             (c & limb_mask) + (b >> limb_bits), (d & limb_mask) + (c >> limb_bits),
             (e & limb_mask) + (d >> limb_bits)}};
}

Field squared_times(Field a, int times) {
    for (int i = 0; i < times; ++i) {
        a = a * a;
    }
    return a;
}

// a^(2^ones - 1), the power whose exponent is that many one bits.
Field power_of_ones(const Field& a, int ones) {
    if (ones == 1) return a;
    const Field half = power_of_ones(a, ones / 2);
    const Field even = squared_times(half, ones / 2) * half;
    return ones % 2 == 0 ? even : even * even * a;
}

}  // namespace

Field operator+(const Field& a, const Field& b) {
    const auto sum = [&](int i) { return a.limb[i] + b.limb[i]; };
    return carried(sum(0), sum(1), sum(2), sum(3), sum(4));
}

// 4p is added, so that no limb goes below zero.
Field operator-(const Field& a, const Field& b) {
    const auto difference = [&](int i) { return a.limb[i] + 4 * limb_mask - b.limb[i]; };
    return carried(difference(0) - 4 * (wrap - 1), difference(1), difference(2), difference(3), difference(4));
}

Field operator*(const Field& a, const Field& b) {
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

// The exponent is 2^252 - 3.
Field power_p58(const Field& a) {
    return squared_times(power_of_ones(a, 250), 2) * a;
}

// a^(p - 2), and p - 2 = 8 (2^252 - 3) + 3.
Field invert(const Field& a) {
    return squared_times(power_p58(a), 3) * a * a * a;
}

Field select(const Field& a, const Field& b, bool take_b) {
    const std::uint64_t mask = 0 - std::uint64_t{take_b};
    Field result;
    for (int i = 0; i < limb_count; ++i) {
        result.limb[i] = a.limb[i] ^ (mask & (a.limb[i] ^ b.limb[i]));
    }
    return result;
}

Field decode(const Encoded& bytes) {
    Field result;
    for (int bit = 0; bit < field_bits; ++bit) {
        result.limb[bit / limb_bits] |= std::uint64_t{(bytes[bit / 8] >> (bit % 8)) & 1U} << (bit % limb_bits);
    }
    return result;
}

Encoded encode(const Field& a) {
    // The value is now below 2p, and at least p exactly when adding 19 overflows 255 bits.
    Field value = a + zero;
    std::uint64_t overflow = wrap;
    for (const std::uint64_t limb : value.limb) {
        overflow = (limb + overflow) >> limb_bits;
    }
    std::uint64_t carry = wrap * overflow;
    for (std::uint64_t& limb : value.limb) {
        limb += carry;
        carry = limb >> limb_bits;
    }

    Encoded bytes{};
    for (int bit = 0; bit < field_bits; ++bit) {
        bytes[bit / 8] |=
            static_cast<std::uint8_t>(((value.limb[bit / limb_bits] >> (bit % limb_bits)) & 1) << (bit % 8));
    }
    return bytes;
}

}  // namespace eng::curve
