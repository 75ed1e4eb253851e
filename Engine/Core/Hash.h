// SHA-256 and SHA-512, random bytes, and the comparison for secrets.
#pragma once

#include <array>

#include "Engine/Core/Bytes.h"

namespace eng {

using Sha256Digest = std::array<std::uint8_t, 32>;
using Sha512Digest = std::array<std::uint8_t, 64>;

Sha256Digest sha256(ByteSpan bytes);
Sha512Digest sha512(ByteSpan bytes);

// Fills the span from the system's generator. Answers the system's status: 0 on success.
int random_bytes(std::span<std::uint8_t> out);
// Where key pairs and nonces take their randomness: `random_bytes`, or a test's own.
using RandomSource = int (*)(std::span<std::uint8_t> out);

// Takes the same time wherever the two differ.
bool equal_constant_time(ByteSpan a, ByteSpan b);

}  // namespace eng
