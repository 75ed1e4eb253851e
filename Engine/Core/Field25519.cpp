#include "Engine/Core/Field25519.h"

#include <algorithm>
#include <bit>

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

#if defined(_MSC_VER)
// Microsoft's compiler has no 128-bit integer for the division's signed sums: the chain of squares does it there.
Field invert_public(const Field& a) {
    return invert(a);
}
#else
namespace {

// The division keeps f = p and g = a in limbs of 62 bits, the lower four in [0, 2^62) and the top one signed. Each
// round takes 62 of its halving steps on the low bits alone, and applies what they make of f and g to the whole of
// them, and to d and e, which stay d a = 2^(62 n) f and e a = 2^(62 n) g modulo p after n rounds. When g is 0, f is
// 1 or -1, and 1 / a is d or -d over 2^(62 n).
using Signed = __int128;
using Unsigned = unsigned __int128;
constexpr int round_bits = 62;
constexpr std::uint64_t round_mask = (std::uint64_t{1} << round_bits) - 1;
using Limbs = std::array<std::int64_t, limb_count>;
constexpr Limbs prime_limbs = {static_cast<std::int64_t>(round_mask - 18), static_cast<std::int64_t>(round_mask),
                               static_cast<std::int64_t>(round_mask), static_cast<std::int64_t>(round_mask), 127};
// 2^-62 modulo p.
constexpr Field round_inverse{{0x7fffffffffffe, 0x7ffffffffffff, 0x7ffffffffffff, 0x21affffffffff, 0xd79435e50d79}};

// 2^62 f' = u f + v g and 2^62 g' = q f + r g.
struct Transition {
    std::int64_t u;
    std::int64_t v;
    std::int64_t q;
    std::int64_t r;
};

// 62 steps on the low 64 bits of f (odd) and g. `eta` is minus the steps' balance, carried from round to round. Runs
// of zeros in g are shifted out at once, and where g is odd a multiple of f clears up to six of its low bits in one
// step; the matrix is kept in wrapping unsigned arithmetic and is exact in 64 bits.
Transition halving_steps(std::int64_t& eta, std::uint64_t f, std::uint64_t g) {
    std::uint64_t u = 1;
    std::uint64_t v = 0;
    std::uint64_t q = 0;
    std::uint64_t r = 1;
    int left = round_bits;
    for (;;) {
        const int zeros = std::countr_zero(g | (~std::uint64_t{0} << left));
        g >>= zeros;
        u <<= zeros;
        v <<= zeros;
        eta -= zeros;
        left -= zeros;
        if (left == 0) break;
        // f and g change places, g negated, where eta is below zero.
        if (eta < 0) {
            eta = -eta;
            const std::uint64_t old_f = f;
            const std::uint64_t old_u = u;
            const std::uint64_t old_v = v;
            f = g;
            g = 0 - old_f;
            u = q;
            q = 0 - old_u;
            v = r;
            r = 0 - old_v;
        }
        // g + w f ends in `cleared` zeros; 1 / f modulo 2^6 is f (2 - f^2).
        const int cleared = static_cast<int>(std::min<std::int64_t>({eta + 1, left, 6}));
        const std::uint64_t w = (f * g * (f * f - 2)) & (~std::uint64_t{0} >> (64 - cleared));
        g += f * w;
        q += u * w;
        r += v * w;
    }
    return {static_cast<std::int64_t>(u), static_cast<std::int64_t>(v), static_cast<std::int64_t>(q),
            static_cast<std::int64_t>(r)};
}

// f and g through the transition; both divide by 2^62 exactly.
void apply(const Transition& t, Limbs& f, Limbs& g) {
    Signed f_sum = Signed{t.u} * f[0] + Signed{t.v} * g[0];
    Signed g_sum = Signed{t.q} * f[0] + Signed{t.r} * g[0];
    f_sum >>= round_bits;
    g_sum >>= round_bits;
    for (int i = 1; i < limb_count; ++i) {
        f_sum += Signed{t.u} * f[i] + Signed{t.v} * g[i];
        g_sum += Signed{t.q} * f[i] + Signed{t.r} * g[i];
        f[i - 1] = static_cast<std::int64_t>(static_cast<std::uint64_t>(f_sum) & round_mask);
        g[i - 1] = static_cast<std::int64_t>(static_cast<std::uint64_t>(g_sum) & round_mask);
        f_sum >>= round_bits;
        g_sum >>= round_bits;
    }
    f[limb_count - 1] = static_cast<std::int64_t>(f_sum);
    g[limb_count - 1] = static_cast<std::int64_t>(g_sum);
}

// a x + b y modulo p, for factors below 2^62 in size: 2^64 p is added, limb by limb, so that no column goes below
// zero, and every column stays below 2^116.
Field scaled_sum(std::int64_t a, const Field& x, std::int64_t b, const Field& y) {
    constexpr Unsigned low_offset = Unsigned{limb_mask - (wrap - 1)} << 64;
    constexpr Unsigned offset = Unsigned{limb_mask} << 64;
    Field result;
    Unsigned sum = 0;
    for (int i = 0; i < limb_count; ++i) {
        const Signed column =
            Signed{a} * static_cast<std::int64_t>(x.limb[i]) + Signed{b} * static_cast<std::int64_t>(y.limb[i]);
        sum += (i == 0 ? low_offset : offset) + static_cast<Unsigned>(column);
        result.limb[i] = static_cast<std::uint64_t>(sum) & limb_mask;
        sum >>= limb_bits;
    }
    sum = result.limb[0] + wrap * sum;
    result.limb[0] = static_cast<std::uint64_t>(sum) & limb_mask;
    result.limb[1] += static_cast<std::uint64_t>(sum >> limb_bits);
    return result;
}

Limbs round_limbs(const Field& a) {
    const Encoded bytes = encode(a);
    std::uint64_t words[4] = {};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        words[i / 8] |= std::uint64_t{bytes[i]} << (8 * (i % 8));
    }
    const auto limb = [](std::uint64_t value) { return static_cast<std::int64_t>(value & round_mask); };
    return {limb(words[0]), limb(words[0] >> 62 | words[1] << 2), limb(words[1] >> 60 | words[2] << 4),
            limb(words[2] >> 58 | words[3] << 6), static_cast<std::int64_t>(words[3] >> 56)};
}

bool is_zero(const Limbs& limbs) {
    return std::ranges::all_of(limbs, [](std::int64_t limb) { return limb == 0; });
}

}  // namespace

Field invert_public(const Field& a) {
    Limbs f = prime_limbs;
    Limbs g = round_limbs(a);
    Field d = zero;
    Field e = one;
    std::int64_t eta = -1;
    int rounds = 0;
    while (!is_zero(g)) {
        const auto low_bits = [](const Limbs& limbs) {
            return static_cast<std::uint64_t>(limbs[0]) | static_cast<std::uint64_t>(limbs[1]) << round_bits;
        };
        const Transition t = halving_steps(eta, low_bits(f), low_bits(g));
        apply(t, f, g);
        const Field next_d = scaled_sum(t.u, d, t.v, e);
        e = scaled_sum(t.q, d, t.r, e);
        d = next_d;
        ++rounds;
    }
    for (int i = 0; i < rounds; ++i) {
        d = d * round_inverse;
    }
    return f[limb_count - 1] < 0 ? zero - d : d;
}
#endif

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
