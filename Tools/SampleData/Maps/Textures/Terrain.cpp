// Tiling textures of ground, rock, foliage and water.
#include <cmath>

#include "Engine/Math/Angles.h"
#include "Tools/SampleData/Maps/Textures/Painters.h"
#include "Tools/SampleData/Maps/Textures/Relief.h"

namespace sample::maps::paint {

// Paints natural surfaces by giving relief a shader that is asked for a colour and a height at
// each point. The shaders sample smooth, fractal and cell noise at that point, use the results to
// blend the texture's main and second colours, and mostly reuse the same values as height, so that
// light and colour agree. The seed comes from the texture, and seed + 1 gives a second noise that
// does not follow the first.
eng::Image earth(const Texture& texture) {
    const uint32_t seed = seed_of(texture);
    return relief([&](float u, float v) {
        const float lumps = fractal_noise(u, v, 7, 4, seed, 0.7f);
        const Cell pebbles = cell_noise(u, v, 26, seed);
        // A shade of 0.5 gives -0.3, which no distance can be under, so the cell stays bare. A
        // shade of 1 gives 0.3: the pebble is solid up to 0.18 from its centre and gone at 0.3.
        const float size = (pebbles.shade - 0.75f) * 1.2f;  // most cells have none
        const float pebble = smoothstep(size, size - 0.12f, pebbles.distance);
        const Colour soil = mix(texture.main, texture.second, smoothstep(0.35f, 0.75f, lumps));
        return Texel{soil.shaded(mix(1, 1.1f, pebble) * grain(u, v, 0.045f)), lumps * 1.6f + pebble};
    });
}

eng::Image gravel(const Texture& texture) {
    const uint32_t seed = seed_of(texture);
    return relief([&](float u, float v) {
        const Cell stone = cell_noise(u, v, 44, seed);
        // Falls to 0 at the border between stones, where the second colour shows as the gap and
        // the height drops.
        const float face = smoothstep(0, 0.3f, stone.edge);
        const Colour colour = mix(texture.second, texture.main.shaded(vary(stone.shade, 0.16f)), face);
        return Texel{colour.shaded(vary(smooth_noise(u, v, 5, seed), 0.07f)), face * 0.6f};
    });
}

eng::Image turf(const Texture& texture) {
    const uint32_t seed = seed_of(texture);
    return relief([&](float u, float v) {
        const float dry = smoothstep(0.35f, 0.8f, fractal_noise(u, v, 5, 3, seed, 0.7f));
        // The two noises are stretched in opposite directions, so the blades cross. Halving the
        // sum keeps it in the 0..1 that vary expects.
        const float blades = (smooth_noise(u, v, {96, 40}, seed) + smooth_noise(u, v, {44, 90}, seed + 1)) / 2;
        const Colour colour = mix(texture.main, texture.second, dry * 0.8f);
        return Texel{colour.shaded(vary(blades, 0.26f) * grain(u, v, 0.04f)), blades};
    });
}

// Sand or snow that the wind has rippled.
eng::Image drifts(const Texture& texture) {
    const uint32_t seed = seed_of(texture);
    return relief([&](float u, float v) {
        const float bend = fractal_noise(u, v, 3, 3, seed);
        // The factors 15 and 4 must stay whole, so that the wave has finished a full turn where
        // the texture meets its own copy. The bend pushes the ripples out of line by up to 2.2
        // waves.
        const float ripple = 0.5f + 0.5f * std::sin(2 * eng::pi * (15 * v + 4 * u + 2.2f * bend));
        // The second noise fades the ripples out in places, leaving smooth patches.
        const float depth = ripple * smoothstep(0.25f, 0.75f, smooth_noise(u, v, 4, seed + 1));
        const Colour colour = mix(texture.main, texture.second, depth * 0.22f + bend * 0.7f);
        return Texel{colour.shaded(grain(u, v, 0.035f)), depth * 0.4f};
    });
}

eng::Image strata(const Texture& texture) {
    const uint32_t seed = seed_of(texture);
    return relief([&](float u, float v) {
        const float rough = fractal_noise(u, v, 8, 4, seed, 0.6f);
        // One cell along u against seven along v makes wide, flat layers, and the rough noise
        // moves the lookup by up to 0.05 so that they waver.
        const float layer = fractal_noise(u, v + rough * 0.05f, {1, 7}, 2, seed + 1);
        const Cell slab = cell_noise(u + rough * 0.06f, v + rough * 0.03f, {4, 8}, seed);
        const float whole = smoothstep(0, 0.06f, slab.edge);
        const Colour colour = mix(texture.main, texture.second, smoothstep(0.3f, 0.8f, layer));
        return Texel{colour.shaded(vary(slab.shade, 0.06f) * mix(0.88f, 1, whole) * grain(u, v, 0.03f)),
                     rough * 3.5f + slab.shade * 0.7f};
    });
}

eng::Image leaves(const Texture& texture) {
    const uint32_t seed = seed_of(texture);
    return relief([&](float u, float v) {
        const Cell leaf = cell_noise(u, v, {22, 18}, seed);
        // The edges are given in falling order: 1 up to 0.2 from the leaf's centre, 0 from 0.85. A
        // leaf of shade 0 still reaches 0.35, so it stays visible among brighter ones.
        const float lit = smoothstep(0.85f, 0.2f, leaf.distance) * mix(0.35f, 1, leaf.shade);
        const float clump = smooth_noise(u, v, 5, seed);
        return Texel{mix(texture.second, texture.main, lit).shaded(vary(clump, 0.18f)), lit};
    });
}

eng::Image water(const Texture& texture) {
    const uint32_t seed = seed_of(texture);
    return relief([&](float u, float v) {
        const float swell = fractal_noise(u, v, 5, 2, seed);
        const Cell wave = cell_noise(u + swell * 0.16f, v + smooth_noise(u, v, 6, seed + 1) * 0.12f, {6, 8}, seed);
        // Foam needs both a cell border and a high swell. With a swell of 0.5 the crest reaches
        // 0.5 at the border, which adds 0.225 of the second colour.
        const float crest = smoothstep(0.2f, 0, wave.edge) * smoothstep(0.3f, 0.7f, swell);
        // The height is left at 0, so the surface gets no relief from it.
        return Texel{
            mix(texture.main.shaded(vary(swell, 0.1f)), texture.second, crest * 0.45f + wave.distance * 0.15f)};
    });
}

}  // namespace sample::maps::paint
