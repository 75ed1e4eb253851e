#include "Game/Hud/RadioMenu.h"

#include <array>
#include <cstdio>

#include "Common/Rules/Radio.h"
#include "Game/Ui/Colours.h"
#include "Game/Ui/Drawing.h"

namespace brn {
namespace {

constexpr float panel_x = 16;
constexpr float panel_width = 300;
constexpr float line_step = 22;
constexpr float pad_room = 24;
constexpr std::array<char, 3> key_letters = {'Z', 'X', 'C'};
constexpr int opened_menus = 3;

}  // namespace

float radio_panel_height(int lines, bool pad) {
    return line_step * static_cast<float>(lines) + 40 + (pad ? pad_room : 0);
}

std::string radio_line_number(int line) {
    return std::to_string((line + 1) % 10) + ".";
}

std::string radio_pad_hint(eng::PadKind kind) {
    char text[96];
    std::snprintf(text, sizeof text, "D-pad: choose    %s: say    %s: close", eng::pad_button_label(eng::pad::a, kind),
                  eng::pad_button_label(eng::pad::b, kind));
    return text;
}

void draw_radio_menu(const HudView& view) {
    const int menu = view.world.input.radio_menu;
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
        if (pad && line == view.world.input.radio_choice) {
            list->AddRectFilled(ui::to_screen(22, y - 1), ui::to_screen(310, y + 20), ui::color_u32(palette.selection));
        }
        ui::draw_text(list, ui::font_semibold(), 15, 30, y, ui::color_u32(palette.yellow), radio_line_number(line));
        ui::draw_text(list, ui::font_regular(), 15, 56, y, ui::color_u32(palette.text),
                      radio_message(radio, static_cast<uint8_t>(line)));
    }
    if (pad) {
        ui::draw_text(list, ui::font_regular(), 13, 30, top + height - 24, ui::color_u32(palette.gold),
                      radio_pad_hint(view.pad_kind));
    }
}

}  // namespace brn
