/*
 * Lays out a number as a row of equal slots and fills each with a digit picture, or with font text
 * when the picture is missing. The span is worked out first from the character count alone, so the
 * alignment doesn't depend on which pictures load.
 */
#include "Game/Hud/PictureNumber.h"

#include "Data/Lobby/HudArt.h"
#include "Game/Ui/Colours.h"
#include "Game/Ui/DesignSpace.h"
#include "Game/Ui/Drawing.h"
#include "Game/Ui/ImageStore.h"

namespace brn {
namespace {

constexpr float shadow_offset = 1.5f;

const char* glyph_picture(char c) {
    // The slash is the last entry and the digits are indexed from '0', so callers must pass
    // nothing else.
    return c == '/' ? hud_art::digits.back() : hud_art::digits[static_cast<size_t>(c - '0')];
}

}  // namespace

// "12/30" at size 20 is 5 * 20 * 0.56 = 56 wide; centred on x = 100 it starts at 72.
PictureNumberSpan picture_number_span(std::string_view text, float x, float size, ui::Align align) {
    const float width = static_cast<float>(text.size()) * size * picture_number_advance;
    if (align == ui::Align::centre) x -= width / 2;
    if (align == ui::Align::right) x -= width;
    return {x, width};
}

float draw_picture_number(ImDrawList* list, std::string_view text, float x, float y, float size, ImU32 colour,
                          ui::Align align) {
    if (text.empty()) return 0;
    const PictureNumberSpan span = picture_number_span(text, x, size, align);
    const float advance = size * picture_number_advance;
    ui::ImageStore* store = ui::images();
    // The shadow follows the number's alpha at three quarters, 255 giving 191, so both fade
    // together.
    const ImU32 shadow = ui::black(ui::alpha_of(colour) * 3 / 4);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A skipped character still uses up its slot, because positions come from i.
        if (!(c == '/' || (c >= '0' && c <= '9'))) continue;
        const float centre = span.left + (static_cast<float>(i) + 0.5f) * advance;
        const ui::ImageRef picture = store ? store->image(ui::LibraryKind::menu, glyph_picture(c)) : ui::ImageRef{};
        if (picture) {
            // The picture is a full square of the glyph height, wider than its slot, so
            // neighbouring squares overlap.
            const float left = centre - size / 2;
            ui::draw_image(list, picture, {left + shadow_offset, y + shadow_offset, size, size}, shadow);
            ui::draw_image(list, picture, {left, y, size, size}, colour);
        } else {
            ui::draw_text(list, ui::font_display(), size, centre, y, colour, std::string_view(&text[i], 1),
                          ui::Align::centre, true);
        }
    }
    return span.width;
}

}  // namespace brn
