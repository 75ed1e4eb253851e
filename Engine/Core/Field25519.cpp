#include "Engine/Core/Field25519.h"

namespace eng::curve {
namespace {

using namespace arithmetic;

// A square for a chain of them, where each waits for the one before: the five columns are summed apart and then
// carried twice, each limb at once, which is a shorter wait than carrying column after column. It takes limbs below
// 2^52, as every operation leaves them, so that a column stays below 2^111 and its part above 51 bits below 2^60;
// the first carry leaves limbs below 2^62 and the second below 2^52.
ENG_FIELD_INLINE Field square_in_chain(const Field& a) {
    const auto [a0, a1, a2, a3, a4] = a.limb;
    const std::uint64_t a0_2 = 2 * a0;
    const std::uint64_t a1_2 = 2 * a1;
    const std::uint64_t a3_19 = wrap * a3;
    const std::uint64_t a4_19 = wrap * a4;
    const auto column = [](Wide first, const Wide& second, const Wide& third) {
        first += second;
        first += third;
        return first;
    };
    const Wide c0 = column(wide_product(a0, a0), wide_product(a1_2, a4_19), wide_product(2 * a2, a3_19));
    const Wide c1 = column(wide_product(a0_2, a1), wide_product(a3_19, a3), wide_product(2 * a2, a4_19));
    const Wide c2 = column(wide_product(a0_2, a2), wide_product(a1, a1), wide_product(2 * a3, a4_19));
    const Wide c3 = column(wide_product(a0_2, a3), wide_product(a1_2, a2), wide_product(a4_19, a4));
    const Wide c4 = column(wide_product(a0_2, a4), wide_product(a1_2, a3), wide_product(a2, a2));
    const auto low = [](const Wide& c) { return low_half(c) & limb_mask; };
    const auto high = [](const Wide& c) { return bits_above(c, limb_bits); };
    const std::uint64_t b0 = low(c0) + wrap * high(c4);
    const std::uint64_t b1 = low(c1) + high(c0);
    const std::uint64_t b2 = low(c2) + high(c1);
    const std::uint64_t b3 = low(c3) + high(c2);
    const std::uint64_t b4 = low(c4) + high(c3);
    return carried(b0, b1, b2, b3, b4);
}

Field squared_times(Field a, int times) {
    for (int i = 0; i < times; ++i) {
        a = square_in_chain(a);
    }
    return a;
}

// a^(2^ones - 1), the power whose exponent is that many one bits.
Field power_of_ones(const Field& a, int ones) {
    if (ones == 1) return a;
    const Field half = power_of_ones(a, ones / 2);
    const Field even = squared_times(half, ones / 2) * half;
    return ones % 2 == 0 ? even : square_in_chain(even) * a;
}

}  // namespace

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
    std::uint64_t words[4] = {};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        words[i / 8] |= std::uint64_t{bytes[i]} << (8 * (i % 8));
    }
    return {{words[0] & limb_mask, (words[0] >> 51 | words[1] << 13) & limb_mask,
             (words[1] >> 38 | words[2] << 26) & limb_mask, (words[2] >> 25 | words[3] << 39) & limb_mask,
             (words[3] >> 12) & limb_mask}};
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

    std::uint64_t limbs[limb_count];
    for (int i = 0; i < limb_count; ++i) {
        limbs[i] = value.limb[i] & limb_mask;
    }
    const std::uint64_t words[4] = {limbs[0] | limbs[1] << 51, limbs[1] >> 13 | limbs[2] << 38,
                                    limbs[2] >> 26 | limbs[3] << 25, limbs[3] >> 39 | limbs[4] << 12};
    Encoded bytes;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(words[i / 8] >> (8 * (i % 8)));
    }
    return bytes;
}

}  // namespace eng::curve
