// A bitmap strip for every button that the game can also paint sharp. With that option off these are what shows, and
// with it on a page still counts their frames.
#include "Data/Lobby/SharpButtonTable.h"
#include "Engine/Core/Text.h"
#include "Tools/SampleData/Menus/Art.h"
#include "Tools/SampleData/Menus/ButtonSizes.h"
#include "Tools/SampleData/Menus/SpriteSheet.h"

namespace sample::menus {
namespace {

using brn::ui::kit::SharpButton;
using brn::ui::kit::SharpStyle;

// Paints each entry of the game's sharp button table as a strip of frames and gathers the strips
// in one sheet. add_button_sprites takes the size and frame count from strip_size and hands each
// frame to paint_button, which picks a painter by style: arrows, options, bare words, or a plate
// with a glyph or caption on it. For most plated styles state_of turns the frame number and count
// into colours, so the order of frames is fixed there.
struct State {
    Colour face, edge, ink;
};

constexpr State resting = {look::olive, rgb(0x62645E), look::silver};
constexpr State hovered = {rgb(0x4A4830), rgb(0xDEDED6), look::paper};
constexpr State pressed = {rgb(0x2A2C1A), look::lime, look::lime};
constexpr State chosen = {rgb(0x444E22), look::lime, rgb(0xE4FA84)};

// A strip of two frames is a tab; longer ones go from hovered through pressed to chosen.
State state_of(int frame, int frame_count) {
    constexpr State states[] = {resting, hovered, pressed, chosen};
    // The list holds four looks, so a strip must not have more than four frames. One of three
    // frames stops at pressed.
    return frame_count == 2 && frame == 1 ? chosen : states[frame];
}

// The table's colours are packed with red in the lowest byte.
Colour own_colour(const SharpButton& button) {
    // The shift is done before the mask: 0x204080 gives red 0x80 / 255, about 0.5, then green 0.25
    // and blue 0.125.
    const auto channel = [&button](int shift) { return static_cast<float>(button.colour >> shift & 0xFF) / 255; };
    return {channel(0), channel(8), channel(16)};
}

void plate(Canvas& canvas, const State& state) {
    const Rect bounds = canvas.bounds();
    const float cut = bounds.height() > 24 ? 6 : 3;
    // Three boxes, each a pixel further in, leave a dark rim and a coloured edge around the face.
    // Taking 0.6 off the cut at each step, close to 2 minus the square root of 2, keeps both bands
    // about as wide across the corners as along the sides.
    canvas.fill(Shape::chamfered_box(bounds, cut + 0.6f), look::night);
    canvas.fill(Shape::chamfered_box(bounds.inset(1), cut), state.edge);
    canvas.fill(Shape::chamfered_box(bounds.inset(2), cut - 0.6f),
                Paint::vertical(bounds, state.face.shaded(1.15f), state.face.shaded(0.72f)));
}

void inked(Canvas& canvas, const Shape& shape, Colour ink) {
    canvas.fill(shape.moved({0, 1}), black.with_alpha(0.7f));
    canvas.fill(shape, ink);
}

// In capitals of whole pixels on a whole-pixel baseline, which keeps letters this small from blurring.
void caption(Canvas& canvas, std::string_view text, Colour ink) {
    const Rect bounds = canvas.bounds();
    const std::vector<std::string_view> lines = eng::split_trimmed(text, '\n', true);
    const int line_count = static_cast<int>(lines.size());
    const int height = static_cast<int>(bounds.height());
    // A single line takes a quarter of the height, held between 9 and 14: a height of 41 gives 10,
    // and 26 gives 9.
    const int letters = line_count > 1 ? (height > 30 ? 9 : 8) : std::clamp(height / 4, 9, 14);
    // The last + 3 takes back the gap that would follow the bottom line. Two lines of 9 on a
    // height of 41 start at (41 - 24 + 3) / 2 = 10 and at 22.
    int top = (height - line_count * (letters + 3) + 3) / 2;
    for (const std::string_view line : lines) {
        const Point middle = {bounds.centre().x, static_cast<float>(top) + static_cast<float>(letters) / 2};
        const Shape word =
            lettering(eng::upper_ascii(line), middle, {.height = static_cast<float>(letters), .tracking = 0.4f});
        // Narrows but never widens: a plate 73 wide has 64 pixels free, so a word of 80 is
        // squeezed to 0.8 and a word of 50 is left alone.
        const float squeeze = std::min((bounds.width() - 9) / word.bounds().width(), 1.0f);
        inked(canvas, word.stretched(squeeze, 1, middle), ink);
        top += letters + 3;
    }
}

// Pointing up, before it is turned.
Shape arrowhead(Rect bounds, float degrees) {
    // Laid out around the origin, so it turns in place before it is moved. With y running down, 90
    // degrees points right.
    return Shape::polygon({{0, -4}, {5.5f, 4}, {-5.5f, 4}}).rotated(degrees).moved(bounds.centre());
}

Shape glyph_of(SharpStyle style, Point centre) {
    Shape glyph;
    if (style == SharpStyle::back) {
        glyph = Shape::stroke(Points{{-5, -4}} + arc({3, 2}, 6, -90, 90) + Points{{-4, 8}}, 3) +
                Shape::polygon({{-11, -4}, {-3, -10}, {-3, 2}});
    } else if (style == SharpStyle::exit) {
        glyph = Shape::stroke(arc({0, 1}, 8.5f, -52, 232), 3) + Shape::stroke({{0, -9}, {0, 0}}, 3);
    } else {
        glyph = Shape::stroke({{-4, -4}, {4, 4}}, 2) + Shape::stroke({{4, -4}, {-4, 4}}, 2);
    }
    return glyph.moved(centre);
}

void paint_option(Canvas& canvas, SharpStyle style, bool on) {
    const Rect bounds = canvas.bounds();
    if (style == SharpStyle::radio) {
        canvas.fill(Shape::circle(bounds.centre(), 6.8f), look::night);
        canvas.fill(Shape::ring(bounds.centre(), 6.8f, 1.3f), look::silver.shaded(0.75f));
        if (on) canvas.fill(Shape::circle(bounds.centre(), 3.2f), look::lime);
    } else {
        canvas.fill(bounds, look::night);
        canvas.fill(Shape::frame(bounds, 1), look::silver.shaded(0.85f));
        // The tick is in fixed canvas coordinates, unlike the radio's centred dot, so it has to be
        // redrawn if the 13 by 13 box in usual_size changes.
        if (on) canvas.fill(Shape::stroke({{3.2f, 6.8f}, {5.6f, 9.3f}, {10, 3.8f}}, 1.9f), look::lime);
    }
}

void paint_words(Canvas& canvas, const SharpButton& button) {
    const Rect bounds = canvas.bounds();
    TextStyle style = {.height = 9, .face = Typeface::display, .align = Align::left, .tracking = 0.4f};
    Point start = {0, bounds.centre().y};
    if (button.style == SharpStyle::heading) {
        emboss(canvas, Shape::circle({7, start.y}, 5), own_colour(button));
        start.x = 17;
    } else if (button.style == SharpStyle::state) {
        style.align = Align::centre;
        start = bounds.centre();
    }
    // Words on the left lose the room before their start; a centred start is no indent and is not
    // subtracted. A heading 62 wide leaves 62 - 17 - 1 = 44.
    style.max_width = bounds.width() - (style.align == Align::left ? start.x : 0) - 1;
    const Shape word = lettering(button.caption, start, style);
    canvas.fill(word.outlined(2), black.with_alpha(0.7f));
    canvas.fill(word, button.style == SharpStyle::state ? own_colour(button) : look::paper);
}

void paint_button(Canvas& canvas, const SharpButton& button, int frame, int frame_count) {
    const Rect bounds = canvas.bounds();
    // A colour of zero counts as none and falls back to orange. Frame 1 goes 45% of the way to the
    // light yellow, frame 2 goes 90%.
    const Colour arrow_colour =
        mix(button.colour ? own_colour(button) : look::orange, rgb(0xFAEC8C), 0.45f * static_cast<float>(frame));
    State state = state_of(frame, frame_count);
    switch (button.style) {
        case SharpStyle::scroll_up: return inked(canvas, arrowhead(bounds, 0), arrow_colour);
        case SharpStyle::arrow_right: return inked(canvas, arrowhead(bounds, 90), arrow_colour);
        case SharpStyle::scroll_down: return inked(canvas, arrowhead(bounds, 180), arrow_colour);
        case SharpStyle::arrow_left: return inked(canvas, arrowhead(bounds, 270), arrow_colour);
        case SharpStyle::radio:
        case SharpStyle::check: return paint_option(canvas, button.style, frame == 1);
        case SharpStyle::heading:
        case SharpStyle::title:
        case SharpStyle::state: return paint_words(canvas, button);
        case SharpStyle::knob:
            canvas.fill(Shape::box(bounds, 2), look::night);
            return canvas.fill(Shape::box(bounds.inset(1), 1), Paint::vertical(bounds, white, grey(0.58f)));
        case SharpStyle::back:
        case SharpStyle::exit:
        case SharpStyle::close:
            // Only the resting frame of back and exit gets this edge. It must be set before plate,
            // which reads it.
            if (frame == 0 && button.style != SharpStyle::close) state.edge = look::orange;
            plate(canvas, state);
            return inked(canvas, glyph_of(button.style, bounds.centre()), state.ink);
        case SharpStyle::toggle:
        case SharpStyle::sound:
            // These two are lit in their first frame.
            state = frame == 0 ? State{resting.face, resting.edge, look::lime} : resting;
            plate(canvas, state);
            return caption(canvas, frame > 0 && !button.caption_alt.empty() ? button.caption_alt : button.caption,
                           state.ink);
        default: plate(canvas, state); return caption(canvas, button.caption, state.ink);
    }
}

}  // namespace

void add_button_sprites(Collector& files) {
    SpriteSheet sheet("buttons");
    for (const auto& [name, button] : brn::ui::kit::sharp_buttons()) {
        // The name comes from the same table that strip_size searches, so there is always a value
        // to take.
        const StripSize size = *strip_size(name);
        const auto paint = [&style = button, size](Canvas& canvas, int frame) {
            paint_button(canvas, style, frame, size.frame_count);
        };
        sheet.add_strip(std::string(name), size.width, size.height, size.frame_count, paint, 1);
    }
    sheet.write(files);
}

}  // namespace sample::menus
