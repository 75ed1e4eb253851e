// What lies behind every menu: a dim contour map with a grid, quiet enough to read lists against.
#include <cmath>

#include "Tools/SampleData/Kit/Encoders.h"
#include "Tools/SampleData/Kit/Noise.h"
#include "Tools/SampleData/Menus/Art.h"
#include "Tools/SampleData/Menus/SpriteSheet.h"

namespace sample::menus {
namespace {

// Paints one backdrop and stores it twice. terrain colours each point from a noise height field,
// with contours where the height is a whole number, and draw_grid lays faint lines and crosses
// over it. add_backdrop does this at 1.5 times the layout size, 1536 x 1152, for the sprite, then
// scales that picture down for the bitmap, so the two always match.
constexpr int width = 1024;
constexpr int height = 768;
constexpr float sprite_scale = 1.5f;
constexpr float grid_pitch = 128;
constexpr float contours_over_range = 34;
constexpr int contours_a_bold_one = 5;

float elevation(float u, float v) {
    return contours_over_range * fractal_noise(u * 0.6f, v * 0.45f, 4, 3, 12, 0.42f);
}

Colour terrain(float u, float v) {
    const float here = elevation(u, v);
    // The change in height over one layout unit to the right and one down.
    const Point slope = {elevation(u + 1.0f / width, v) - here, elevation(u, v + 1.0f / height) - here};
    const float level = std::round(here);
    // Dividing by the slope turns height into distance, which keeps lines equally thick on steep
    // and gentle ground: 0.1 from a contour at a slope of 0.05 is 2 units. The lower bound avoids
    // dividing by zero on flat ground.
    const float units_from_contour = std::abs(here - level) / std::max(std::hypot(slope.x, slope.y), 1e-4f);
    const bool bold = static_cast<int>(level) % contours_a_bold_one == 0;
    // Every fifth contour is wider and about twice as strong.
    const float line = smoothstep(bold ? 1.4f : 1.0f, 0.1f, units_from_contour) * (bold ? 0.13f : 0.06f);

    const float lamplight = smoothstep(0.85f, 0, std::hypot(u - 0.5f, v - 0.4f));
    // Ground that rises to the right or downwards is darkened, as if lit from the upper left.
    const Colour ground = mix(look::night, rgb(0x333928), lamplight).shaded(1 - 1.3f * (slope.x + slope.y));
    return mix(ground, look::lime, line * (0.3f + 0.7f * lamplight));
}

void draw_grid(Canvas& canvas) {
    // Starting half a pitch in centres the grid: the lines run from 64 to 960, leaving 64 on both
    // sides.
    for (float x = grid_pitch / 2; x < width; x += grid_pitch) {
        canvas.fill(Rect{x - 0.4f, 0, x + 0.4f, height}, white.with_alpha(0.03f));
    }
    for (float y = grid_pitch / 2; y < height; y += grid_pitch) {
        canvas.fill(Rect{0, y - 0.4f, width, y + 0.4f}, white.with_alpha(0.03f));
        for (float x = grid_pitch / 2; x < width; x += grid_pitch) {
            const Shape cross = Shape::box({-5, -0.5f, 5, 0.5f}) + Shape::box({-0.5f, -5, 0.5f, 5});
            canvas.fill(cross.moved({x, y}), white.with_alpha(0.09f));
        }
    }
}

}  // namespace

void add_backdrop(Collector& files) {
    Canvas canvas(width, height, black, sprite_scale);
    canvas.draw(render_image(static_cast<int>(width * sprite_scale), static_cast<int>(height * sprite_scale), terrain),
                canvas.bounds());
    draw_grid(canvas);
    const eng::Image large = canvas.image();
    add_whole_sheet_sprite(files, "default_bottom", large);

    // The game also reads it as a file, of which it keeps 1024 x 768 pixels.
    Canvas small(width, height, black);
    small.draw(large, small.bounds());
    files.add(LibraryKind::lobby, "default_bottom.bmp", encode_bmp(small.image()));
}

}  // namespace sample::menus
