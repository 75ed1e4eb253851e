/*
 * Derives password digests with libgcrypt's scrypt and makes and digests random tokens.
 * hash_password() writes the cost, parallelism and salt beside the digest, and check_password()
 * reads them back to derive again, so raising the cost here leaves older passwords usable. Both go
 * through derive(), which sets the library up on first use.
 */
#include "Tools/LocalPlas/Service/Secrets.h"

#include <gcrypt.h>

#include <array>
#include <vector>

#include "Engine/Core/Encoding.h"
#include "Engine/Core/Hash.h"
#include "Engine/Core/Text.h"

namespace brn::localplas {
namespace {

// scrypt's cost and parallelism; r is the library's fixed 8. 2^14 takes some 16 MiB and a few tens of milliseconds.
constexpr unsigned long scrypt_cost = 16384;
constexpr unsigned long scrypt_parallel = 1;
constexpr std::size_t salt_bytes = 16;
constexpr std::size_t digest_bytes = 32;

// The static makes the setup run once, even when threads arrive together, and keeps its result.
// libgcrypt wants the version check before any other call.
bool ready() {
    static const bool done = [] {
        if (!gcry_check_version(GCRYPT_VERSION)) return false;
        gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
        gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
        return true;
    }();
    return done;
}

// For scrypt, libgcrypt takes the cost N in the place of the sub-algorithm and the parallelism in
// that of the iterations.
bool derive(std::string_view password, eng::ByteSpan salt, unsigned long cost, unsigned long parallel,
            std::span<std::uint8_t> out) {
    if (!ready()) return false;
    return gcry_kdf_derive(password.data(), password.size(), GCRY_KDF_SCRYPT, static_cast<int>(cost), salt.data(),
                           salt.size(), parallel, out.size(), out.data()) == 0;
}

}  // namespace

std::string hash_password(std::string_view password) {
    std::array<std::uint8_t, salt_bytes> salt{};
    std::array<std::uint8_t, digest_bytes> digest{};
    // A failure gives "", which check_password() refuses for any password, as it lacks the five
    // parts.
    if (eng::random_bytes(salt) != 0 || !derive(password, salt, scrypt_cost, scrypt_parallel, digest)) return {};
    return eng::stringf("scrypt$%lu$%lu$%s$%s", scrypt_cost, scrypt_parallel, eng::to_hex(salt).c_str(),
                        eng::to_hex(digest).c_str());
}

bool check_password(std::string_view password, std::string_view stored) {
    const std::vector<std::string_view> parts = eng::split_trimmed(stored, '$', false);
    int cost = 0;
    int parallel = 0;
    if (parts.size() != 5 || parts[0] != "scrypt" || !eng::parse_int(parts[1], cost) ||
        !eng::parse_int(parts[2], parallel) || cost < 2 || parallel < 1) {
        return false;
    }
    std::vector<std::uint8_t> salt(parts[3].size() / 2);
    std::vector<std::uint8_t> expected(parts[4].size() / 2);
    std::vector<std::uint8_t> digest(expected.size());
    // An empty digest is refused, because two empty digests would compare as equal and let any
    // password in.
    if (expected.empty() || !eng::from_hex(parts[3], salt) || !eng::from_hex(parts[4], expected)) return false;
    if (!derive(password, salt, static_cast<unsigned long>(cost), static_cast<unsigned long>(parallel), digest)) {
        return false;
    }
    // The time taken does not tell how many leading bytes agree.
    return eng::equal_constant_time(digest, expected);
}

// Gives two hex digits a byte, so 20 bytes make 40 characters. Callers must treat "" as a failure.
std::string random_token(std::size_t bytes) {
    std::vector<std::uint8_t> random(bytes);
    if (eng::random_bytes(random) != 0) return {};
    return eng::to_hex(random);
}

std::string token_digest(std::string_view token) {
    return eng::to_hex(eng::sha256(eng::bytes_of(token)));
}

}  // namespace brn::localplas
