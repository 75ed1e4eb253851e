// Noise for textures. Everything here depends on its arguments alone, and repeats when u or v grows by 1, so a
// texture that samples 0..1 in both directions tiles.
#pragma once

#include <cstdint>

namespace sample {

// A well-mixed number for a lattice point, and the same as a share in 0..1.
uint32_t hash(int x, int y, uint32_t seed);
float white_noise(int x, int y, uint32_t seed);

// How many features fit across the tile. Unequal counts stretch them, as for wood grain or brushed metal.
struct Frequency {
    int u, v;

    constexpr Frequency(int both) : u(both), v(both) {}
    constexpr Frequency(int along_u, int along_v) : u(along_u), v(along_v) {}
};

// Smooth hills and hollows in 0..1, around 0.5.
float smooth_noise(float u, float v, Frequency frequency, uint32_t seed);

// Octaves of smooth_noise, each twice as fine as the last and `roughness` times as strong; 0..1, around 0.5.
float fractal_noise(float u, float v, Frequency frequency, int octaves, uint32_t seed, float roughness = 0.5f);

// The plane divided among scattered points: cobbles, cracks, camouflage. Distances are in cell widths.
struct Cell {
    float distance = 0;  // to the nearest point
    float edge = 0;      // 0 on the border between two cells, growing inwards
    float shade = 0;     // 0..1, the same all over one cell
};
Cell cell_noise(float u, float v, Frequency frequency, uint32_t seed);

}  // namespace sample
