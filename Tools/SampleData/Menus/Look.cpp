// Touches that many pieces of menu art share.
#include "Tools/SampleData/Menus/Look.h"

#include "Tools/SampleData/Menus/Symbols.h"

namespace sample::menus {

// Gives shapes a stamped metal finish and builds the wordmark with it. emboss lays a shadow,
// shifted down by the depth, under a gradient that darkens from the top of the shape's bounds to
// the bottom. draw_wordmark uses it for the badge's rim, the chevrons and the name, with a depth
// that grows with the rectangle.
void emboss(Canvas& canvas, const Shape& shape, Colour metal, float depth) {
    const Rect bounds = shape.bounds();
    canvas.shadow(shape, {0, depth}, depth, black.with_alpha(0.75f));
    canvas.fill(shape, Paint::linear({0, bounds.top}, {0, bounds.bottom},
                                     {{0, mix(metal, white, 0.45f)}, {0.45f, metal}, {1, metal.shaded(0.74f)}}));
}

void draw_wordmark(Canvas& canvas, Rect into) {
    // Sizes below are in 48ths of the height: a 46 high rectangle gives a unit of about 0.96.
    const float unit = into.height() / 48;
    const Point centre = {into.left + 21 * unit, into.centre().y};
    const Shape badge = Shape::regular_polygon(centre, 23 * unit, 6);
    canvas.fill(badge, Paint::vertical(into, look::olive, look::night));
    // Taking the badge's own 88% copy away leaves just a rim.
    emboss(canvas, badge - badge.scaled(0.88f, centre), look::lime, unit);
    const Rect middle = Rect{centre.x, centre.y, centre.x, centre.y}.inset(-12 * unit);
    emboss(canvas, symbol_shape(Symbol::chevrons).fitted(middle), look::paper, unit);

    const float left = into.left + 52 * unit;
    const TextStyle name = {21 * unit, Typeface::display, Align::left, 1.5f * unit, into.right - left};
    const Shape word = lettering("BRANNOCH", {left, into.top + 19 * unit}, name);
    emboss(canvas, word, look::paper, unit);

    // Ends where the word ends, so the word has to be laid out first; the line below then fills
    // the space to its left.
    const Shape motto = lettering("HOLD THE LINE", {word.bounds().right, into.top + 39 * unit},
                                  {6.5f * unit, Typeface::condensed, Align::right, 2 * unit});
    canvas.fill(motto, look::lime);
    canvas.fill(Rect{left, into.top + 38.25f * unit, motto.bounds().left - 5 * unit, into.top + 39.75f * unit},
                look::lime);
}

}  // namespace sample::menus
