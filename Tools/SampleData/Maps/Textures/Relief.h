// What the painters of tiling textures share. They give a colour and a height for each point, and the heights are
// turned into light from the upper left, since the game has no normal maps.
#pragma once

#include <functional>

#include "Tools/SampleData/Kit/Noise.h"
#include "Tools/SampleData/Maps/Textures/Texture.h"

namespace sample::maps {

constexpr int texture_side = 256;
constexpr int large_texture_side = 512;

struct Texel {
    Colour colour;
    float height = 0;  // a step of 1 from one pixel to the next makes a strong edge
};

eng::Image relief(const std::function<Texel(float u, float v)>& shader, int side = texture_side);

// Differs from texture to texture, so that two of one pattern are not alike.
uint32_t seed_of(const Texture& texture);

// A factor within `amount` of 1, for a share in 0..1.
constexpr float vary(float share, float amount) {
    return 1 + (share * 2 - 1) * amount;
}

// The same from pixel to pixel.
float grain(float u, float v, float amount);

float fraction(float value);

// 0 on whole numbers and 0.5 halfway between them.
float from_whole(float value);

// A point's place in a pattern of blocks that are laid in rows.
struct Block {
    float shade;  // 0..1, the same all over one block
    float edge;   // the distance to its border, as a share of the texture's side
    float u, v;   // 0..1 within the block
};

// Every other row is shifted by `stagger` blocks.
Block block_at(float u, float v, Frequency blocks, float stagger, uint32_t seed);

}  // namespace sample::maps
