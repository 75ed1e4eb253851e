// Small generators whose sequences are the same everywhere. Not for secrets: see random_bytes.
#pragma once

#include <cstdint>

namespace eng {

// One step of xorshift64*; answers the high half of its output. The state must not be 0.
constexpr std::uint32_t xorshift64_star(std::uint64_t& state) {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return static_cast<std::uint32_t>((state * 0x2545F4914F6CDD1DULL) >> 32);
}

// One step of the 32-bit linear congruential generator; answers the new state, whose low bits are poor.
constexpr std::uint32_t lcg_next(std::uint32_t& state) {
    state = state * 1664525U + 1013904223U;
    return state;
}

// SplitMix64's output step: scatters the bits of a counter or a weak seed.
constexpr std::uint64_t splitmix64(std::uint64_t value) {
    value += 0x9E3779B97F4A7C15ULL;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31);
}

}  // namespace eng
