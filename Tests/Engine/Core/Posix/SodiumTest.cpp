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
    for (std::size_t size = 1; size <= 300; ++size) {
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
        ASSERT_EQ(ed25519_sign(message, seed, key), signature);
        ASSERT_TRUE(ed25519_verify(message, signature, key));

        std::uint8_t& damaged = size % 2 ? signature[random() % signature.size()] : key[random() % key.size()];
        damaged ^= 1 << random() % 8;
        ASSERT_FALSE(ed25519_verify(message, signature, key));
    }
}

}  // namespace
}  // namespace eng
