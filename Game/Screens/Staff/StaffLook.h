// The staff screens' colours and the few drawing pieces their tabs share.
#pragma once

#include <string_view>

#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Ui/Kit/LayoutSpace.h"

namespace brn {

struct StaffState;

namespace staff_colours {
constexpr ImU32 label = 0xff98a0a0;
constexpr ImU32 text = 0xffe8ecec;
constexpr ImU32 green = 0xff46dcaa;
constexpr ImU32 amber = 0xff46bef0;
constexpr ImU32 red = 0xff465aeb;
constexpr ImU32 field_back = 0xaa000000;
constexpr ImU32 field_text = 0xffffffff;
constexpr ImU32 grey = 0xff8e9696;  // notes, and what cannot be changed
constexpr ImU32 rule = 0xff4e5050;
}  // namespace staff_colours

// Where the next line of a column of labelled values goes.
struct FieldRows {
    float left = 0;
    float y = 0;
    float right = 0;
};

// A label and its value on one line; moves the cursor down and answers the new y.
float staff_field_row(FieldRows& rows, std::string_view label, std::string_view value, ImU32 colour);

// Size 12 lines 17 units apart, wrapped by character count so that they never leave the box. Answers the lines drawn.
int draw_wrapped_lines(float left, float top, float right, std::string_view text, ImU32 colour, int line_limit);

// A button that acts on its second press. The panel keeps one moment for all of them: a first press on any of them
// makes every one read its "Sure?" label for three seconds, and a press on any of them then carries its action out.
bool two_step_button(ScreenContext& context, int id, ui::kit::Box box, std::string_view label,
                     std::string_view armed_label, bool enabled, const char* hint);

// One frame of each tab, inside the rectangle the panel gives it.
void reports_tab(ScreenContext& context, ui::kit::Box area);
void accounts_tab(ScreenContext& context, ui::kit::Box area);
void recordings_tab(ScreenContext& context, ui::kit::Box area);
void channels_tab(ScreenContext& context, ui::kit::Box area);
void games_tab(ScreenContext& context, ui::kit::Box area);
void servers_tab(ScreenContext& context, ui::kit::Box area);
void staff_rewards_tab(ScreenContext& context, ui::kit::Box area);
void staff_events_tab(ScreenContext& context, ui::kit::Box area);
void staff_shop_tab(ScreenContext& context, ui::kit::Box area);

}  // namespace brn
