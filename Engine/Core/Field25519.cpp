#include "Engine/Core/Field25519.h"

namespace eng::curve {
namespace {

using namespace arithmetic;

Field squared_times(Field a, int times) {
    for (int i = 0; i < times; ++i) {
        a = square(a);
    }
    return a;
}

// a^(2^ones - 1), the power whose exponent is that many one bits.
Field power_of_ones(const Field& a, int ones) {
    if (ones == 1) return a;
    const Field half = power_of_ones(a, ones / 2);
    const Field even = squared_times(half, ones / 2) * half;
    return ones % 2 == 0 ? even : square(even) * a;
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
