// Sizes by style, and the exceptions.
#include "Tools/SampleData/Menus/ButtonSizes.h"

#include "Data/Lobby/SharpButtonTable.h"

namespace sample::menus {
namespace {

using brn::ui::kit::SharpButton;
using brn::ui::kit::SharpStyle;

// Settles the frame size and frame count of a named button strip. strip_size compares the name
// with a short list of special cases first, and only when none fits does it look the button up in
// the game's table and take the usual size for its style. A special case therefore overrides the
// style completely, frame count included. A name found in neither place gives an empty optional.
constexpr std::pair<std::string_view, StripSize> exceptions[] = {
    {"start_1", {130, 56, 3}},
    {"ready_1", {130, 56, 3}},
    {"research_1", {84, 26, 3}},
    {"repair_inRoom_1", {72, 24, 3}},
    {"btn_replay_memo_modification", {73, 26, 3}},
    {"capsule_coin_charge_btn", {117, 28, 3}},
    {"clan_wait_room_1", {73, 41, 4}},
    {"idcard_tab_total", {59, 26, 1}},
    {"idcard_tab_equip", {59, 26, 1}},
    {"idcard_tab_weapon", {59, 26, 1}},
    {"clan_notice_title", {58, 17, 1}},
};

// A heading is drawn at its own size with a rule after it, so it has to be as wide as its sharp lettering.
int heading_width(std::string_view caption) {
    // Multiplied before dividing, so that each byte of the caption adds 8.5 pixels: 5 letters give
    // 20 + 85 / 2 = 62.
    return 20 + 17 * static_cast<int>(caption.size()) / 2;
}

StripSize usual_size(const SharpButton& button) {
    switch (button.style) {
        case SharpStyle::menu: return {80, 41, 4};
        case SharpStyle::action: return {button.icon == brn::ui::kit::no_icon ? 73 : 96, 41, 3};
        case SharpStyle::tab: return {82, 30, 2};
        case SharpStyle::subtab: return {78, 30, 2};
        case SharpStyle::item: return {43, 23, 3};
        case SharpStyle::toggle:
        case SharpStyle::sound: return {66, 30, 2};
        case SharpStyle::back:
        case SharpStyle::exit:
        case SharpStyle::help: return {52, 41, 3};
        case SharpStyle::close: return {21, 22, 3};
        case SharpStyle::scroll_up:
        case SharpStyle::scroll_down: return {19, 20, 2};
        case SharpStyle::arrow_left:
        case SharpStyle::arrow_right: return {14, 16, 3};
        case SharpStyle::radio: return {18, 18, 2};
        case SharpStyle::check: return {13, 13, 2};
        case SharpStyle::knob: return {10, 17, 1};
        case SharpStyle::heading: return {heading_width(button.caption), 15, 1};
        case SharpStyle::title: return {86, 13, 1};
        case SharpStyle::state: return {50, 21, 1};
    }
    // Reached only by a style that has no case above; the result is zero wide and zero high, with
    // one frame.
    return {};
}

}  // namespace

std::optional<StripSize> strip_size(std::string_view sprite) {
    for (const auto& [name, size] : exceptions) {
        if (name == sprite) return size;
    }
    const auto found = brn::ui::kit::sharp_buttons().find(sprite);
    // Not an error here: the caller decides what an unknown name means.
    if (found == brn::ui::kit::sharp_buttons().end()) return std::nullopt;
    return usual_size(found->second);
}

}  // namespace sample::menus
