// Pictures that are hung on a wall once: windows, doors and signs.
#include "Tools/SampleData/Kit/Canvas.h"
#include "Tools/SampleData/Maps/Textures/Painters.h"
#include "Tools/SampleData/Maps/Textures/Relief.h"

namespace sample::maps::paint {
namespace {

// Both are translucent, so a fill with them tints whatever was painted before it. The painters
// therefore lay their base colours first and shade afterwards.
constexpr Colour faint_shadow = black.with_alpha(0.35f);
constexpr Colour faint_shine = white.with_alpha(0.16f);

// Takes the newness off.
eng::Image weathered(Canvas& canvas, const Texture& texture) {
    // The seed is folded from the texture's name, so a picture wears the same way each time it is
    // painted, while window_green and window_blue, drawn by one painter, get different seeds.
    const uint32_t seed = seed_of(texture);
    const Rect bounds = canvas.bounds();
    // This works on what is already on the canvas, so it has to come last: a fill made after it
    // would miss the wear.
    canvas.filter([&](Point at, Colour colour) {
        const float u = at.x / bounds.width();
        const float v = at.y / bounds.height();
        return colour.shaded(vary(fractal_noise(u, v, {8, 4}, 2, seed), 0.09f) * grain(u, v, 0.02f));
    });
    return canvas.image();
}

// A hollow: in shadow along its top and left, and catching the light along its bottom.
void sink(Canvas& canvas, Rect hollow, float depth) {
    // The left strip starts below the top one, because two translucent shadows that overlapped
    // would darken the corner twice. A depth of 9 gives 9 along the top and 5.4 down the left.
    canvas.fill(Rect{hollow.left, hollow.top, hollow.right, hollow.top + depth}, faint_shadow);
    canvas.fill(Rect{hollow.left, hollow.top + depth, hollow.left + depth * 0.6f, hollow.bottom}, faint_shadow);
    canvas.fill(Rect{hollow.left, hollow.bottom - 1.5f, hollow.right, hollow.bottom}, faint_shine);
}

// The index counts along each row and then down: with cells {2, 3}, index 3 is column 3 % 2 = 1
// and row 3 / 2 = 1.
Rect cell_of(Rect whole, Frequency cells, int index) {
    const float width = whole.width() / cells.u;
    const float height = whole.height() / cells.v;
    const float left = whole.left + width * (index % cells.u);
    const float top = whole.top + height * (index / cells.u);
    return {left, top, left + width, top + height};
}

// Only the panes and the glint are painted. The bars are what the caller filled beforehand,
// showing through the 2.5 that each pane is inset, so 5 between neighbours.
void glaze(Canvas& canvas, Rect opening, Frequency panes, Colour glass) {
    for (int index = 0; index < panes.u * panes.v; ++index) {
        const Rect pane = cell_of(opening, panes, index).inset(2.5f);
        const Colour tint = glass.shaded(vary(white_noise(index, panes.u, 0), 0.12f));
        // The gradient spans the whole opening, not the pane, so the rows of panes continue one
        // fall of light instead of each starting afresh.
        canvas.fill(pane, Paint::vertical(opening, tint.shaded(1.35f), tint.shaded(0.65f)));
        sink(canvas, pane, 3);
    }
    // The corners go round the outline of a slanting band: from 55% and 85% along the top to 85%
    // and 55% down the left side.
    const Points glint{{opening.left + opening.width() * 0.55f, opening.top},
                       {opening.left + opening.width() * 0.85f, opening.top},
                       {opening.left, opening.bottom - opening.height() * 0.15f},
                       {opening.left, opening.bottom - opening.height() * 0.45f}};
    canvas.fill(Shape::polygon(glint), white.with_alpha(0.07f));
}

// Whole slats only: a remainder shorter than the pitch stays bare. The present callers divide
// evenly, 108 / 9 = 12 and 234 / 13 = 18. The pitch must be above zero or the loop would not
// advance.
void slats(Canvas& canvas, Rect over, float pitch) {
    for (float top = over.top; top + pitch <= over.bottom; top += pitch) {
        const Rect slat{over.left, top, over.right, top + pitch};
        canvas.fill(slat, Paint::vertical(slat, faint_shadow, faint_shine));
    }
}

}  // namespace

eng::Image shuttered_window(const Texture& texture) {
    Canvas canvas(256, 256, texture.main);
    for (const Rect shutter : {Rect{0, 0, 60, 256}, Rect{196, 0, 256, 256}}) {
        canvas.fill(Shape::frame(shutter, 2), faint_shadow);
        slats(canvas, cell_of(shutter, {1, 2}, 0).inset(9, 10), 9);
        slats(canvas, cell_of(shutter, {1, 2}, 1).inset(9, 10), 9);
    }
    const Rect opening{60, 0, 196, 256};
    // A luminous window keeps its frame in the main colour, which is dark in window_lit, so that
    // the panes stand out against it.
    canvas.fill(opening, texture.finish == Finish::luminous ? texture.main : rgb(0xE6DFCE));
    glaze(canvas, opening.inset(8), {2, 3}, texture.second);
    // Sinking the opening after glazing lets the shadow fall across frame and panes alike.
    sink(canvas, opening, 9);
    return weathered(canvas, texture);
}

eng::Image works_window(const Texture& texture) {
    Canvas canvas(256, 128, texture.main);
    glaze(canvas, canvas.bounds().inset(5), {4, 2}, texture.second);
    sink(canvas, canvas.bounds(), 4);
    return weathered(canvas, texture);
}

eng::Image door(const Texture& texture) {
    Canvas canvas(160, 256, texture.second);
    // The leaf reaches the bottom edge, so the frame shows 14 wide at the top and sides but not at
    // the foot.
    const Rect leaf{14, 14, 146, 256};
    canvas.fill(leaf, texture.main);
    for (int index = 0; index < 6; ++index) {
        const Rect panel = cell_of(leaf.inset(4, 8), {2, 3}, index).inset(10, 8);
        canvas.fill(panel, texture.main.shaded(0.88f));
        sink(canvas, panel, 3);
    }
    // This line runs down the middle of the 160, between the two columns of panels, and makes a
    // pair of leaves with a knob 7 to either side.
    canvas.fill(Rect{79, 14, 81, 256}, faint_shadow);
    canvas.fill(Shape::circle({73, 146}, 3.5f) + Shape::circle({87, 146}, 3.5f), rgb(0xD8B860));
    sink(canvas, leaf, 8);
    return weathered(canvas, texture);
}

eng::Image roller_door(const Texture& texture) {
    Canvas canvas(256, 256, texture.second);
    const Rect curtain{12, 22, 244, 256};
    canvas.fill(curtain, texture.main);
    slats(canvas, curtain, 13);
    // The last slat runs from 243 to 256, so this rail has to be painted after the slats to cover
    // it.
    canvas.fill(Rect{12, 244, 244, 256}, texture.second.shaded(0.7f));
    canvas.fill(Shape::box({112, 226, 144, 232}, 2), grey(0.15f));
    sink(canvas, curtain, 8);
    return weathered(canvas, texture);
}

eng::Image sign(const Texture& texture) {
    Canvas canvas(512, 128, texture.main);
    canvas.fill(Shape::frame(canvas.bounds().inset(8), 4, 6), texture.second);
    // The label is centred, so a width of 440 leaves 36 free at either side of the 512.
    const TextStyle style{.height = 58, .face = Typeface::display, .tracking = 5, .max_width = 440};
    canvas.fill(lettering(texture.label, canvas.bounds().centre(), style), texture.second);
    return weathered(canvas, texture);
}

eng::Image roundel(const Texture& texture) {
    Canvas canvas(256, 256, texture.main);
    const Point centre = canvas.bounds().centre();
    canvas.fill(Shape::ring(centre, 114, 14), texture.second);
    canvas.fill(lettering(texture.label, centre, {.height = 124, .face = Typeface::display}), texture.second);
    return weathered(canvas, texture);
}

eng::Image clock(const Texture& texture) {
    Canvas canvas(256, 256, rgb(0xB9A582));
    const Point centre = canvas.bounds().centre();
    canvas.fill(Shape::circle(centre, 120), texture.second);
    // The smaller disc covers all but a rim 10 wide of the one before it.
    canvas.fill(Shape::circle(centre, 110), texture.main);
    for (int hour = 0; hour < 12; ++hour) {
        const Points mark{centre + polar(hour * 30, 82), centre + polar(hour * 30, 102)};
        canvas.fill(Shape::stroke(mark, hour % 3 == 0 ? 9 : 5, Cap::flat), texture.second);
    }
    // One bent stroke through the centre draws both hands, 58 and 88 long.
    canvas.fill(Shape::stroke({centre + polar(215, 58), centre, centre + polar(330, 88)}, 8), texture.second);
    return weathered(canvas, texture);
}

eng::Image target(const Texture& texture) {
    Canvas canvas(160, 256, texture.main);
    canvas.fill(Shape::ellipse({54, 18, 106, 86}), texture.second);
    // The box runs on to 300, past the canvas edge at 256, so its lower rounded corners fall
    // outside and the figure is cut off straight.
    canvas.fill(Shape::box({20, 84, 140, 300}, 36), texture.second);
    for (const float radius : {10.0f, 28.0f, 46.0f}) {
        canvas.fill(Shape::ring({80, 160}, radius, 2.5f), texture.main);
    }
    return weathered(canvas, texture);
}

eng::Image flag(const Texture& texture) {
    Canvas canvas(192, 128, texture.main);
    canvas.fill(Shape::box({0, 12, 192, 19}) + Shape::box({0, 109, 192, 116}), texture.second);
    for (const float top : {34.0f, 58.0f}) {
        canvas.fill(Shape::stroke({{64, top + 26}, {96, top + 4}, {128, top + 26}}, 12, Cap::flat), texture.second);
    }
    return weathered(canvas, texture);
}

}  // namespace sample::maps::paint
