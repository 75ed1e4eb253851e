// The "Sharp interface": Quorvale's buttons, tabs and headings are small bitmaps that blur when they are stretched, so
// those in the table of SharpButtonTable.cpp can be painted from shapes and text at the screen's own resolution.
#pragma once

#include <imgui.h>

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "Engine/Ui/Icons.h"

namespace brn::ui::kit {

enum class SharpStyle : uint8_t {
    menu,
    action,
    tab,
    subtab,
    item,
    toggle,
    sound,
    back,
    exit,
    help,
    close,
    scroll_up,
    scroll_down,
    arrow_left,
    arrow_right,
    radio,
    check,
    knob,
    heading,
    title,
    state,
};

struct SharpButton {
    SharpStyle style = SharpStyle::action;
    std::string_view caption;  // one "\n" makes two lines
    eng::ui::Icon icon = eng::ui::Icon::none;
    ImU32 colour = 0;              // of an arrow, a heading's dot or a state; 0 for none
    std::string_view caption_alt;  // of a toggle in its other position
};

// By sprite name, in its exact case.
const std::unordered_map<std::string_view, SharpButton>& sharp_buttons();

// On until it is first set.
void set_sharp_ui(bool on);
bool sharp_ui();

// Paints a frame of the named sprite between two corners in pixels; `scale` is pixels a layout unit. False, with
// nothing painted, when the switch is off or the name is not in the table.
bool draw_sharp_button(ImDrawList* list, std::string_view name, int frame, int frame_count, ImVec2 min, ImVec2 max,
                       ImU32 tint, float scale);

void draw_sharp_tab(ImDrawList* list, ImVec2 min, ImVec2 max, float scale, std::string_view text, bool selected,
                    bool hovered);

}  // namespace brn::ui::kit
