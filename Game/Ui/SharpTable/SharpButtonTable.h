// The lobby sprites that can be painted sharp: the style and caption of each. It is a library by itself so that the
// sample data can make its bitmap buttons from the same table.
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

}  // namespace brn::ui::kit
