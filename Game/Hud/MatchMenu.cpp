/*
 * Builds the match menu's buttons, sizes a frame to their number, draws both over a shaded screen
 * and passes a click on to the HUD's actions. The buttons are built anew on each draw, so a
 * changed staff role shows at once, and the frame and the loop use the same list and stay in step.
 */
#include "Game/Hud/MatchMenu.h"

#include "Game/Hud/HudActions.h"
#include "Game/Ui/Colours.h"
#include "Game/Ui/Drawing.h"

namespace brn {
namespace {

constexpr float frame_width = 340;
constexpr float button_width = 300;
constexpr float button_height = 44;
constexpr float button_step = 50;
constexpr float first_button = 40;  // below the frame's top
constexpr ImU32 shade = IM_COL32(0, 0, 0, 90);

// Settings, report, kick vote and staff panel leave the menu as it is; resume and leave close it.
void act(HudActions& actions, MatchMenuChoice choice) {
    switch (choice) {
        case MatchMenuChoice::resume: actions.close_match_menu(); break;
        case MatchMenuChoice::settings: actions.open_options(); break;
        case MatchMenuChoice::report: actions.open_report(); break;
        case MatchMenuChoice::kick_vote: actions.open_kick_vote(); break;
        case MatchMenuChoice::staff_panel: actions.open_staff_panel(); break;
        case MatchMenuChoice::leave:
            // The menu is already closed when leave_match runs.
            actions.close_match_menu();
            actions.leave_match();
            break;
    }
}

}  // namespace

std::vector<MatchMenuButton> match_menu_buttons(int staff_role) {
    using enum MatchMenuChoice;
    using Style = ui::ButtonStyle;
    std::vector<MatchMenuButton> buttons = {{resume, "Resume", Style::gold},
                                            {settings, "Settings", Style::plain},
                                            {report, "Report a player", Style::plain},
                                            {kick_vote, "Kick a player (vote)", Style::plain}};
    if (staff_role >= 1) buttons.push_back({staff_panel, "Staff panel  (F9)", Style::plain});
    buttons.push_back({leave, "Leave the match", Style::dark_red});
    return buttons;
}

ui::Area match_menu_frame(int count, float width, float height) {
    // Five buttons at a height of 720 give a top of 360 - 125 - 20 = 215 and a height of 304. The
    // buttons then run from 255 to 499, and the frame ends at 519, 20 below the last.
    const float top = height / 2 - button_step / 2 * static_cast<float>(count) - 20;
    return {width / 2 - frame_width / 2, top, frame_width, button_step * static_cast<float>(count) + 54};
}

void draw_match_menu(const HudView& view) {
    const float width = ui::design_width();
    const float height = ui::design_height();
    if (ui::begin_panel("##matchmenu", {0, 0, width, height})) {
        ImDrawList* list = ImGui::GetWindowDrawList();
        list->AddRectFilled(ui::to_screen(0, 0), ui::to_screen(width, height), shade);
        const std::vector<MatchMenuButton> buttons = match_menu_buttons(view.staff_role);
        const ui::Area frame = match_menu_frame(static_cast<int>(buttons.size()), width, height);
        ui::draw_frame(list, frame, "MENU");
        float y = frame.y + first_button;
        for (const MatchMenuButton& button : buttons) {
            ImGui::SetCursorScreenPos(ui::to_screen(width / 2 - button_width / 2, y));
            // The button comes first in the condition so that it is drawn even without actions; a
            // click then does nothing.
            if (ui::button(button.label, button_width, button_height, button.style) && view.actions) {
                act(*view.actions, button.choice);
            }
            y += button_step;
        }
    }
    // Stands outside the if, so it runs whatever begin_panel returned.
    ui::end_panel();
}

}  // namespace brn
