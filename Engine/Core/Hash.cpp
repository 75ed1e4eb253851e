// SHA-256 and SHA-512 (FIPS 180-4) are one algorithm on words of two sizes.
#include "Engine/Core/Hash.h"

#include <algorithm>
#include <bit>

namespace eng {
namespace {

// The fractions of the square roots and of the cube roots of the first primes. SHA-256 uses their upper halves.
constexpr std::uint64_t initial_state[8] = {
    0x6a09e667f3bcc908, 0xbb67ae8584caa73b, 0x3c6ef372fe94f82b, 0xa54ff53a5f1d36f1,
    0x510e527fade682d1, 0x9b05688c2b3e6c1f, 0x1f83d9abfb41bd6b, 0x5be0cd19137e2179,
};
// SHA-512 uses all 80, one for each round; SHA-256 stops after the first 64.
constexpr std::uint64_t round_constants[80] = {
    0x428a2f98d728ae22, 0x7137449123ef65cd, 0xb5c0fbcfec4d3b2f, 0xe9b5dba58189dbbc, 0x3956c25bf348b538,
    0x59f111f1b605d019, 0x923f82a4af194f9b, 0xab1c5ed5da6d8118, 0xd807aa98a3030242, 0x12835b0145706fbe,
    0x243185be4ee4b28c, 0x550c7dc3d5ffb4e2, 0x72be5d74f27b896f, 0x80deb1fe3b1696b1, 0x9bdc06a725c71235,
    0xc19bf174cf692694, 0xe49b69c19ef14ad2, 0xefbe4786384f25e3, 0x0fc19dc68b8cd5b5, 0x240ca1cc77ac9c65,
    0x2de92c6f592b0275, 0x4a7484aa6ea6e483, 0x5cb0a9dcbd41fbd4, 0x76f988da831153b5, 0x983e5152ee66dfab,
    0xa831c66d2db43210, 0xb00327c898fb213f, 0xbf597fc7beef0ee4, 0xc6e00bf33da88fc2, 0xd5a79147930aa725,
    0x06ca6351e003826f, 0x142929670a0e6e70, 0x27b70a8546d22ffc, 0x2e1b21385c26c926, 0x4d2c6dfc5ac42aed,
    0x53380d139d95b3df, 0x650a73548baf63de, 0x766a0abb3c77b2a8, 0x81c2c92e47edaee6, 0x92722c851482353b,
    0xa2bfe8a14cf10364, 0xa81a664bbc423001, 0xc24b8b70d0f89791, 0xc76c51a30654be30, 0xd192e819d6ef5218,
    0xd69906245565a910, 0xf40e35855771202a, 0x106aa07032bbd1b8, 0x19a4c116b8d2d0c8, 0x1e376c085141ab53,
    0x2748774cdf8eeb99, 0x34b0bcb5e19b48a8, 0x391c0cb3c5c95a63, 0x4ed8aa4ae3418acb, 0x5b9cca4f7763e373,
    0x682e6ff3d6b2b8a3, 0x748f82ee5defb2fc, 0x78a5636f43172f60, 0x84c87814a1f0ab72, 0x8cc702081a6439ec,
    0x90befffa23631e28, 0xa4506cebde82bde9, 0xbef9a3f7b2c67915, 0xc67178f2e372532b, 0xca273eceea26619c,
    0xd186b8c721c0c207, 0xeada7dd6cde0eb1e, 0xf57d4f7fee6ed178, 0x06f067aa72176fba, 0x0a637dc5a2c898a6,
    0x113f9804bef90dae, 0x1b710b35131c471b, 0x28db77f523047d84, 0x32caab7b40c72493, 0x3c9ebe0a15c9bebc,
    0x431d67c49c100d4c, 0x4cc5d4becb3e42b6, 0x597f299cfc657e2a, 0x5fcb6fab3ad6faec, 0x6c44198c4a475817,
};

// Three distances in bits. `sum` rotates by all of them, while `sigma` rotates by two and shifts
// by the third.
struct Rotations {
    int first;
    int second;
    int third;
};

// What sets the two algorithms apart, handed to compress and digest_of as a template argument:
// word size, number of rounds and distances. Block, length field and digest sizes all follow from
// the size of Word.
struct Sha256 {
    using Word = std::uint32_t;
    static constexpr int rounds = 64;
    static constexpr Rotations sum0{2, 13, 22}, sum1{6, 11, 25}, sigma0{7, 18, 3}, sigma1{17, 19, 10};
};

struct Sha512 {
    using Word = std::uint64_t;
    static constexpr int rounds = 80;
    static constexpr Rotations sum0{28, 34, 39}, sum1{14, 18, 41}, sigma0{1, 8, 7}, sigma1{19, 61, 6};
};

// The shift is 32 for a 32-bit word and 0 for a 64-bit one, so 0x6a09e667f3bcc908 becomes
// 0x6a09e667 or stays whole.
template <class Word>
constexpr Word upper_bits(std::uint64_t constant) {
    return static_cast<Word>(constant >> (64 - 8 * sizeof(Word)));
}

template <class Word>
Word sum(Word x, Rotations by) {
    return std::rotr(x, by.first) ^ std::rotr(x, by.second) ^ std::rotr(x, by.third);
}

template <class Word>
Word sigma(Word x, Rotations by) {
    return std::rotr(x, by.first) ^ std::rotr(x, by.second) ^ (x >> by.third);
}

// Built byte by byte, so neither the machine's byte order nor the alignment of `bytes` matters.
template <class Word>
Word load_big_endian(const std::uint8_t* bytes) {
    Word word = 0;
    for (std::size_t i = 0; i < sizeof(Word); ++i) {
        word = word << 8 | bytes[i];
    }
    return word;
}

template <class Word>
void store_big_endian(std::uint8_t* bytes, Word word) {
    for (std::size_t i = sizeof(Word); i-- > 0; word >>= 8) {
        bytes[i] = static_cast<std::uint8_t>(word);
    }
}

// Mixes one block of 16 words into `state`. Additions wrap at the word size, as the algorithm
// requires, which is why Word must be unsigned.
template <class Sha, class Word = typename Sha::Word>
void compress(std::array<Word, 8>& state, const std::uint8_t* block) {
    Word schedule[Sha::rounds];
    for (int i = 0; i < 16; ++i) {
        schedule[i] = load_big_endian<Word>(block + i * sizeof(Word));
    }
    // Each later word comes from four earlier ones, the furthest 16 back, so the first 16 must be
    // loaded before this loop.
    for (int i = 16; i < Sha::rounds; ++i) {
        schedule[i] = sigma(schedule[i - 2], Sha::sigma1) + schedule[i - 7] + sigma(schedule[i - 15], Sha::sigma0) +
                      schedule[i - 16];
    }

    std::array<Word, 8> working = state;
    for (int i = 0; i < Sha::rounds; ++i) {
        // A copy, not references: `working` is assigned below from these old values.
        const auto [a, b, c, d, e, f, g, h] = working;
        const Word choice = (e & f) ^ (~e & g);
        const Word majority = (a & b) ^ (a & c) ^ (b & c);
        const Word mixed = h + sum(e, Sha::sum1) + choice + upper_bits<Word>(round_constants[i]) + schedule[i];
        // Every word moves one place along and `h` drops out; only the first and the fifth take in
        // new material.
        working = {mixed + sum(a, Sha::sum0) + majority, a, b, c, d + mixed, e, f, g};
    }
    // Adding the state from before the rounds chains this block to those before it.
    for (std::size_t i = 0; i < state.size(); ++i) {
        state[i] += working[i];
    }
}

// Hashes the full blocks where they lie, then a padded copy of what is left, and writes the state
// out big-endian.
template <class Sha, class Word = typename Sha::Word>
std::array<std::uint8_t, 8 * sizeof(Word)> digest_of(ByteSpan bytes) {
    constexpr std::size_t block_bytes = 16 * sizeof(Word);
    constexpr std::size_t length_bytes = 2 * sizeof(Word);
    // Taken first, because the loop below shrinks `bytes` to the unhashed rest.
    const std::uint64_t length_in_bits = 8 * std::uint64_t{bytes.size()};

    std::array<Word, 8> state;
    std::ranges::transform(initial_state, state.begin(), upper_bits<Word>);
    // Leaves less than one block, possibly nothing; the tail is hashed even then, so empty input
    // still gets its padding.
    for (; bytes.size() >= block_bytes; bytes = bytes.subspan(block_bytes)) {
        compress<Sha>(state, bytes.data());
    }

    // The rest, a one bit, zeros, and the length: one block when they fit, else two.
    std::uint8_t tail[2 * block_bytes] = {};
    std::ranges::copy(bytes, tail);
    tail[bytes.size()] = 0x80;
    // The one bit takes a byte of its own, hence the strict comparison. With SHA-256, 55 bytes + 1
    // + 8 fill one block of 64 exactly, and 56 bytes need two. With SHA-512 the last size to fit
    // in one block is 111.
    const std::size_t tail_bytes = bytes.size() < block_bytes - length_bytes ? block_bytes : 2 * block_bytes;
    // The length goes in the last 8 bytes of the last block. SHA-512's length field has 16, and
    // its upper 8 stay zero from the initialization of `tail`.
    store_big_endian(tail + tail_bytes - sizeof length_in_bits, length_in_bits);
    for (std::size_t at = 0; at < tail_bytes; at += block_bytes) {
        compress<Sha>(state, tail + at);
    }

    std::array<std::uint8_t, 8 * sizeof(Word)> digest;
    for (std::size_t i = 0; i < state.size(); ++i) {
        store_big_endian(&digest[i * sizeof(Word)], state[i]);
    }
    return digest;
}

}  // namespace

Sha256Digest sha256(ByteSpan bytes) {
    return digest_of<Sha256>(bytes);
}

Sha512Digest sha512(ByteSpan bytes) {
    return digest_of<Sha512>(bytes);
}

// Gathers the differing bits of all bytes instead of stopping at the first difference, so the
// loop's length does not tell where two values part. Unequal sizes return at once, so the size
// itself is not hidden. Two empty spans are equal.
bool equal_constant_time(ByteSpan a, ByteSpan b) {
    if (a.size() != b.size()) return false;
    unsigned difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        difference |= a[i] ^ b[i];
    }
    return difference == 0;
}

}  // namespace eng
