// Gradient and cell noise on a lattice that wraps round.
#include "Tools/SampleData/Kit/Noise.h"

#include <algorithm>
#include <cmath>

#include "Tools/SampleData/Kit/Colour.h"

namespace sample {
namespace {

// A place on one axis of the lattice: the cell it is in, and how far through it.
struct LatticePlace {
    int cell;
    float within;
    int period;

    // Only the fraction of the position counts, which makes the noise repeat. With 4 cells, 2.3
    // becomes 1.2: cell 1, 0.2 of the way through. A tiny negative position can round up to
    // exactly 1, and min() then keeps it in the last cell.
    LatticePlace(float position, int cells) : period(cells) {
        const float scaled = (position - std::floor(position)) * static_cast<float>(cells);
        cell = std::min(static_cast<int>(scaled), cells - 1);
        within = scaled - static_cast<float>(cell);
    }

    // The cell at most one step away.
    int neighbour(int step) const {
        // Correct for steps of -1, 0 and 1 only. With a period of 1 each of them leads back to
        // cell 0.
        const int next = cell + step;
        if (next < 0) return period - 1;
        return next < period ? next : 0;
    }
};

float low_share(uint32_t bits) {
    return static_cast<float>(bits & 0xFFFF) / 65535.0f;
}
float high_share(uint32_t bits) {
    return low_share(bits >> 16);
}
float fade(float share) {
    // Slope and curvature are both 0 at 0 and at 1, so neighbouring cells join without a visible
    // crease.
    return share * share * share * (share * (share * 6 - 15) + 10);
}

}  // namespace

uint32_t hash(int x, int y, uint32_t seed) {
    // Unsigned arithmetic wraps, so negative coordinates are fine. Adding 1 to the seed keeps
    // hash(0, 0, 0) from being 0, a value that the mixing steps below would pass on unchanged.
    uint32_t bits = static_cast<uint32_t>(x) * 0x9E3779B1u + static_cast<uint32_t>(y) * 0x85EBCA77u;
    bits += (seed + 1) * 0xC2B2AE3Du;
    bits = (bits ^ (bits >> 16)) * 0x7FEB352Du;
    bits = (bits ^ (bits >> 15)) * 0x846CA68Bu;
    return bits ^ (bits >> 16);
}

float white_noise(int x, int y, uint32_t seed) {
    return high_share(hash(x, y, seed));
}

float smooth_noise(float u, float v, Frequency frequency, uint32_t seed) {
    const LatticePlace x(u, frequency.u);
    const LatticePlace y(v, frequency.v);
    // What one corner of the cell contributes: the two halves of its hash make a slope of -1..1
    // along each axis, multiplied by the distance from that corner. The contribution is 0 at the
    // corner itself, so every lattice point comes out at 0.5.
    const auto slope_from = [&](int right, int down) {
        const uint32_t bits = hash(x.neighbour(right), y.neighbour(down), seed);
        return (low_share(bits) * 2 - 1) * (x.within - static_cast<float>(right)) +
               (high_share(bits) * 2 - 1) * (y.within - static_cast<float>(down));
    };
    const float across = fade(x.within);
    const float top = mix(slope_from(0, 0), slope_from(1, 0), across);
    const float bottom = mix(slope_from(0, 1), slope_from(1, 1), across);
    // Steep slopes that agree can carry the sum beyond the range, hence the clamp.
    return std::clamp(0.5f + mix(top, bottom, fade(y.within)), 0.0f, 1.0f);
}

float fractal_noise(float u, float v, Frequency frequency, int octaves, uint32_t seed, float roughness) {
    float sum = 0;
    float total_weight = 0;
    float weight = 1;
    for (int octave = 0; octave < octaves; ++octave) {
        // Gradient noise is flat on its lattice points; shifting each octave keeps those from lining up.
        const uint32_t bits = hash(octave, 0, seed);
        // The shift does not spoil the tiling, because LatticePlace drops whole units and doubling
        // the frequency keeps a whole number of cells.
        sum += weight * smooth_noise(u + low_share(bits), v + high_share(bits), frequency, bits);
        total_weight += weight;
        weight *= roughness;
        frequency = {frequency.u * 2, frequency.v * 2};
    }
    // Dividing by the weights keeps the range: three octaves at roughness 0.5 add up to 1.75. With
    // no octaves the result is the middle value.
    return total_weight > 0 ? sum / total_weight : 0.5f;
}

Cell cell_noise(float u, float v, Frequency frequency, uint32_t seed) {
    constexpr float scatter = 0.8f;  // of a cell's width; more would need a wider search
    const LatticePlace x(u, frequency.u);
    const LatticePlace y(v, frequency.v);
    float nearest = INFINITY;
    float second = INFINITY;
    uint32_t owner = 0;
    for (int down = -1; down <= 1; ++down) {
        for (int right = -1; right <= 1; ++right) {
            const uint32_t bits = hash(x.neighbour(right), y.neighbour(down), seed);
            // Each cell holds one point, between 0.1 and 0.9 of the way across it, measured here
            // from the sampled place in cell widths.
            const float dx = static_cast<float>(right) + 0.5f + (low_share(bits) - 0.5f) * scatter - x.within;
            const float dy = static_cast<float>(down) + 0.5f + (high_share(bits) - 0.5f) * scatter - y.within;
            const float squared = dx * dx + dy * dy;
            // Must run before `nearest` changes, so that a beaten nearest becomes the second. With
            // 0.09 and 0.25 known, 0.04 makes the second 0.09 and then the nearest 0.04, while
            // 0.16 would replace only the second.
            second = std::min(second, std::max(nearest, squared));
            if (squared < nearest) {
                nearest = squared;
                // The hash comes from the wrapped cell, so a cell cut by the tile's border has the
                // same shade on both sides.
                owner = bits;
            }
        }
    }
    return {std::sqrt(nearest), std::sqrt(second) - std::sqrt(nearest), white_noise(0, 0, owner)};
}

}  // namespace sample
