// Tiling textures of plaster, stone, concrete and fired clay.
#include <cmath>

#include "Engine/Math/Angles.h"
#include "Tools/SampleData/Maps/Textures/Painters.h"
#include "Tools/SampleData/Maps/Textures/Relief.h"

namespace sample::maps::paint {
namespace {

// What bricks, ashlar and flagstones differ in; laid_blocks does the rest the same way for each.
struct Bond {
    // The count of rows must stay even. Odd rows are shifted by half a block, so with an odd count
    // two unshifted rows would meet where the texture repeats.
    Frequency blocks;
    float joint;      // half its width, as a share of the texture's side
    float variation;  // from block to block
    int side = texture_side;
};

eng::Image laid_blocks(const Texture& texture, Bond bond) {
    const uint32_t seed = seed_of(texture);
    const auto shader = [&](float u, float v) {
        const Block block = block_at(u, v, bond.blocks, 0.5f, seed);
        // One noise roughens the edge of the joint, tints the stone and adds to the height, so the
        // three agree with each other.
        const float pitting = fractal_noise(u, v, 24, 2, seed);
        // With a joint of 0.0045 the stone begins to show at 0.00225 from the edge and is full at
        // 0.0081. Pitting of 0.5 leaves the edge where it is; 0 or 1 moves it by 0.0045.
        const float face =
            smoothstep(bond.joint * 0.5f, bond.joint * 1.8f, block.edge + (pitting - 0.5f) * bond.joint * 2);
        const Colour stone = texture.main.shaded(vary(block.shade, bond.variation) * vary(pitting, 0.08f));
        // Applied after stone and joint are mixed, so that it runs across both.
        const float weathering = vary(smooth_noise(u, v, 3, seed), 0.08f) * grain(u, v, 0.025f);
        return Texel{mix(texture.second, stone, face).shaded(weathering), face * 0.8f + pitting * 0.7f};
    };
    return relief(shader, bond.side);
}

}  // namespace

eng::Image plaster(const Texture& texture) {
    const uint32_t seed = seed_of(texture);
    return relief([&](float u, float v) {
        const float stain = smoothstep(0.42f, 0.85f, fractal_noise(u, v, {4, 3}, 4, seed, 0.65f));
        // A seed of its own keeps the trowel marks from following the stains. Only the trowel
        // marks give height; stains are flat.
        const float trowel = fractal_noise(u, v, 20, 2, seed + 1);
        return Texel{mix(texture.main, texture.second, stain * 0.7f).shaded(grain(u, v, 0.018f)), trowel * 0.7f};
    });
}

eng::Image bricks(const Texture& texture) {
    return laid_blocks(texture, {{6, 16}, 0.0045f, 0.15f});
}

eng::Image ashlar(const Texture& texture) {
    return laid_blocks(texture, {{3, 6}, 0.0045f, 0.08f});
}

eng::Image flagstones(const Texture& texture) {
    return laid_blocks(texture, {{5, 6}, 0.003f, 0.07f, large_texture_side});
}

eng::Image cobbles(const Texture& texture) {
    const uint32_t seed = seed_of(texture);
    const auto shader = [&](float u, float v) {
        const Cell stone = cell_noise(u, v, {12, 14}, seed);
        const float face = smoothstep(0.03f, 0.14f, stone.edge);
        const float mottle = smooth_noise(u, v, 48, seed);
        const Colour colour = texture.main.shaded(vary(stone.shade, 0.13f) * vary(mottle, 0.07f));
        // The colour is full at 0.14 from the edge, but the height climbs until 0.4, so a stone
        // goes on rounding inside its coloured face.
        return Texel{mix(texture.second, colour, face).shaded(grain(u, v, 0.035f)),
                     smoothstep(0, 0.4f, stone.edge) * 2.2f + mottle * 0.4f};
    };
    return relief(shader, large_texture_side);
}

// Cast concrete, with the marks of its formwork.
eng::Image panels(const Texture& texture) {
    const uint32_t seed = seed_of(texture);
    return relief([&](float u, float v) {
        const Block panel = block_at(u, v, 2, 0, seed);
        const float face = smoothstep(0.001f, 0.007f, panel.edge);
        // Folding the panel about its middle lets one distance serve four holes, at 0.14 and 0.86
        // of its width and height.
        const float from_tie = std::hypot(std::abs(panel.u - 0.5f) - 0.36f, std::abs(panel.v - 0.5f) - 0.36f);
        const float solid = face * smoothstep(0.008f, 0.022f, from_tie);
        // The noise is stretched into tall, narrow streaks, strongest at the top of a panel and
        // down to 0.3 of that at its foot.
        const float streak = smoothstep(0.45f, 0.9f, fractal_noise(u, v, {18, 2}, 2, seed)) * (1 - panel.v * 0.7f);
        const float mottle = fractal_noise(u, v, 6, 3, seed + 1, 0.7f);
        const float shade =
            vary(panel.shade, 0.035f) * vary(mottle, 0.11f) * mix(0.74f, 1, solid) * grain(u, v, 0.025f);
        return Texel{mix(texture.main, texture.second, streak * 0.6f).shaded(shade), solid * 0.7f};
    });
}

eng::Image chequers(const Texture& texture) {
    // It must be even: tile 5 then differs in colour from tile 0, its neighbour across the seam.
    constexpr int tiles = 6;
    const uint32_t seed = seed_of(texture);
    return relief([&](float u, float v) {
        const Block tile = block_at(u, v, tiles, 0, seed);
        const bool odd = (static_cast<int>(u * tiles) + static_cast<int>(v * tiles)) % 2 != 0;
        const float face = smoothstep(0.001f, 0.006f, tile.edge);
        const float shade = vary(tile.shade, 0.04f) * vary(fractal_noise(u, v, 5, 2, seed), 0.08f) * mix(0.7f, 1, face);
        return Texel{(odd ? texture.second : texture.main).shaded(shade), face * 0.5f};
    });
}

eng::Image roof_tiles(const Texture& texture) {
    const uint32_t seed = seed_of(texture);
    return relief([&](float u, float v) {
        const Block tile = block_at(u, v, {8, 6}, 0, seed);
        const float arch = std::sin(tile.u * eng::pi);
        // The dark start of each tile, up to 0.22 of its length, reads as the shadow of the row
        // above.
        const float shade = mix(0.68f, 1.06f, arch) * mix(0.62f, 1, smoothstep(0, 0.22f, tile.v)) * grain(u, v, 0.03f);
        // Squaring favours the main colour: a shade of 0.5 mixes in just 0.25 of the second. The
        // height grows along the tile and drops at the next row, which makes the overlap.
        return Texel{mix(texture.main, texture.second, tile.shade * tile.shade).shaded(shade), arch * 2 + tile.v};
    });
}

}  // namespace sample::maps::paint
