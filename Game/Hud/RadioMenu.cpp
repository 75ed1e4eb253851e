/*
 * Draws one panel on the left edge, filled from the input state: the open radio menu, or the chat
 * macros when no menu is open and the radio panel is asked for. Panel height, line numbers, pad
 * hint and macro list are worked out by functions that draw nothing, and the two drawing routines
 * place their rows by the same steps. Panel and rows must agree on these measures, or the text
 * runs out of the frame.
 */
#include "Game/Hud/RadioMenu.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "Common/Rules/Radio.h"
#include "Game/Ui/Colours.h"
#include "Game/Ui/DesignSpace.h"
#include "Game/Ui/Drawing.h"

namespace brn {
namespace {

// Measures are in design units, not pixels.
constexpr float panel_x = 16;
constexpr float panel_width = 300;
constexpr float line_step = 22;
constexpr float pad_room = 24;
constexpr std::array<char, 3> key_letters = {'Z', 'X', 'C'};
constexpr int opened_menus = 3;
constexpr float number_left = 30;
constexpr float text_left = 56;
constexpr float macro_panel_widest = 560;

}  // namespace

float radio_panel_height(int lines, bool pad) {
    // The 40 covers the title room of 34, where the first row starts, and 6 below the last row.
    // Nine lines take 238, or 262 with the pad's hint.
    return line_step * static_cast<float>(lines) + 40 + (pad ? pad_room : 0);
}

std::string radio_line_number(int line) {
    return std::to_string((line + 1) % 10) + ".";
}

std::string radio_pad_hint(eng::PadKind kind) {
    char text[96];
    // snprintf cuts the hint at 95 characters if the button labels are long.
    std::snprintf(text, sizeof text, "D-pad: choose    %s: say    %s: close", eng::pad_button_label(eng::pad::a, kind),
                  eng::pad_button_label(eng::pad::b, kind));
    return text;
}

std::vector<MacroLine> macro_lines(const Settings& settings) {
    std::vector<MacroLine> lines;
    for (size_t slot = 0; slot < chat_macro_count; ++slot) {
        // The number comes from the slot, not from the place in the list, so with only the first
        // and third slots filled the lines keep the digits that send them.
        if (!settings.macros[slot].empty())
            lines.push_back({std::to_string(chat_macro_digit(slot)) + ".", settings.macros[slot]});
    }
    return lines;
}

namespace {

// While Alt is held with no radio menu open: the macros that a digit sends, in the radio menu's panel, as wide as
// the longest needs.
void draw_chat_macros(const HudView& view) {
    const std::vector<MacroLine> lines = macro_lines(view.settings);
    ImDrawList* list = ImGui::GetForegroundDrawList();
    const ui::Palette& palette = ui::palette();
    float width = panel_width;
    // text_size gives pixels, so it is divided by the scale before it joins the design units. A
    // text 400 wide needs 56 + 400 + 20 = 476.
    for (const MacroLine& line : lines)
        width = std::max(width, text_left + ui::text_size(ui::font_regular(), 15, line.text).x / ui::scale() + 20);
    // The cap comes after the loop so that one long macro can't spread the panel over the screen.
    width = std::min(width, macro_panel_widest);
    const float top = 0.62f * ui::design_height();
    // An empty list still needs one row, for the line that says there are no macros.
    const int rows = std::max(static_cast<int>(lines.size()), 1);
    ui::draw_frame(list, {panel_x, top, width, radio_panel_height(rows, false)}, "CHAT  Alt  Macros");
    if (lines.empty()) {
        ui::draw_text(list, ui::font_regular(), 15, number_left, top + 34, ui::color_u32(palette.muted),
                      "No macros yet: write them in the options.", ui::Align::left, true);
        return;
    }
    for (size_t row = 0; row < lines.size(); ++row) {
        const float y = top + 34 + line_step * static_cast<float>(row);
        ui::draw_text(list, ui::font_semibold(), 15, number_left, y, ui::color_u32(palette.yellow), lines[row].number,
                      ui::Align::left, true);
        ui::draw_text(list, ui::font_regular(), 15, text_left, y, ui::color_u32(palette.text), lines[row].text,
                      ui::Align::left, true);
    }
}

}  // namespace

// A negative radio_menu means none is open, and only then can the macros be shown; an open menu
// takes precedence.
void draw_radio_menu(const HudView& view) {
    const int menu = view.world.input.radio_menu;
    if (menu < 0 && view.world.input.radio_shown) {
        draw_chat_macros(view);
        return;
    }
    // Keeps the menu within 0 to 2, which both the cast and the index into key_letters rely on.
    if (menu < 0 || menu >= opened_menus) return;
    const auto radio = static_cast<RadioMenu>(menu);
    const int lines = radio_menu_size(radio);
    const bool pad = view.pad_active;
    ImDrawList* list = ImGui::GetForegroundDrawList();
    const float top = 0.62f * ui::design_height();
    const float height = radio_panel_height(lines, pad);
    char title[64];
    std::snprintf(title, sizeof title, "RADIO  %c  %s", key_letters[static_cast<size_t>(menu)], radio_menu_name(radio));
    ui::draw_frame(list, {panel_x, top, panel_width, height}, title);
    const ui::Palette& palette = ui::palette();
    for (int line = 0; line < lines; ++line) {
        const float y = top + 34 + line_step * static_cast<float>(line);
        // The bar is drawn before the row's text so that it lies beneath, and is 21 high to fit
        // the row step of 22. Without a pad no line is marked.
        if (pad && line == view.world.input.radio_choice) {
            list->AddRectFilled(ui::to_screen(22, y - 1), ui::to_screen(310, y + 20), ui::color_u32(palette.selection));
        }
        ui::draw_text(list, ui::font_semibold(), 15, number_left, y, ui::color_u32(palette.yellow),
                      radio_line_number(line), ui::Align::left, true);
        ui::draw_text(list, ui::font_regular(), 15, text_left, y, ui::color_u32(palette.text),
                      radio_message(radio, static_cast<uint8_t>(line)), ui::Align::left, true);
    }
    if (pad) {
        // Sits in the room that radio_panel_height adds for the pad. With nine lines the last row
        // starts at 210 and the hint at 238.
        ui::draw_text(list, ui::font_regular(), 13, 30, top + height - 24, ui::color_u32(palette.gold),
                      radio_pad_hint(view.pad_kind), ui::Align::left, true);
    }
}

}  // namespace brn
