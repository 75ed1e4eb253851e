// Pictures with holes in them, and pictures of light.
#include <cmath>

#include "Tools/SampleData/Kit/Canvas.h"
#include "Tools/SampleData/Maps/Textures/Painters.h"
#include "Tools/SampleData/Maps/Textures/Relief.h"

namespace sample::maps::paint {
namespace {

constexpr int light_side = 128;

// With many soft edges the game would blend the picture, and it would then hide nothing behind it.
eng::Image hard_edged(const Canvas& canvas) {
    eng::Image image = canvas.image();
    // Visits the fourth byte of each pixel, its alpha, and leaves the colour alone.
    for (size_t alpha = 3; alpha < image.pixels.size(); alpha += eng::Image::bytes_per_pixel) {
        image.pixels[alpha] = image.pixels[alpha] < 128 ? 0 : 255;
    }
    return image;
}

// A closed outline from two curves, out to the tip along one side and back along the other, with
// its bulge nearer the root.
Shape blade(Point root, float degrees, float length, float width) {
    const Point tip = root + polar(degrees, length);
    const Point middle = root + polar(degrees, length * 0.4f);
    const Point side = polar(degrees + 90, width);
    return Shape::polygon(curve(root, middle + side, tip) + curve(tip, middle - side, root));
}

}  // namespace

eng::Image chain_link(const Texture& texture) {
    Canvas canvas(128, 128, texture.main.with_alpha(0));
    canvas.filter([&](Point at, Colour) {
        // Two sets of diagonals, 32 pixels apart. The canvas is 128 wide and high, a multiple of
        // that, so the mesh continues across the edges of a repeated picture.
        const float from_wire = std::min(from_whole((at.x + at.y) / 32), from_whole((at.x - at.y) / 32));
        return texture.main.shaded(1.1f - from_wire * 4).with_alpha(from_wire < 0.09f ? 1 : 0);
    });
    return hard_edged(canvas);
}

// It grows from the left edge.
eng::Image frond(const Texture& texture) {
    Canvas canvas(256, 128);
    for (int leaflet = 0; leaflet < 22; ++leaflet) {
        const float along = leaflet / 22.0f;
        // Leaflets start at half length, are near their longest about a sixth of the way along,
        // and shrink again to the tip: 38, then about 75, then 23 for the last.
        const float length = 76 * std::sqrt(1 - along * along) * std::min(1.0f, 0.5f + along * 3);
        for (const int side : {-1, 1}) {
            const Colour colour = mix(texture.main, texture.second, white_noise(leaflet, side, 0));
            // They lean forward more towards the tip, from 58 degrees off the stalk to about 29.
            canvas.fill(blade({8 + along * 225, 64}, side * (58 - along * 30), length, 13), colour);
        }
    }
    // Drawn last, to cover the roots of the leaflets.
    canvas.fill(Shape::stroke({{0, 64}, {240, 64}}, 4), texture.second);
    return hard_edged(canvas);
}

eng::Image shrub(const Texture& texture) {
    constexpr int leaf_count = 260;
    const uint32_t seed = seed_of(texture);
    Canvas canvas(256, 192);
    for (int leaf = 0; leaf < leaf_count; ++leaf) {
        // Runs from 1 down towards 0, so the outer leaves are painted first and the inner ones lie
        // over them.
        const float outwards = 1 - static_cast<float>(leaf) / leaf_count;
        const float degrees = -170 + 160 * white_noise(leaf, 0, seed);
        // The root spreads the leaves evenly over the area; without it they would crowd in the
        // middle. The angles, from -170 to -10, all point upwards, since y grows downwards here.
        const Point offset = polar(degrees, 88 * std::sqrt(outwards));
        const Point root{128 + offset.x, 192 + offset.y * 1.65f};
        const Colour colour = mix(texture.main, texture.second, white_noise(leaf, 1, seed));
        const float turn = 70 * (white_noise(leaf, 2, seed) - 0.5f);
        // Leaves low in the picture are darker, as if in the shade of those above.
        canvas.fill(blade(root, degrees + turn, 38, 13), colour.shaded(mix(1.05f, 0.6f, root.y / 192)));
    }
    return hard_edged(canvas);
}

eng::Image glass(const Texture& texture) {
    return render_image(light_side, light_side, [&](float u, float v) {
        const float glint = smoothstep(0.55f, 0.8f, smooth_noise(u + v * 0.6f, 0.3f, {5, 1}, 7));
        // The edges of the step are reversed: full at the border of the pane, gone 0.08 inside it.
        // Together with a full glint the alpha reaches 0.52 at most.
        const float grime = smoothstep(0.08f, 0, std::min(from_whole(u), from_whole(v)));
        return mix(texture.main, white, glint * 0.5f).with_alpha(0.2f + glint * 0.12f + grime * 0.2f);
    });
}

eng::Image halo(const Texture& texture) {
    return render_image(light_side, light_side, [&](float u, float v) {
        // Zero from the inscribed circle outwards, so the square's corners do not show. The cube
        // thins the rim: halfway out the alpha is 0.125.
        const float inside = std::max(0.0f, 1 - 2 * std::hypot(u - 0.5f, v - 0.5f));
        return texture.main.with_alpha(inside * inside * inside);
    });
}

// Bright at the top, and gone well before the bottom so that wrapping round shows no line.
eng::Image shaft(const Texture& texture) {
    // A quarter as wide as it is high, since nothing varies across it.
    return render_image(light_side / 4, light_side, [&](float, float v) {
        const float left = smoothstep(0.95f, 0, v);
        return texture.main.with_alpha(left * left * smoothstep(0, 0.05f, v) * 0.5f);
    });
}

eng::Image flame(const Texture& texture) {
    const uint32_t seed = seed_of(texture);
    return render_image(light_side, light_side, [&](float u, float v) {
        // The same noise bends the flame sideways and eats into its heat. Both effects grow with
        // height, so the foot stays steady while the tip flickers.
        const float lick = fractal_noise(u, v, {6, 3}, 2, seed) - 0.5f;
        const float from_root = std::hypot((u - 0.5f + lick * (1 - v) * 0.4f) * 2.7f, (v - 0.82f) * 1.35f);
        // The last two factors bring the heat to 0 at the bottom and top edges, so the flame is
        // not cut off there. Alpha is full from a heat of 0.5, while the colour goes on changing
        // up to 0.85.
        const float heat = (1 - from_root + lick * 0.8f * (1 - v)) * smoothstep(1, 0.88f, v) * smoothstep(0, 0.15f, v);
        return mix(texture.main, texture.second, smoothstep(0.35f, 0.85f, heat))
            .with_alpha(smoothstep(0.05f, 0.5f, heat));
    });
}

}  // namespace sample::maps::paint
