// Lights a field of heights, and lays blocks in rows.
#include "Tools/SampleData/Maps/Textures/Relief.h"

#include <cmath>
#include <vector>

#include "Tools/SampleData/Kit/Canvas.h"

namespace sample::maps {

eng::Image relief(const std::function<Texel(float u, float v)>& shader, int side) {
    // Every texel is worked out before any is lit, because the light on one depends on the heights
    // of its four neighbours.
    std::vector<Texel> texels;
    texels.reserve(side * side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            texels.push_back(shader((x + 0.5f) / side, (y + 0.5f) / side));
        }
    }
    // Adding the side first keeps -1 from giving a negative index: it wraps to side - 1, so the
    // lighting matches across the seam.
    const auto at = [&](int x, int y) -> const Texel& { return texels[(y + side) % side * side + (x + side) % side]; };
    return render_image(side, side, [&](float u, float v) {
        const int x = static_cast<int>(u * side);
        const int y = static_cast<int>(v * side);
        const float rise_down = at(x, y + 1).height - at(x, y - 1).height;
        const float rise_right = at(x + 1, y).height - at(x - 1, y).height;
        // Ground that rises downwards or to the right is brightened, as if lit from the upper
        // left. A rise of 1 down gives 1.2; a rise of 3 would give 1.6 but stops at 1.3.
        return at(x, y).colour.shaded(1 + std::clamp(0.2f * rise_down + 0.1f * rise_right, -0.4f, 0.3f));
    });
}

uint32_t seed_of(const Texture& texture) {
    uint32_t seed = 0;
    for (const char letter : texture.name) {
        seed = hash(letter, 0, seed);
    }
    return seed;
}

float grain(float u, float v, float amount) {
    return vary(white_noise(static_cast<int>(u * large_texture_side), static_cast<int>(v * large_texture_side), 0),
                amount);
}

float fraction(float value) {
    return value - std::floor(value);
}

float from_whole(float value) {
    return 0.5f - std::abs(fraction(value) - 0.5f);
}

Block block_at(float u, float v, Frequency blocks, float stagger, uint32_t seed) {
    const float y = fraction(v) * blocks.v;
    const int row = static_cast<int>(y);
    const float x = fraction(u) * blocks.u + (row % 2) * stagger;
    // The remainder joins the two halves of a shifted block: with 6 blocks, an x of 6.2 is block 0
    // again. Dividing by the counts makes the edge distance a share of the texture's side both
    // ways, so joints are equally wide.
    return {white_noise(static_cast<int>(x) % blocks.u, row, seed),
            std::min(from_whole(x) / blocks.u, from_whole(y) / blocks.v), fraction(x), fraction(y)};
}

}  // namespace sample::maps
