// Placing text in boxes.
#include "Game/Ui/Kit/Text.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "Engine/Ui/Animation.h"
#include "Game/Ui/Animation.h"
#include "Game/Ui/Kit/Frames.h"

namespace brn::ui::kit {
namespace {

constexpr float smallest_text_pixels = 6;
constexpr float text_margin = 2;
constexpr float ticker_units_a_second = 60;

// Gold, lime, cyan, orange, pink, red, violet and white.
constexpr ImU32 name_colours[] = {rgb(0xFFD24A), rgb(0xB6F23A), rgb(0x4AE2FF), rgb(0xFF8A2A),
                                  rgb(0xFF5AC8), rgb(0xFF4A3A), rgb(0xB08CFF), rgb(0xFFFFFF)};
constexpr uint32_t glow_alpha = 60;
constexpr ImVec2 glow_directions[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};

// Styles count from 1, so a style's colour is at style - 1 and 0 is free to mean none.
bool is_name_style(int style) {
    return style >= 1 && style <= std::ssize(name_colours);
}

float text_pixels(float size) {
    return std::max(scale_y(size), smallest_text_pixels);
}

ImVec2 whole_pixels(ImVec2 position) {
    return {std::floor(position.x), std::floor(position.y)};
}

// Starts from the middle in both directions, then lets left, right or top replace one coordinate.
// Centred text that is wider than the box sticks out equally on both sides. The extent must be
// measured with the font and size that will draw it.
ImVec2 place_text(Box box, ImVec2 extent, const TextStyle& style) {
    const Box inner = box.inset(text_margin);
    ImVec2 position = (top_left(box) + bottom_right(box) - extent) / 2;
    if (style.align == Align::left) position.x = top_left(inner).x;
    if (style.align == Align::right) position.x = bottom_right(inner).x - extent.x;
    if (style.top) position.y = top_left(inner).y;
    return whole_pixels(position);
}

void draw_in_box(ImDrawList* list, Box box, std::string_view text, const TextStyle& style, int name_style) {
    if (text.empty()) return;
    ImFont* font = style.bold ? font_tahoma_bold() : font_tahoma();
    const float size = text_pixels(style.size);
    // The last argument intersects this with the clip already in force, so a box partly scrolled
    // out of its window does not draw outside it. The pop below must depend on the same flag.
    if (style.clip) list->PushClipRect(top_left(box), bottom_right(box), true);
    const ImVec2 position = place_text(box, measure_text(font, size, text), style);
    draw_styled_name(list, font, size, position, text, name_style, style.colour);
    if (style.clip) list->PopClipRect();
}

}  // namespace

void draw_text(ImDrawList* list, Box box, std::string_view text, const TextStyle& style) {
    draw_in_box(list, box, text, style, 0);
}

void text(Box box, std::string_view text, ImU32 colour, Align align, bool bold, float size) {
    draw_text(ImGui::GetWindowDrawList(), box, text, {colour, align, bold, size});
}

void wrapped_text(Box box, std::string_view text, ImU32 colour, float size) {
    const Box inner = box.inset(text_margin, 1);
    push_clip(box);
    // Lines wrap at the width of the inset box, while the clip is the whole box.
    add_text(ImGui::GetWindowDrawList(), font_tahoma_bold(), text_pixels(size), whole_pixels(top_left(inner)), colour,
             text, scale_x(inner.width()));
    pop_clip();
}

// Measures at the size really drawn, including the minimum of 6 pixels, and only then converts
// back. At a small scale the result is therefore wider than the layout size alone suggests.
float text_width(std::string_view text, float size) {
    return measure_text(font_tahoma_bold(), text_pixels(size), text).x / scale_x(1);
}

void draw_ticker(ImDrawList* list, Box box, std::string_view text, ImU32 colour) {
    const float size = scale_y(usual_text_size);
    const ImVec2 extent = measure_text(font_tahoma_bold(), size, text);
    // The text starts just outside the right edge and has to cross the box and its own length to
    // vanish on the left. A box of 300 pixels and a text of 100 make a journey of 400.
    const float journey = scale_x(box.width()) + extent.x;
    // A journey of zero would make fmod return NaN.
    if (text.empty() || journey <= 0) return;
    // The position comes from the clock alone, so a ticker stores nothing between frames and
    // begins anew after each journey.
    const auto travelled = static_cast<float>(std::fmod(now() * scale_x(ticker_units_a_second), journey));
    const ImVec2 position = to_screen(box.right, box.centre_y()) - ImVec2(travelled, extent.y / 2);
    list->PushClipRect(top_left(box), bottom_right(box), true);
    add_text(list, font_tahoma_bold(), size, whole_pixels(position), colour, text);
    list->PopClipRect();
    eng::ui::anim_mark_active();
}

ImU32 name_color(int style) {
    return is_name_style(style) ? name_colours[style - 1] : colours::plain_text;
}

void name_text(Box box, std::string_view text, int style, Align align, float size) {
    draw_in_box(ImGui::GetWindowDrawList(), box, text, {colours::plain_text, align, true, size}, style);
}

void draw_styled_name(ImDrawList* list, ImFont* font, float size, ImVec2 position, std::string_view text, int style,
                      ImU32 colour) {
    const uint32_t alpha = alpha_of(colour);
    if (is_name_style(style)) {
        // From here the colour is the style's own with the caller's alpha, so a faded name fades
        // together with its glow.
        colour = with_alpha(name_color(style), alpha);
        const float reach = std::max(size * 0.09f, 1.0f);
        // Eight faint copies form a ring about the name, and they overlap into a glow. They come
        // before the shadow and the letters, which would otherwise be tinted by them. At alpha 128
        // each copy has 128 * 60 / 255 = 30.
        for (const ImVec2 direction : glow_directions) {
            add_text(list, font, size, position + direction * reach, with_alpha(colour, alpha * glow_alpha / 255),
                     text);
        }
    }
    add_text(list, font, size, position + ImVec2(1, 1), black(alpha * 2 / 3), text);
    add_text(list, font, size, position, colour, text);
}

void push_bold_font() {
    const ImGuiStyle& style = ImGui::GetStyle();
    // Dear ImGui multiplies a pushed size by these scales, so they are divided out first. With a
    // combined scale of 1.5 and 18 pixels wanted, 12 is pushed. The lower bound prevents a
    // division by zero.
    const float global_scale = std::max(style.FontScaleMain * style.FontScaleDpi, 0.01f);
    ImGui::PushFont(font_tahoma_bold(), scale_y(usual_text_size) / global_scale);
}

}  // namespace brn::ui::kit
