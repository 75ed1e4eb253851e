// Arithmetic modulo 2^255 - 19, for Ed25519. Nothing here branches on a value. Private to this folder.
#pragma once

#include <array>
#include <cstdint>

namespace eng::curve {

using Encoded = std::array<std::uint8_t, 32>;

// Five limbs of 51 bits, least significant first. Every operation leaves each limb below 2^52.
struct Field {
    std::uint64_t limb[5] = {};
};

constexpr Field zero{};
constexpr Field one{{1}};
constexpr Field sqrt_minus_one{{0x61b274a0ea0b0, 0xd5a5fc8f189d, 0x7ef5e9cbd0c60, 0x78595a6804c9e, 0x2b8324804fc1d}};

Field operator+(const Field& a, const Field& b);
Field operator-(const Field& a, const Field& b);
Field operator*(const Field& a, const Field& b);

Field invert(const Field& a);
// a^((p - 5) / 8), the heart of a square root.
Field power_p58(const Field& a);

// `b` when `take_b`, else `a`.
Field select(const Field& a, const Field& b, bool take_b);

// Little-endian. Decoding ignores the top bit; encoding gives the one canonical form.
Field decode(const Encoded& bytes);
Encoded encode(const Field& a);

}  // namespace eng::curve
