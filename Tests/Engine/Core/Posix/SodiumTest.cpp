// Our hashes and signatures against libsodium's, on random inputs.
#include <gtest/gtest.h>
#include <sodium.h>

#include <random>

#include "Engine/Core/Ed25519.h"
#include "Engine/Core/Hash.h"

namespace eng {
namespace {

TEST(Sodium, AgreesOnHashesKeysAndSignatures) {
    ASSERT_GE(sodium_init(), 0);
    std::mt19937 random(2);
    const auto random_byte = [&] { return static_cast<std::uint8_t>(random()); };
    // Lengths from 1 to 2,000 meet each padding case of both hashes, whose blocks are 64 and 128
    // bytes, many times over. The generator's fixed seed makes a failure come again with the same
    // inputs.
    for (std::size_t size = 1; size <= 2000; ++size) {
        Bytes message(size);
        Seed seed;
        std::generate(message.begin(), message.end(), random_byte);
        std::generate(seed.begin(), seed.end(), random_byte);

        Sha256Digest short_digest;
        Sha512Digest long_digest;
        crypto_hash_sha256(short_digest.data(), message.data(), size);
        crypto_hash_sha512(long_digest.data(), message.data(), size);
        ASSERT_EQ(sha256(message), short_digest);
        ASSERT_EQ(sha512(message), long_digest);

        PublicKey key;
        Signature signature;
        unsigned char secret[crypto_sign_SECRETKEYBYTES];
        crypto_sign_seed_keypair(key.data(), secret, seed.data());
        crypto_sign_detached(signature.data(), nullptr, message.data(), size, secret);
        ASSERT_EQ(ed25519_public_key(seed), key);
        // Ed25519 draws no randomness when it signs, so both libraries must give the same 64
        // bytes, not merely signatures that each accepts.
        ASSERT_EQ(ed25519_sign(message, seed, key), signature);
        ASSERT_TRUE(ed25519_verify(message, signature, key));

        // A flipped bit of the signature or the key, or a random s (below 2^252) or R: refused by both alike.
        Signature damaged = signature;
        PublicKey damaged_key = key;
        switch (size % 4) {
            case 0: damaged[random() % damaged.size()] ^= 1 << random() % 8; break;
            case 1: damaged_key[random() % damaged_key.size()] ^= 1 << random() % 8; break;
            // The top byte of s stays as signed, so that in practice the random s is turned away
            // by the equation and not for being out of range.
            case 2: std::generate(damaged.begin() + 32, damaged.end() - 1, random_byte); break;
            case 3: std::generate(damaged.begin(), damaged.begin() + 32, random_byte); break;
        }
        const bool theirs = crypto_sign_verify_detached(damaged.data(), message.data(), size, damaged_key.data()) == 0;
        // Asserted first, so that a case where the damage changed nothing cannot pass as
        // agreement.
        ASSERT_FALSE(theirs);
        ASSERT_EQ(ed25519_verify(message, damaged, damaged_key), theirs) << size;
    }
}

}  // namespace
}  // namespace eng
