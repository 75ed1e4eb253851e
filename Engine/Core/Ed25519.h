// Ed25519 signatures (RFC 8032, the pure variant).
#pragma once

#include <array>

#include "Engine/Core/Bytes.h"

namespace eng {

using Seed = std::array<std::uint8_t, 32>;
using PublicKey = std::array<std::uint8_t, 32>;
using Signature = std::array<std::uint8_t, 64>;

PublicKey ed25519_public_key(const Seed& seed);
// `public_key` must be the seed's own.
Signature ed25519_sign(ByteSpan message, const Seed& seed, const PublicKey& public_key);
// Refuses, besides a wrong signature, an s of the group's order or more and a key whose y belongs to no point. A key is
// taken as written: a y of p or more is reduced, and x = 0 with the sign bit set is accepted.
bool ed25519_verify(ByteSpan message, const Signature& signature, const PublicKey& public_key);

}  // namespace eng
