// Textures of timber, metal and cloth.
#include <cmath>

#include "Engine/Math/Angles.h"
#include "Tools/SampleData/Maps/Textures/Painters.h"
#include "Tools/SampleData/Maps/Textures/Relief.h"

namespace sample::maps::paint {
namespace {

// Boards that run along u.
Texel board(const Texture& texture, uint32_t seed, float u, float v, Frequency boards) {
    const Block plank = block_at(u, v, boards, 0.43f, seed);
    // Adding the plank's shade moves the lookup along u, so the grain breaks off from one board to
    // the next instead of running through the joint. The frequencies draw the streaks out along u.
    const float streak = fractal_noise(u + plank.shade, v, {3, 56}, 2, seed);
    // The edge is a share of the side, so at 256 pixels the gap fades out within about 1.8 pixels
    // of the border.
    const float face = smoothstep(0.001f, 0.007f, plank.edge);
    const Colour wood = mix(texture.main, texture.second, smoothstep(0.3f, 0.85f, streak));
    // The gap keeps half the brightness and lies 0.7 lower than the face.
    return {wood.shaded(vary(plank.shade, 0.1f) * mix(0.5f, 1, face) * grain(u, v, 0.02f)), face * 0.7f};
}

// Paint that has weathered to the second colour in patches and runs.
Colour worn(const Texture& texture, uint32_t seed, float u, float v, float wear) {
    // Three cells along v against nine along u draw the patches out downwards, which makes the
    // runs.
    const float patches = fractal_noise(u, v, {9, 3}, 3, seed, 0.75f);
    const Colour coat = texture.main.shaded(vary(smooth_noise(u, v, 3, seed), 0.06f) * grain(u, v, 0.015f));
    // `wear` caps the second colour: at 0.6, even the worst patch keeps 40% of the coat.
    return mix(coat, texture.second, smoothstep(0.55f, 0.85f, patches) * wear);
}

// 1 within `radius` of the origin, and 0 a little beyond.
float spot(float x, float y, float radius) {
    // The edges are in falling order. A radius of 0.01 gives 1 up to 0.006 and 0 from 0.013, with
    // a soft rim between.
    return smoothstep(radius * 1.3f, radius * 0.6f, std::hypot(x, y));
}

// Two noises with their frequencies swapped stand for the threads of both directions. Their
// product stays between about 0.92 and 1.08.
float weave(float u, float v, uint32_t seed) {
    return vary(smooth_noise(u, v, {110, 8}, seed), 0.04f) * vary(smooth_noise(u, v, {8, 110}, seed), 0.04f);
}

}  // namespace

eng::Image planks(const Texture& texture) {
    return relief([&, seed = seed_of(texture)](float u, float v) { return board(texture, seed, u, v, {1, 8}); });
}

eng::Image boarding(const Texture& texture) {
    // Passing v before u turns the boards of planks upright.
    return relief([&, seed = seed_of(texture)](float u, float v) { return board(texture, seed, v, u, {1, 8}); });
}

eng::Image plywood(const Texture& texture) {
    const uint32_t seed = seed_of(texture);
    return relief([&](float u, float v) {
        const Block sheet = block_at(u, v, {2, 1}, 0, seed);
        // Works like contour lines: from_whole folds the noise, multiplied by 11, into 0..0.5, and
        // doubling gives 0..1. The sheet's shade shifts the lookup so that the two sheets do not
        // share their figure.
        const float rings = from_whole(fractal_noise(u, v + sheet.shade, {7, 1}, 2, seed) * 11) * 2;
        // Screws sit at 0.05 and 0.95 of a sheet's width and at v = 1/12, 3/12 and so on, six to a
        // column. Dividing by 2 and by 6 turns both distances into shares of the texture, which
        // keeps the heads round.
        const float screw = spot((std::abs(sheet.u - 0.5f) - 0.45f) / 2, from_whole(v * 6 + 0.5f) / 6, 0.004f);
        const float face = smoothstep(0.001f, 0.005f, sheet.edge) * (1 - screw);
        const Colour wood = mix(texture.main, texture.second, rings * rings * 0.6f);
        return Texel{wood.shaded(vary(sheet.shade, 0.05f) * mix(0.55f, 1, face) * grain(u, v, 0.02f)), face * 0.4f};
    });
}

eng::Image crate(const Texture& texture) {
    constexpr float frame = 0.12f;
    const uint32_t seed = seed_of(texture);
    return relief([&](float u, float v) {
        // The distance to the nearest timber, negative inside it. The three terms are the upright
        // sides, the top and bottom, and the diagonal where u + v = 1. The centre gives -0.085 and
        // is timber; (0.3, 0.3) gives 0.18 and shows the boards.
        const float from_timber =
            std::min({from_whole(u) - frame, from_whole(v) - frame, std::abs(u + v - 1) - 0.085f});
        if (from_timber > 0) {
            const Texel boards = board(texture, seed, v, u, {1, 6});
            // The boards are darkest beside the timber, as if in its shadow, and brighten over the
            // next 0.04.
            return Texel{boards.colour.shaded(mix(0.6f, 0.95f, smoothstep(0, 0.04f, from_timber))), boards.height};
        }
        // Only v is tested, so the corners belong to the rails. The grain follows the rail along
        // u; the uprights and the diagonal share the grain along v.
        const bool rail = from_whole(v) < frame;
        const float streak = rail ? smooth_noise(u, v, {3, 70}, seed) : smooth_noise(u, v, {70, 3}, seed);
        // Folding both axes puts one nail in the middle of each of the four corners.
        const float nail = spot(from_whole(u) - frame / 2, from_whole(v) - frame / 2, 0.011f);
        const Colour wood = mix(texture.main, texture.second, streak * 0.6f).shaded(1.08f * (1 - nail * 0.6f));
        // The rails stand 0.6 above the other timber, which draws the joints, and both stand clear
        // of the boards, which reach 0.7 at most.
        return Texel{wood, rail ? 2.4f : 1.8f};
    });
}

eng::Image corrugated(const Texture& texture) {
    const uint32_t seed = seed_of(texture);
    return relief([&](float u, float v) {
        // Ten ribs across the texture: 0 in the groove at whole numbers, 1 around the point
        // halfway between them.
        const float rib = smoothstep(0.14f, 0.34f, from_whole(u * 10));
        return Texel{worn(texture, seed, u, v, 0.6f).shaded(mix(0.86f, 1.03f, rib)), rib * 3.5f};
    });
}

eng::Image plates(const Texture& texture) {
    const uint32_t seed = seed_of(texture);
    return relief([&](float u, float v) {
        const Block plate = block_at(u, v, 2, 0, seed);
        const float face = smoothstep(0.001f, 0.006f, plate.edge);
        // Spots lie on a grid with a pitch of 1/20, starting 0.025 from the border. The larger of
        // the two distances is near 0 only where both axes are on the grid.
        const float along_seam = std::max(from_whole(u * 20 + 0.5f), from_whole(v * 20 + 0.5f)) / 20;
        // Plates are half the texture wide, so the first grid row lies 0.025 from a seam and the
        // next 0.075. The limit of 0.05 keeps the first.
        const float rivet = plate.edge < 0.05f ? spot(along_seam, 0, 0.007f) : 0;
        const float shade = vary(plate.shade, 0.04f) * mix(0.65f, 1, face);
        return Texel{worn(texture, seed, u, v, 0.45f).shaded(shade), face * 0.6f + rivet};
    });
}

eng::Image tread(const Texture& texture) {
    // Must be even: with 17, the last square and the first square of the next copy would lean the
    // same way.
    constexpr int studs = 16;
    const uint32_t seed = seed_of(texture);
    return relief([&](float u, float v) {
        const bool odd = (static_cast<int>(u * studs) + static_cast<int>(v * studs)) % 2 != 0;
        // Mirroring x in alternate squares makes neighbouring studs lean in opposite directions.
        const float x = (fraction(u * studs) - 0.5f) * (odd ? 1 : -1);
        const float y = fraction(v * studs) - 0.5f;
        // Dividing x + y by 4 stretches the spot along the diagonal. It ends at 0.221, where x = y
        // = 0.442, so a stud does not reach the border of its square.
        const float stud = spot((x + y) / 4, x - y, 0.17f);
        return Texel{worn(texture, seed, u, v, 0.5f).shaded(mix(0.96f, 1.1f, stud)), stud};
    });
}

eng::Image enamel(const Texture& texture) {
    const uint32_t seed = seed_of(texture);
    return relief([&](float u, float v) { return Texel{worn(texture, seed, u, v, 0.4f)}; }, texture_side / 2);
}

eng::Image drum(const Texture& texture) {
    const uint32_t seed = seed_of(texture);
    const auto shader = [&](float u, float v) {
        const float hoop = smoothstep(0.09f, 0.02f, from_whole(v * 3));
        // The bands change at v = 1/3 and 2/3, in the middle of a hoop, which darkens the join.
        const Colour colour = static_cast<int>(v * 3) == 1 ? texture.second : texture.main;
        return Texel{colour.shaded(vary(fractal_noise(u, v, {6, 2}, 3, seed), 0.16f) * (1 - hoop * 0.25f)), hoop * 2};
    };
    return relief(shader, texture_side / 2);
}

eng::Image chevrons(const Texture& texture) {
    const uint32_t seed = seed_of(texture);
    const auto shader = [&](float u, float v) {
        // Two whole periods along each axis keep the slanting stripes unbroken across the tiling.
        // The change lies at 0.25, so both colours get equal widths.
        const Colour colour = mix(texture.main, texture.second, smoothstep(0.23f, 0.27f, from_whole((u + v) * 2)));
        return Texel{mix(colour, grey(0.45f), smoothstep(0.5f, 0.9f, fractal_noise(u, v, 7, 3, seed)) * 0.5f)};
    };
    return relief(shader, texture_side / 2);
}

eng::Image cloth(const Texture& texture) {
    const uint32_t seed = seed_of(texture);
    return relief([&](float u, float v) {
        const float blotch = smoothstep(0.3f, 0.8f, fractal_noise(u, v, 4, 2, seed));
        const float seam = smoothstep(0.025f, 0.008f, from_whole(u * 2));
        const Colour colour = mix(texture.main, texture.second, blotch).shaded(weave(u, v, seed) * (1 - seam * 0.15f));
        return Texel{colour, smooth_noise(u, v, {9, 2}, seed) * 5 + seam * 0.5f};
    });
}

eng::Image stripes(const Texture& texture) {
    const uint32_t seed = seed_of(texture);
    return relief([&](float u, float v) {
        const Colour colour = mix(texture.main, texture.second, smoothstep(0.24f, 0.26f, from_whole(u * 4)));
        return Texel{colour.shaded(weave(u, v, seed))};
    });
}

eng::Image sacks(const Texture& texture) {
    const uint32_t seed = seed_of(texture);
    return relief([&](float u, float v) {
        const float sag = (smooth_noise(u, v, 5, seed) - 0.5f) * 0.035f;
        const Block sack = block_at(u, v + sag, {2, 6}, 0.5f, seed);
        // The 8th power keeps the sack full almost to its ends, while the 3rd rounds it more
        // gently from top to bottom.
        const float across = std::pow(std::abs(sack.u * 2 - 1), 8.0f) + std::pow(std::abs(sack.v * 2 - 1), 3.0f);
        // In the corners `across` reaches 2, and without the clamp the root of a negative number
        // would give NaN.
        const float bulge = std::sqrt(std::max(0.0f, 1 - across));
        const Colour burlap = texture.main.shaded(vary(sack.shade, 0.08f) * weave(u, v, seed));
        return Texel{mix(texture.second, burlap, smoothstep(0, 0.8f, bulge)), bulge * 6};
    });
}

}  // namespace sample::maps::paint
