// Plates, outlined letters, icons and arrows.
#include "Game/Ui/Kit/SharpDrawing.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "Game/Ui/Colours.h"
#include "Game/Ui/Drawing.h"

namespace brn::ui::kit {
namespace {

constexpr uint32_t shadow_alpha = 150;
constexpr float smallest_shrink = 0.62f;
// Four sides and the lower right corner, so the outline is a little heavier below and to the
// right. Each step is multiplied by the outline's reach in pixels.
constexpr ImVec2 outline_directions[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {1, 1}};

// The shadow fades with the colour it belongs to: at the usual 150, a colour of alpha 128 gets a
// shadow of 150 * 128 / 255 = 75.
ImU32 shadow_of(ImU32 colour, uint32_t alpha = shadow_alpha) {
    return black(alpha * alpha_of(colour) / 255);
}

float at_least_a_pixel(float pixels) {
    return std::max(std::floor(pixels + 0.5f), 1.0f);
}

// Shows `visit` each UTF-8 character with its distance from the start, and returns the width of them all.
template <class Visit>
float walk_letters(float size, std::string_view text, Visit visit) {
    // Without this, the spacing taken off at the end would make the width of an empty text
    // negative.
    if (text.empty()) return 0;
    float pen = 0;
    while (!text.empty()) {
        // The ones that lead the first byte give the length of the character: 0xEA is 11101010, so
        // three bytes. ASCII, a stray continuation byte or an invalid lead counts as one byte, and
        // substr cuts a character that the end of the text breaks off. At least one byte goes each
        // turn, so the loop ends.
        const int lead_bits = std::countl_one(static_cast<uint8_t>(text.front()));
        const std::string_view letter =
            text.substr(0, lead_bits >= 2 && lead_bits <= 4 ? static_cast<size_t>(lead_bits) : 1);
        visit(letter, pen);
        pen += measure_text(font_malgun_bold(), size, letter).x + sharp_letter_spacing(size);
        text.remove_prefix(letter.size());
    }
    // No spacing follows the last letter, or centred text would sit slightly to the left.
    return pen - sharp_letter_spacing(size);
}

}  // namespace

void sharp_plate(ImDrawList* list, ImVec2 min, ImVec2 max, ImU32 top, ImU32 bottom, ImU32 border, float width,
                 float opacity) {
    min = {std::floor(min.x), std::floor(min.y)};
    max = {std::floor(max.x), std::floor(max.y)};
    add_gradient(list, min, max, faded(top, opacity), faded(bottom, opacity));
    // A line is drawn about its middle, so a wider one has to move in to stay within the plate:
    // width 1 needs no inset, width 3 needs 1.
    const float inset = (width - 1) / 2;  // AddRect moves the line in by another half pixel
    list->AddRect(min + ImVec2(inset, inset), max - ImVec2(inset, inset), faded(border, opacity), 0, 0, width);
}

void sharp_caption(ImDrawList* list, ImVec2 min, ImVec2 max, float scale, std::string_view text, eng::ui::Icon icon,
                   ImU32 colour, float points) {
    const std::string_view first = text.substr(0, text.find('\n'));
    // Without a line break, first is the whole text and min keeps the start within it, so second
    // is empty instead of substr throwing.
    const std::string_view second = text.substr(std::min(first.size() + 1, text.size()));
    const auto widest = [&](float size) {
        return std::max(sharp_text_width(size, first), sharp_text_width(size, second));
    };

    const float icon_size = icon == eng::ui::Icon::none ? 0 : std::min(22 * scale, 0.54f * (max.y - min.y));
    const float icon_room = icon_size > 0 ? icon_size + 3 * scale : 0;
    const float room = max.x - min.x - 5 * scale - icon_room;
    float size = point_pixels(points, scale) * (second.empty() ? 1 : 0.95f);
    float width = widest(size);
    // With room for 80 pixels, a width of 100 scales by 0.8; with room for 50 it stops at 0.62 and
    // overflows. The test against 1 also keeps an empty text from dividing by zero. The width is
    // measured again because the icon is placed by it.
    if (room < width && width > 1) {
        size *= std::max(room / width, smallest_shrink);
        width = widest(size);
    }

    const ImVec2 centre = (min + max) / 2;
    // Icon, gap and the wider line are centred as one block. With an icon of 20, a gap of 3 and
    // text of 57, the block is 80 wide, and the icon's centre lies 30 left of the middle.
    if (icon_size > 0)
        sharp_icon(list, icon, {centre.x - (icon_room + width - icon_size) / 2, centre.y}, icon_size, colour);
    const auto draw_line = [&](std::string_view line, float middle) {
        // Each line is centred by its own width in the part of the block to the right of the icon.
        const float left = centre.x + (icon_room - sharp_text_width(size, line)) / 2;
        sharp_text(list, size, {left, text_top(middle, size)}, line, colour);
    };
    const float half_pitch = second.empty() ? 0 : 0.4f * size;
    draw_line(first, centre.y - half_pitch);
    draw_line(second, centre.y + half_pitch);
}

void sharp_text(ImDrawList* list, float size, ImVec2 top_left, std::string_view text, ImU32 colour) {
    const ImVec2 start = {std::floor(top_left.x), std::floor(top_left.y)};
    // The start, the floored pen and this reach are all whole pixels, so the pen's fraction is the
    // only one left to restore.
    const float reach = at_least_a_pixel(size / 13);
    // Dear ImGui starts a text on a whole pixel and keeps the fraction of the pen only within it. Letters drawn one by
    // one would each lose up to a pixel, which in small text opens a gap inside a word; the fraction is put back.
    const auto letter_at = [&](float pen, ImVec2 offset, ImU32 ink, std::string_view letter) {
        const int first_vertex = list->VtxBuffer.Size;
        add_text(list, font_malgun_bold(), size, start + ImVec2(std::floor(pen), 0) + offset, ink, letter);
        const float fraction = pen - std::floor(pen);
        // Only the vertices this letter has just added may move; earlier ones in the list belong
        // to other drawing. A pen of 10.4 draws at 10 and then shifts by 0.4.
        for (int vertex = first_vertex; vertex < list->VtxBuffer.Size; ++vertex) {
            list->VtxBuffer[vertex].pos.x += fraction;
        }
    };
    // Two walks, so that no outline lies over the letter before.
    walk_letters(size, text, [&](std::string_view letter, float pen) {
        for (const ImVec2 direction : outline_directions) {
            letter_at(pen, direction * reach, shadow_of(colour), letter);
        }
    });
    walk_letters(size, text, [&](std::string_view letter, float pen) { letter_at(pen, {}, colour, letter); });
}

// Measures with the same walk that sharp_text draws with, so the two agree on spacing and on
// broken UTF-8.
float sharp_text_width(float size, std::string_view text) {
    return walk_letters(size, text, [](std::string_view, float) {});
}

float sharp_letter_spacing(float size) {
    return 0.042f * size;
}

void sharp_icon(ImDrawList* list, eng::ui::Icon icon, ImVec2 centre, float size, ImU32 colour) {
    const float offset = at_least_a_pixel(size / 14);
    // An icon of alpha 1 has a shadow of 150 / 255 = 0 in whole numbers, so its shadow is skipped
    // while the icon itself is still drawn.
    const auto draw = [&](ImVec2 place, ImU32 ink) {
        // A colour of 0 would ask for the default one.
        if (alpha_of(ink) == 0) return;
        eng::ui::icon_ex(list, icon, place, size, {.primary = ink, .stroke_width = std::max(size / 9.5f, 1.2f)});
    };
    draw(centre + ImVec2(offset, offset), shadow_of(colour));
    draw(centre, colour);
}

void sharp_arrow(ImDrawList* list, ImVec2 min, ImVec2 max, ImVec2 direction, ImU32 colour) {
    const ImVec2 centre = (min + max) / 2;
    const ImVec2 ahead = (max - centre) * direction;
    // The direction turned by a quarter. This keeps tip, wing and wing clockwise on screen
    // whichever way the arrow points, the order Dear ImGui's smoothed fill expects. For (0, -1)
    // and a half size of (10, 6), ahead is (0, -6) and aside is (10, 0).
    const ImVec2 aside = (max - centre) * ImVec2(-direction.y, direction.x);
    const bool sideways = direction.x != 0;
    const ImVec2 tip = centre + ahead * (sideways ? 0.8f : 0.62f);
    const ImVec2 base = centre - ahead * (sideways ? 0.8f : 0.5f);
    const ImVec2 wing = aside * (sideways ? 0.8f : 0.72f);
    list->AddTriangleFilled(tip, base + wing, base - wing, colour);
    list->AddTriangle(tip, base + wing, base - wing, shadow_of(colour, 90));
}

}  // namespace brn::ui::kit
