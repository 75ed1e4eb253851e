// The lobby sprites that can be painted sharp: the style and caption of each. The sample data makes its bitmap buttons
// from the same table, so it holds plain numbers: the icon is a vector icon's code, the colour a packed one.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>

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

inline constexpr int32_t no_icon = -1;

struct SharpButton {
    SharpStyle style = SharpStyle::action;
    std::string_view caption;      // one "\n" makes two lines
    int32_t icon = no_icon;        // an eng::ui::Icon code, drawn before the caption
    uint32_t colour = 0;           // of an arrow, a heading's dot or a state; 0 for none
    std::string_view caption_alt;  // of a toggle in its other position
};

// By sprite name, in its exact case.
const std::unordered_map<std::string_view, SharpButton>& sharp_buttons();

}  // namespace brn::ui::kit
