// The grounds and trimmings of the menus: bars, plates, cards, highlights and small tags.
#include "Tools/SampleData/Menus/Art.h"
#include "Tools/SampleData/Menus/SpriteSheet.h"

namespace sample::menus {
namespace {

// Slanted stripes across the rectangle, as on a hazard sign.
Shape stripes(Rect over, float pitch) {
    Shape all;
    // Stripes and gaps are each half a pitch wide. The pitch has to be above zero for x to reach
    // the right edge, and the last stripe may run past it.
    for (float x = over.left; x < over.right; x += pitch) {
        all += Shape::box({x, over.top, x + pitch / 2, over.bottom}).slanted(0.6f, over.centre().y);
    }
    return all;
}

Paint fading_both_ways(Rect over, Colour colour) {
    // Only x matters, so the same paint suits a glow and a thin line: on a 330 wide bar the colour
    // is full from 66 to 264.
    return Paint::linear({over.left, 0}, {over.right, 0}, {{0, clear}, {0.2f, colour}, {0.8f, colour}, {1, clear}});
}

void paint_top_bar(Canvas& canvas) {
    // The bar proper stops at 75; on the 84 high sprite the remaining 9 units hold the shadow
    // beneath it.
    const Rect bar = {0, 0, canvas.bounds().right, 75};
    const Rect brand = {0, 0, 300, bar.bottom};
    canvas.fill(Rect{0, bar.bottom, bar.right, canvas.bounds().bottom},
                Paint::vertical({0, bar.bottom, 0, canvas.bounds().bottom}, black.with_alpha(0.55f), clear));
    canvas.fill(bar, Paint::vertical(bar, rgb(0x23251F), rgb(0x0E100D)));
    // Starting at -60 keeps the leaning stripes from leaving a bare corner at the left edge. Their
    // paint has faded to nothing by x 300.
    canvas.fill(stripes({-60, 0, brand.right, bar.bottom}, 7),
                Paint::horizontal(brand, white.with_alpha(0.045f), clear));
    canvas.fill(Rect{0, bar.bottom - 1, bar.right, bar.bottom},
                Paint::linear({0, 0}, {bar.right, 0}, {{0, look::lime}, {0.3f, look::moss}, {0.6f, look::steel}}));
}

void paint_bottom_bar(Canvas& canvas) {
    const Rect bar = canvas.bounds();
    canvas.fill(bar, Paint::vertical(bar, rgb(0x141612), look::night));
    canvas.fill(Rect{0, 0, bar.right, 1}, look::steel.shaded(0.8f));
}

void paint_panel_header(Canvas& canvas) {
    const Rect band = canvas.bounds();
    // From 220 to 410 on the 400 wide header: the extra 10 units keep the lean from baring the
    // right-hand corner.
    const Rect right_end = {band.right * 0.55f, 0, band.right + 10, band.bottom};
    canvas.fill(band, Paint::vertical(band, rgb(0x3A3C30), rgb(0x23241E)));
    canvas.fill(band, Paint::horizontal(band, look::moss.with_alpha(0.35f), clear));
    canvas.fill(stripes(right_end, 6), Paint::horizontal(right_end, clear, white.with_alpha(0.06f)));
    canvas.fill(Rect{0, band.bottom - 1, band.right, band.bottom},
                Paint::horizontal(band, look::lime.shaded(0.8f), look::steel));
}

// Laid faintly over the title band of every dialog.
void paint_title_box(Canvas& canvas) {
    const Rect band = canvas.bounds();
    // No opaque ground here: the band fades to clear, so what lies beneath shows through.
    canvas.fill(band, Paint::horizontal(band, look::moss, clear));
    canvas.fill(stripes({band.right / 2, 0, band.right + 10, band.bottom}, 6),
                Paint::horizontal({band.right / 2, 0, band.right, 0}, clear, white.with_alpha(0.2f)));
}

void paint_grey_plate(Canvas& canvas) {
    const Rect plate = canvas.bounds();
    // Darker at the top than at the bottom, with a dark line above and a pale one below, so the
    // plate looks sunken.
    canvas.fill(plate, Paint::vertical(plate, rgb(0x262724), rgb(0x363733)));
    canvas.fill(Rect{0, 0, plate.right, 1}, black.with_alpha(0.6f));
    canvas.fill(Rect{0, plate.bottom - 0.5f, plate.right, plate.bottom}, white.with_alpha(0.14f));
}

void paint_selection(Canvas& canvas) {
    const Rect row = canvas.bounds();
    const Paint edge = Paint::horizontal(row, look::lime.with_alpha(0.75f), look::lime.with_alpha(0.15f));
    canvas.fill(row, Paint::horizontal(row, look::moss.with_alpha(0.9f), look::moss.with_alpha(0.4f)));
    canvas.fill(Rect{0, 0, row.right, 0.5f}, edge);
    canvas.fill(Rect{0, row.bottom - 0.5f, row.right, row.bottom}, edge);
}

// A plate with a pool of light for the thing that stands on it: at rest, under the mouse, and chosen.
void paint_card(Canvas& canvas, int frame, float name_band) {
    // The frame picks from both tables, so it must be 0, 1 or 2; the strips that use this painter
    // have 3 frames to match.
    constexpr Colour edges[] = {rgb(0x41433B), rgb(0xA9ABA0), look::lime};
    constexpr Colour lights[] = {rgb(0x44483C), rgb(0x585D4C), rgb(0x5C6C34)};
    const Rect card = canvas.bounds().inset(0.5f);
    // Lowered by half the name band to centre the light on the space beneath it: on a 144 high
    // card with a band of 23, from 72 to 83.5.
    const Point pool = {card.centre().x, card.centre().y + name_band / 2};
    canvas.fill(Shape::chamfered_box(card, 6), edges[frame]);
    canvas.fill(Shape::chamfered_box(card.inset(1), 5.4f),
                Paint::radial(pool, card.width() * 0.6f, {{0, lights[frame]}, {1, rgb(0x161814)}}));
    if (name_band <= 0) return;
    // Subtracting everything below the band from the inner plate keeps the chamfered upper
    // corners.
    canvas.fill(Shape::chamfered_box(card.inset(1), 5.4f) - Shape::box({0, name_band, card.right, card.bottom}),
                black.with_alpha(0.45f));
    canvas.fill(Rect{1, name_band, card.right - 1, name_band + 0.5f}, edges[frame].with_alpha(0.6f));
}

void paint_tag(Canvas& canvas, std::string_view word, Colour colour, Colour ink) {
    const Rect tag = canvas.bounds().inset(2, 1);
    emboss(canvas, Shape::box(tag).slanted(0.2f, tag.centre().y), colour);
    // Leans by the same amount and about the same height as the plate, so the word stays in line
    // with it.
    canvas.fill(lettering(word, tag.centre(), {10, Typeface::display}).slanted(0.2f, tag.centre().y), ink);
}

// The line under a soldier's row in a room.
void paint_team_bar(Canvas& canvas, Colour colour) {
    const Rect bar = canvas.bounds();
    const float middle = bar.centre().y;
    // Without an offset the shadow becomes a glow round the line drawn over it; its box starts 8
    // units in from either end.
    canvas.shadow(Shape::box({8, middle - 1, bar.right - 8, middle + 1}), {}, 3, fading_both_ways(bar, colour));
    canvas.fill(Rect{0, middle - 0.5f, bar.right, middle + 0.5f}, fading_both_ways(bar, mix(colour, white, 0.35f)));
}

void paint_captain(Canvas& canvas) {
    // Three points over a separate band, in coordinates that fit the 15 x 25 sprite and don't
    // scale with the canvas.
    emboss(canvas,
           Shape::polygon({{1, 17}, {0.5f, 8}, {4.5f, 12}, {7.5f, 6}, {10.5f, 12}, {14.5f, 8}, {14, 17}}) +
               Shape::box({1, 18, 14, 20}),
           rgb(0xF0BE46));
}

void paint_value_plate(Canvas& canvas) {
    canvas.fill(canvas.bounds(), look::night);
    canvas.fill(Shape::frame(canvas.bounds(), 0.5f), look::steel);
}

// Grey, for the game to tint.
void paint_value_bar(Canvas& canvas) {
    // One unit smaller all round than the value plate of the same size, which leaves that plate's
    // frame uncovered.
    const Rect bar = canvas.bounds().inset(1);
    canvas.fill(bar, Paint::vertical(bar, white, grey(0.68f)));
    for (int tenth = 1; tenth < 10; ++tenth) {
        const float x = mix(bar.left, bar.right, static_cast<float>(tenth) / 10);
        // Erasing thins the bar instead of darkening it, so the notches let the plate show
        // through. Nine cuts make ten parts, 11.8 units apart on the 118 wide bar.
        canvas.fill(Rect{x - 0.5f, bar.top, x + 0.5f, bar.bottom}, black.with_alpha(0.6f), Blend::erase);
    }
}

}  // namespace

void add_panel_sprites(Collector& files) {
    SpriteSheet sheet("panels");
    // The same size as the place LayoutPage gives it, so the bar's lower edge falls on y 75 of the
    // page.
    sheet.add("top_bar", 1024, 84, paint_top_bar, 1.5f);
    // Half as wide as its place on a page; the paint changes only from top to bottom, so
    // stretching it sideways doesn't show.
    sheet.add("bottom_bar", 512, 22, paint_bottom_bar);
    sheet.add("panel_header", 400, 24, paint_panel_header);
    sheet.add("qv_mark_1", 258, 64, [](Canvas& canvas) { draw_wordmark(canvas, {2, 9, 240, 55}); });
    sheet.add("title_box_1", 500, 24, paint_title_box);
    sheet.add("bg_gray_1", 96, 20, paint_grey_plate);
    sheet.add("list_selected_1", 256, 20, paint_selection);
    sheet.add_strip("item_bottom_1", 203, 144, 3, [](Canvas& canvas, int frame) { paint_card(canvas, frame, 23); });
    sheet.add_strip("capsule_subrareitem_btn", 252, 110, 3,
                    [](Canvas& canvas, int frame) { paint_card(canvas, frame, 0); });
    sheet.add(
        "ico_new_1", 44, 20, [](Canvas& canvas) { paint_tag(canvas, "NEW", look::lime, look::night); }, 1);
    sheet.add(
        "ico_hot_1", 44, 20, [](Canvas& canvas) { paint_tag(canvas, "HOT", look::red, white); }, 1);
    sheet.add("teambar_red_1", 330, 14, [](Canvas& canvas) { paint_team_bar(canvas, look::red); });
    sheet.add("teambar_blue_1", 330, 14, [](Canvas& canvas) { paint_team_bar(canvas, look::blue); });
    sheet.add("teambar_black_1", 330, 14, [](Canvas& canvas) { paint_team_bar(canvas, grey(0.5f)); });
    sheet.add("mark_captain", 15, 25, paint_captain);
    sheet.add("value_bottom_1", 120, 10, paint_value_plate);
    sheet.add("durability_bar_1", 120, 10, paint_value_bar);
    sheet.write(files);
}

}  // namespace sample::menus
