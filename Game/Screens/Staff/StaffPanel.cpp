// The staff panel's frame: a title naming the player's roles, the row of the tabs those roles allow, and the shown tab.
#include <algorithm>

#include "Engine/Core/Text.h"
#include "Game/Client/FrameClock.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Staff/Staff.h"
#include "Game/Screens/Staff/StaffLook.h"
#include "Game/Screens/Staff/StaffRules.h"
#include "Game/Session/Session.h"
#include "Game/Ui/Kit/Buttons.h"
#include "Game/Ui/Kit/Frames.h"
#include "Game/Ui/Kit/Text.h"
#include "Game/Ui/Kit/TwoStep.h"
#include "Game/Ui/Kit/Windows.h"

namespace brn {
namespace {

using ui::kit::Box;

constexpr Box window_box{92, 84, 932, 690};
// Set 16 units in from the window's left, right and bottom edges; its top at 158 leaves room for
// the tab row, whose underline ends at 144.
constexpr Box content_box{108, 158, 916, 674};
constexpr float tab_row_left = 106;
constexpr float tab_top = 116;
constexpr float tab_bottom = 142;
constexpr float underline_bottom = 144;
constexpr int tab_id = 7000;

constexpr float label_width = 400;
constexpr float value_indent = 96;
constexpr float field_height = 18;
constexpr float field_pitch = 19;
constexpr float wrapped_pitch = 17;
constexpr float small_text = 12;

void tab_row(StaffState& staff, const std::vector<StaffTab>& tabs) {
    const float width = staff_tab_width(tabs.size());
    float x = tab_row_left;
    for (const StaffTab tab : tabs) {
        // Read before the press is handled, so a tab pressed now gets its underline on the next
        // frame.
        const bool shown = tab == staff.staff_tab;
        // The button's id comes from the tab's enum value, not its place in the row, so it stays
        // the same when the roles hide other tabs.
        if (ui::kit::text_button(tab_id + static_cast<int>(tab), {x, tab_top, x + width - 4, tab_bottom},
                                 staff_tab_label(tab), true, nullptr)) {
            switch_staff_tab(staff, tab);
        }
        if (shown) ui::kit::fill_rect({x - 2, tab_bottom, x + width - 2, underline_bottom}, staff_colours::green);
        x += width;
    }
}

void draw_tab(ScreenContext& context, StaffTab tab) {
    switch (tab) {
        case StaffTab::reports: reports_tab(context, content_box); break;
        case StaffTab::accounts: accounts_tab(context, content_box); break;
        case StaffTab::recordings: recordings_tab(context, content_box); break;
        case StaffTab::channels: channels_tab(context, content_box); break;
        case StaffTab::games: games_tab(context, content_box); break;
        case StaffTab::servers: servers_tab(context, content_box); break;
        case StaffTab::rewards: staff_rewards_tab(context, content_box); break;
        case StaffTab::events: staff_events_tab(context, content_box); break;
        case StaffTab::shop: staff_shop_tab(context, content_box); break;
    }
}

}  // namespace

float staff_field_row(FieldRows& rows, std::string_view label, std::string_view value, ImU32 colour) {
    ui::kit::text({rows.left, rows.y, rows.left + label_width, rows.y + field_height}, label, staff_colours::label,
                  ui::Align::left, true, small_text);
    // The value starts 96 units from the left whatever the label's length, which lines up the
    // values of successive rows.
    ui::kit::text({rows.left + value_indent, rows.y, rows.right - 12, rows.y + field_height}, value, colour,
                  ui::Align::left, false, small_text);
    rows.y += field_pitch;
    return rows.y;
}

int draw_wrapped_lines(float left, float top, float right, std::string_view text, ImU32 colour, int line_limit) {
    int drawn = 0;
    for (const std::string_view line : wrap_by_characters(text, left, right)) {
        // The limit is tested before drawing, so a limit of 0 draws nothing and answers 0. The
        // third line, with drawn at 2, sits 34 units below top.
        if (drawn >= line_limit) break;
        const float y = top + wrapped_pitch * static_cast<float>(drawn);
        ui::kit::text({left, y, right, y + wrapped_pitch}, line, colour, ui::Align::left, false, small_text);
        ++drawn;
    }
    return drawn;
}

bool two_step_button(ScreenContext& context, int id, Box box, std::string_view label, std::string_view armed_label,
                     bool enabled, const char* hint) {
    // Only the moment is kept: every button of the panel meets it as if it had been the one pressed.
    double& armed_at = context.state.staff.staff_delete_armed_at;
    ui::kit::TwoStep state{id, {}, armed_at};
    const bool done =
        ui::kit::two_step_button(state, id, {}, box, label, armed_label, context.clock.now, enabled, hint);
    // The state lives for this call alone, so the moment has to be written back; without it the
    // first press would be forgotten and the second could not carry the action out.
    armed_at = state.armed_at;
    return done;
}

void staff_panel(ScreenContext& context) {
    StaffState& staff = context.state.staff;
    const StaffRoles roles = staff_roles(context.session);
    // The role is looked up on each frame the panel is drawn, so a player who loses it while the
    // panel is open has it closed on the next one.
    if (roles.staff_level == ServerRole::player) {
        staff.staff_open = false;
        return;
    }
    // When the window does not begin, the function returns without reaching end_window, which
    // pairs with a successful begin only.
    if (!ui::kit::begin_window("Staff", window_box, staff_title(roles), &staff.staff_open)) {
        staff.staff_open = false;
        return;
    }
    const std::vector<StaffTab> tabs = shown_staff_tabs(roles);
    // The remembered tab may be one that the present roles do not show. It is put right before the
    // row and the content are drawn, so draw_tab does not open a tab missing from the row.
    if (std::ranges::find(tabs, staff.staff_tab) == tabs.end()) staff.staff_tab = StaffTab::reports;
    tab_row(staff, tabs);
    // The tab is read again after the row has run, so a tab chosen by a press is drawn in the same
    // frame.
    draw_tab(context, staff.staff_tab);
    ui::kit::end_window();
}

void draw_staff_overlays(ScreenContext& context) {
    // A reference, so a dialog flag that the panel sets while it is drawn is seen by the tests
    // below in the same frame.
    const StaffState& staff = context.state.staff;
    if (staff.staff_open) staff_panel(context);
    if (staff.report_open) report_modal(context);
    if (staff.vote_call_open) vote_call_modal(context);
    if (context.session.lobby.room) vote_banner(context);
}

}  // namespace brn
