#include "Engine/Core/Ed25519.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <type_traits>

#include "Engine/Core/CurveQuads.h"
#include "Engine/Core/Field25519.h"
#include "Engine/Core/Hash.h"

namespace eng {
namespace {

using curve::Encoded;
using curve::Field;
using curve::one;
using curve::square;
using curve::zero;

// A point of -x^2 + y^2 = 1 + d x^2 y^2 in extended coordinates: x/z, y/z, and t = xy/z. A new one is the neutral
// point.
struct Point {
    Field x = zero;
    Field y = one;
    Field z = one;
    Field t = zero;
};

// Little-endian.
using Scalar = std::array<std::uint8_t, 32>;

constexpr int scalar_bits = 256;
constexpr std::uint8_t sign_bit = 0x80;
constexpr Field curve_d{{0x34dca135978a3, 0x1a8283b156ebd, 0x5e7a26001c029, 0x739c663a03cbb, 0x52036cee2b6ff}};
constexpr Point base_point{{{0x62d608f25d51a, 0x412a4b4f6592a, 0x75b7171a4b31d, 0x1ff60527118fe, 0x216936d3cd6e5}},
                           {{0x6666666666658, 0x4cccccccccccc, 0x1999999999999, 0x3333333333333, 0x6666666666666}},
                           one,
                           {{0x68ab3a5b7dda3, 0xeea2a5eadbb, 0x2af8df483c27e, 0x332b375274732, 0x67875f0fd78b7}}};
constexpr Scalar group_order = {0xed, 0xd3, 0xf5, 0x5c, 0x1a, 0x63, 0x12, 0x58, 0xd6, 0x9c, 0xf7,
                                0xa2, 0xde, 0xf9, 0xde, 0x14, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10};

// Complete: also right for equal points and for the neutral one.
Point add(const Point& p, const Point& q) {
    const Field a = (p.y - p.x) * (q.y - q.x);
    const Field b = (p.y + p.x) * (q.y + q.x);
    const Field c = p.t * q.t * (curve_d + curve_d);
    const Field d = (p.z + p.z) * q.z;
    const Field e = b - a;
    const Field f = d - c;
    const Field g = d + c;
    const Field h = b + a;
    return {e * f, g * h, f * g, e * h};
}

// t is left out, saving a multiplication, when the next step is another doubling. Whether it is kept is never a
// secret: the signing path always keeps it. The sums and differences go straight into products, uncarried: each
// stays below 2^54 as the products' limbs are below 2^52.
Point twice(const Point& p, bool with_t = true) {
    using curve::difference_for_product;
    using curve::sum_for_product;
    const Field a = square(p.x);
    const Field b = square(p.y);
    const Field h = sum_for_product(a, b);
    const Field e = difference_for_product(h, square(sum_for_product(p.x, p.y)));
    const Field g = difference_for_product(a, b);
    const Field z_squared = square(p.z);
    const Field f = sum_for_product(sum_for_product(z_squared, z_squared), g);
    return {e * f, g * h, f * g, with_t ? e * h : zero};
}

bool bit_of(const Scalar& scalar, int index) {
    return (scalar[index / 8] >> (index % 8)) & 1;
}

// For secret scalars: the same steps whatever the bits.
Point times_base(const Scalar& scalar) {
    Point result;
    for (int index = scalar_bits - 1; index >= 0; --index) {
        const Point without = twice(result);
        const Point with = add(without, base_point);
        const bool bit = bit_of(scalar, index);
        result = {select(without.x, with.x, bit), select(without.y, with.y, bit), select(without.z, with.z, bit),
                  select(without.t, with.t, bit)};
    }
    return result;
}

// What an addition needs of a point made ready beforehand: y + x, y - x, 2d t and 2z. A table of the base point's
// multiples is affine, z being 1.
struct Cached {
    Field y_plus_x;
    Field y_minus_x;
    Field t_2d;
    Field z_2;
};

struct Affine {
    Field y_plus_x;
    Field y_minus_x;
    Field t_2d;
};

Cached cached(const Point& p) {
    return {p.y + p.x, p.y - p.x, p.t * (curve_d + curve_d), p.z + p.z};
}

// p + q, or p - q when `subtract` (q with x and t negated); t is left out when the next step is a doubling. As in a
// doubling, what goes into a product is left uncarried.
template <class Addend>
Point add_cached(const Point& p, const Addend& q, bool subtract, bool with_t) {
    using curve::difference_for_product;
    using curve::sum_for_product;
    const Field a = difference_for_product(p.y, p.x) * (subtract ? q.y_plus_x : q.y_minus_x);
    const Field b = sum_for_product(p.y, p.x) * (subtract ? q.y_minus_x : q.y_plus_x);
    const Field c = p.t * q.t_2d;
    const Field d = [&] {
        if constexpr (std::is_same_v<Addend, Cached>) {
            return p.z * q.z_2;
        } else {
            return sum_for_product(p.z, p.z);
        }
    }();
    const Field e = difference_for_product(b, a);
    const Field f = subtract ? sum_for_product(d, c) : difference_for_product(d, c);
    const Field g = subtract ? difference_for_product(d, c) : sum_for_product(d, c);
    const Field h = sum_for_product(b, a);
    return {e * f, g * h, f * g, with_t ? e * h : zero};
}

// Odd digits below 2^(width - 1) in magnitude, each nonzero one followed by at least width - 1 zeros: a public
// scalar becomes a few additions of odd multiples.
constexpr int key_window = 5;
constexpr int base_window = 8;
using Digits = std::array<std::int8_t, scalar_bits + 1>;

Digits signed_digits(const Scalar& scalar, int width) {
    // A spare word of zeros, so that a window may run past the top.
    std::uint64_t words[5] = {};
    for (std::size_t i = 0; i < scalar.size(); ++i) {
        words[i / 8] |= std::uint64_t{scalar[i]} << (8 * (i % 8));
    }
    // The 64 bits from `index` on.
    const auto bits_from = [&](int index) {
        const int word = index / 64;
        const int shift = index % 64;
        return shift == 0 ? words[word] : words[word] >> shift | words[word + 1] << (64 - shift);
    };
    Digits digits{};
    const int limit = 1 << width;
    int carry = 0;
    for (int index = 0; index < scalar_bits;) {
        const std::uint64_t ahead = bits_from(index);
        // Bits equal to the carry give zero digits.
        const int same = carry ? std::countr_one(ahead) : std::countr_zero(ahead);
        if (same > 0) {
            index += same;
            continue;
        }
        // The window of width bits from here, with what the last digit left over.
        const int window = (carry + static_cast<int>(ahead & static_cast<std::uint64_t>(limit - 1))) & (limit - 1);
        const int digit = window >= limit / 2 ? window - limit : window;
        digits[static_cast<std::size_t>(index)] = static_cast<std::int8_t>(digit);
        carry = digit < 0;
        index += width;
    }
    digits[scalar_bits] = static_cast<std::int8_t>(carry);
    return digits;
}

// The odd multiples P, 3P, 5P... up to 2^(width - 1) - 1.
template <int width>
std::array<Point, (1 << (width - 2))> odd_multiples(const Point& point) {
    std::array<Point, (1 << (width - 2))> multiples;
    const Cached doubled = cached(twice(point));
    multiples[0] = point;
    for (std::size_t i = 1; i < multiples.size(); ++i) {
        multiples[i] = add_cached(multiples[i - 1], doubled, false, true);
    }
    return multiples;
}

const auto& base_multiples() {
    static const auto table = [] {
        std::array<Affine, (1 << (base_window - 2))> affine;
        const auto multiples = odd_multiples<base_window>(base_point);
        for (std::size_t i = 0; i < affine.size(); ++i) {
            const Field scale = invert(multiples[i].z);
            const Field x = multiples[i].x * scale;
            const Field y = multiples[i].y * scale;
            affine[i] = {y + x, y - x, x * y * (curve_d + curve_d)};
        }
        return affine;
    }();
    return table;
}

// An addend in four lanes, as it is added and as it is taken off.
curve::QuadAddend quad_addend(const Field& y_minus_x, const Field& y_plus_x, const Field& t_2d, const Field& z_2) {
    curve::QuadAddend addend;
    const auto set = [](curve::Quad& quad, int lane, const Field& value) {
        for (int l = 0; l < curve::arithmetic::limb_count; ++l) {
            quad.limb[l][lane] = value.limb[l];
        }
    };
    const Field negated_t_2d = zero - t_2d;
    const Field* const lanes[2][4] = {{&y_minus_x, &y_plus_x, &t_2d, &z_2},
                                      {&y_plus_x, &y_minus_x, &negated_t_2d, &z_2}};
    for (int lane = 0; lane < 4; ++lane) {
        set(addend.plus, lane, *lanes[0][lane]);
        set(addend.minus, lane, *lanes[1][lane]);
    }
    return addend;
}

const auto& base_quads() {
    static const auto table = [] {
        std::array<curve::QuadAddend, (1 << (base_window - 2))> quads;
        std::ranges::transform(base_multiples(), quads.begin(), [](const Affine& entry) {
            return quad_addend(entry.y_minus_x, entry.y_plus_x, entry.t_2d, Field{{2}});
        });
        return quads;
    }();
    return table;
}

// [s]B + [k]P for public values, in variable time, the two sharing their doublings.
Point combine(const Scalar& s, const Scalar& k, const Point& point) {
    const Digits s_digits = signed_digits(s, base_window);
    const Digits k_digits = signed_digits(k, key_window);
    const auto& base_table = base_multiples();
    std::array<Cached, (1 << (key_window - 2))> key_table;
    std::ranges::transform(odd_multiples<key_window>(point), key_table.begin(), cached);

    int index = scalar_bits;
    while (index >= 0 && s_digits[static_cast<std::size_t>(index)] == 0 &&
           k_digits[static_cast<std::size_t>(index)] == 0) {
        --index;
    }
    if (index < 0) return {};
    if (curve::quads_available()) {
        std::array<curve::QuadAddend, key_table.size()> key_quads;
        std::ranges::transform(key_table, key_quads.begin(), [](const Cached& entry) {
            return quad_addend(entry.y_minus_x, entry.y_plus_x, entry.t_2d, entry.z_2);
        });
        curve::Quad quad;
        for (int l = 0; l < curve::arithmetic::limb_count; ++l) {
            quad.limb[l][1] = one.limb[l];
            quad.limb[l][2] = one.limb[l];
        }
        if (curve::quad_combine(s_digits.data(), k_digits.data(), index, base_quads().data(), key_quads.data(), quad)) {
            Point result;
            for (int l = 0; l < curve::arithmetic::limb_count; ++l) {
                result.x.limb[l] = quad.limb[l][0];
                result.y.limb[l] = quad.limb[l][1];
                result.z.limb[l] = quad.limb[l][2];
                result.t.limb[l] = quad.limb[l][3];
            }
            return result;
        }
    }
    Point result;
    for (bool first = true; index >= 0; --index, first = false) {
        const int s_digit = s_digits[static_cast<std::size_t>(index)];
        const int k_digit = k_digits[static_cast<std::size_t>(index)];
        if (!first) result = twice(result, s_digit != 0 || k_digit != 0);
        // t only for a second addition: a doubling or the encoding comes next otherwise.
        if (s_digit != 0) {
            const Affine& addend = base_table[static_cast<std::size_t>(std::abs(s_digit) / 2)];
            result = add_cached(result, addend, s_digit < 0, k_digit != 0);
        }
        if (k_digit != 0) {
            const Cached& addend = key_table[static_cast<std::size_t>(std::abs(k_digit) / 2)];
            result = add_cached(result, addend, k_digit < 0, false);
        }
    }
    return result;
}

bool is_odd(const Field& value) {
    return encode(value)[0] & 1;
}

// A signature check's point is public, and its inversion may take a time that depends on it; signing's may not.
enum class Inversion { fixed, public_value };

Encoded encode_point(const Point& point, Inversion inversion = Inversion::fixed) {
    const Field scale = inversion == Inversion::fixed ? invert(point.z) : curve::invert_public(point.z);
    Encoded bytes = encode(point.y * scale);
    bytes.back() |= static_cast<std::uint8_t>(sign_bit * is_odd(point.x * scale));
    return bytes;
}

// The negative of the encoded point; false when its y belongs to no point. y is the low 255 bits as they stand, so
// one of p or more is simply reduced, and x = 0 with the sign bit set stays 0.
bool decode_negated(const Encoded& bytes, Point& out) {
    const Field y = curve::decode(bytes);
    const Field y_squared = square(y);
    const Field u = y_squared - one;
    const Field v = curve_d * y_squared + one;
    const Field v3 = square(v) * v;
    Field x = u * v3 * power_p58(u * square(v3) * v);

    const auto solves = [&] { return encode(v * square(x)) == encode(u); };
    if (!solves()) x = x * curve::sqrt_minus_one;
    if (!solves()) return false;
    if (is_odd(x) == ((bytes.back() & sign_bit) != 0)) x = zero - x;
    out = {x, y, one, x * y};
    return true;
}

// Barrett's reduction in 32-bit words, the same steps whatever the value: with mu = 2^512 / order rounded down, the
// quotient is estimated as ((x >> 224) mu) >> 288, which falls short by at most 2; the remainder is then below 2^288,
// and the order is taken off twice where it fits.
constexpr int reduce_words = 9;
using Words = std::array<std::uint32_t, reduce_words>;
constexpr Words order_words = {0x5cf5d3ed, 0x5812631a, 0xa2f79cd6, 0x14def9de, 0, 0, 0, 0x10000000, 0};
constexpr Words barrett_mu = {0x0a2c131b, 0xed9ce5a3, 0x086329a7, 0x2106215d, 0xffffffeb,
                              0xffffffff, 0xffffffff, 0xffffffff, 0x0000000f};

// Takes the order off `rest` when that leaves no borrow.
void subtract_order_if_fits(Words& rest) {
    Words lowered;
    std::uint64_t borrow = 0;
    for (int i = 0; i < reduce_words; ++i) {
        const std::uint64_t difference = std::uint64_t{rest[i]} - order_words[i] - borrow;
        lowered[i] = static_cast<std::uint32_t>(difference);
        borrow = difference >> 63;
    }
    const auto fits = static_cast<std::uint32_t>(borrow - 1);
    for (int i = 0; i < reduce_words; ++i) {
        rest[i] ^= fits & (rest[i] ^ lowered[i]);
    }
}

// A 512-bit little-endian number modulo the group order.
Scalar reduce(const std::array<std::uint8_t, 64>& wide) {
    std::array<std::uint32_t, 16> x{};
    for (std::size_t i = 0; i < wide.size(); ++i) {
        x[i / 4] |= std::uint32_t{wide[i]} << (8 * (i % 4));
    }

    // The quotient: the upper 9 words of (x >> 224) mu.
    std::array<std::uint32_t, 2 * reduce_words> product{};
    for (int i = 0; i < reduce_words; ++i) {
        std::uint64_t carry = 0;
        for (int j = 0; j < reduce_words; ++j) {
            carry += std::uint64_t{x[7 + i]} * barrett_mu[j] + product[i + j];
            product[i + j] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        product[i + reduce_words] = static_cast<std::uint32_t>(carry);
    }
    Words quotient;
    std::copy_n(product.begin() + reduce_words, reduce_words, quotient.begin());

    // x less quotient times order, both modulo 2^288.
    Words taken{};
    for (int i = 0; i < reduce_words; ++i) {
        std::uint64_t carry = 0;
        for (int j = 0; i + j < reduce_words; ++j) {
            carry += std::uint64_t{quotient[i]} * order_words[j] + taken[i + j];
            taken[i + j] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
    }
    Words rest;
    std::uint64_t borrow = 0;
    for (int i = 0; i < reduce_words; ++i) {
        const std::uint64_t difference = std::uint64_t{x[i]} - taken[i] - borrow;
        rest[i] = static_cast<std::uint32_t>(difference);
        borrow = difference >> 63;
    }
    subtract_order_if_fits(rest);
    subtract_order_if_fits(rest);

    Scalar result;
    for (std::size_t i = 0; i < result.size(); ++i) {
        result[i] = static_cast<std::uint8_t>(rest[i / 4] >> (8 * (i % 4)));
    }
    return result;
}

// (a * b + c) modulo the group order.
Scalar multiply_add(const Scalar& a, const Scalar& b, const Scalar& c) {
    std::array<std::uint32_t, 64> columns{};
    for (std::size_t i = 0; i < a.size(); ++i) {
        columns[i] += c[i];
        for (std::size_t j = 0; j < b.size(); ++j) {
            columns[i + j] += std::uint32_t{a[i]} * b[j];
        }
    }
    std::array<std::uint8_t, 64> wide;
    std::uint32_t carry = 0;
    for (std::size_t i = 0; i < wide.size(); ++i, carry >>= 8) {
        carry += columns[i];
        wide[i] = static_cast<std::uint8_t>(carry);
    }
    return reduce(wide);
}

bool is_below_order(const Scalar& scalar) {
    return std::lexicographical_compare(scalar.rbegin(), scalar.rend(), group_order.rbegin(), group_order.rend());
}

// The hashes of a signature read one buffer of 64 + n bytes, the message from byte 64 on: the nonce's hash the prefix
// and the message in bytes 32 on, the challenge's R, the key and the message.
Bytes message_buffer(ByteSpan message) {
    Bytes buffer(64 + message.size());
    std::ranges::copy(message, buffer.begin() + 64);
    return buffer;
}

struct Halves {
    Encoded first;
    Encoded second;
};

Halves split(const std::array<std::uint8_t, 64>& bytes) {
    Halves halves;
    std::copy_n(bytes.begin(), halves.first.size(), halves.first.begin());
    std::copy_n(bytes.begin() + halves.first.size(), halves.second.size(), halves.second.begin());
    return halves;
}

// The secret scalar, and the prefix from which each signature's nonce is made.
Halves expand(const Seed& seed) {
    Halves key = split(sha512(seed));
    key.first.front() &= 0xF8;
    key.first.back() = (key.first.back() & 0x7F) | 0x40;
    return key;
}

}  // namespace

PublicKey ed25519_public_key(const Seed& seed) {
    return encode_point(times_base(expand(seed).first));
}

Signature ed25519_sign(ByteSpan message, const Seed& seed, const PublicKey& public_key) {
    const auto [secret, prefix] = expand(seed);
    Bytes buffer = message_buffer(message);
    std::ranges::copy(prefix, buffer.begin() + 32);
    const Scalar nonce = reduce(sha512(ByteSpan(buffer).subspan(32)));
    const Encoded r = encode_point(times_base(nonce));
    std::ranges::copy(public_key, std::ranges::copy(r, buffer.begin()).out);
    const Scalar s = multiply_add(reduce(sha512(buffer)), secret, nonce);

    Signature signature;
    std::ranges::copy(s, std::ranges::copy(r, signature.begin()).out);
    return signature;
}

bool ed25519_verify(ByteSpan message, const Signature& signature, const PublicKey& public_key) {
    const auto [r, s] = split(signature);
    if (!is_below_order(s)) return false;
    Point negated_key;
    if (!decode_negated(public_key, negated_key)) return false;
    // R is never decoded: it is compared with the canonical encoding of [s]B - [k]A, which a non-canonical R never
    // equals. There is no cofactor.
    Bytes buffer = message_buffer(message);
    std::ranges::copy(public_key, std::ranges::copy(r, buffer.begin()).out);
    const Scalar k = reduce(sha512(buffer));
    return equal_constant_time(encode_point(combine(s, k, negated_key), Inversion::public_value), r);
}

}  // namespace eng
