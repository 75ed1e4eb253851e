/*
 * Draws the common top bar and the status line, and carries out what was clicked. page_bar draws
 * the tabs and buttons and returns a PageBarChoice; apply_page_bar turns that into a change of
 * screen or an opened window. The Rewards, Friends, Staff and help buttons act at once and do not
 * show in the choice. Windows are opened by flags in the shared screen state, which other code
 * reads. apply_page_bar has to run in each frame, even for a choice of nothing, because it also
 * draws the leave question.
 */
#include "Game/Screens/Frame/PageBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Engine/Gfx/Device.h"
#include "Engine/Gfx/DeviceKind.h"
#include "Game/Client/FrameClock.h"
#include "Game/Screens/Context/Actions.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Frame/LayoutPages.h"
#include "Game/Screens/Options/OptionsWindow.h"
#include "Game/Session/Session.h"
#include "Game/Settings/Settings.h"
#include "Game/Ui/Kit.h"
#include "Game/Ui/Page.h"
#include "Game/Ui/Widgets.h"

namespace brn {
namespace {

using ui::kit::Box;

constexpr int tab_control = 500;
constexpr int ticker_element = 501;
constexpr int help_button = 502;

constexpr Box clans_box = {843, 18, 931, 69};
constexpr Box clans_button = {850, 23, 923, 64};
constexpr int clans_button_id = 4;
constexpr ImU32 clans_border = ui::rgb(0x50504E);

constexpr int rewards_id = 9001;
constexpr int staff_id = 9002;
// Rewards and Friends share one column with Staff. Without the staff button the two are 22 units
// high with 4 between them (19 to 41, 45 to 67); with it all three are 16 high with 2 between (18
// to 34, 36 to 52, 54 to 70). A change to one place has to keep these gaps.
constexpr Box rewards_tall = {262, 19, 330, 41};
constexpr Box rewards_short = {262, 18, 330, 34};
constexpr Box staff_place = {262, 54, 330, 70};
constexpr int friends_id = 9003;
constexpr Box friends_tall = {262, 45, 330, 67};
constexpr Box friends_short = {262, 36, 330, 52};

constexpr Box hint_place = {0, 748, 258, 768};
constexpr Box line_place = {767, 748, 1020, 768};
constexpr ImU32 hint_colour = ui::rgb(0x7EC458);
constexpr ImU32 line_colour = ui::rgb(0x80807A);
constexpr float status_size = 11;

constexpr const char* leave_modal = "Leave Quorvale?";

void draw_clans_box() {
    ui::kit::sprite("bg_gray_1", clans_box);
    ui::kit::fill_rect({clans_box.left, clans_box.top, clans_box.right, clans_box.top + 1}, clans_border);
    ui::kit::fill_rect({clans_box.left, clans_box.bottom - 1, clans_box.right, clans_box.bottom}, clans_border);
    ui::kit::fill_rect({clans_box.left, clans_box.top, clans_box.left + 1, clans_box.bottom}, clans_border);
    ui::kit::fill_rect({clans_box.right - 1, clans_box.top, clans_box.right, clans_box.bottom}, clans_border);
}

// The `leave_open` flag asks for the question and ImGui's popup shows it, so the two are kept in
// step: a set flag opens the popup once, and a popup that is no longer shown clears the flag, or
// it would open again in the next frame. ui::end_modal is reached only after ui::begin_modal
// returned true.
void draw_leave_question(ScreenContext& context) {
    bool& open = context.state.lobby.leave_open;
    if (!open) return;
    if (!ImGui::IsPopupOpen(leave_modal)) ui::open_modal(leave_modal);
    if (!ui::begin_modal(leave_modal, "LEAVE QUORVALE?", 420, 190)) {
        open = false;
        return;
    }
    ImGui::TextUnformatted("Close the game and return to the desktop?");
    ImGui::Dummy({0, ui::scaled(20)});
    if (ui::button("Leave", 180, 42, ui::ButtonStyle::dark_red)) {
        context.navigation.quit();
        open = false;
        ImGui::CloseCurrentPopup();
    }
    ImGui::SameLine();
    if (ui::button("Stay", 180, 42, ui::ButtonStyle::plain)) {
        open = false;
        ImGui::CloseCurrentPopup();
    }
    ui::end_modal();
}

}  // namespace

PageBarChoice choice_of_tab(int tab_id) {
    switch (tab_id) {
        case character_shop_tab: return PageBarChoice::character_shop;
        case weapon_shop_tab: return PageBarChoice::weapon_shop;
        case item_shop_tab: return PageBarChoice::item_shop;
        case inventory_tab: return PageBarChoice::inventory;
        case recordings_tab: return PageBarChoice::recordings;
        case options_tab: return PageBarChoice::options;
        default: return PageBarChoice::nothing;
    }
}

void open_options_window(ScreenContext& context) {
    // A second choice of the tab leaves an open window as it is. The help button in page_bar goes
    // past this test and calls open_options directly, with a group to show.
    if (!context.state.options.open) open_options(context, -1, -1);
}

namespace {

constexpr float rewards_dot_radius = 4.5f;
constexpr ImU32 rewards_dot_colour = ui::rgb(0xECC860);
constexpr ImU32 rewards_dot_rim = IM_COL32(0, 0, 0, 0xC8);

// Pulses at the rewards button's top right corner while something waits to be collected.
void rewards_dot(ScreenContext& context, float button_top) {
    if (!rewards_waiting(context.session.rewards.rewards)) return;
    // The sine swings the pulse between 0.2 and 1.0, so the alpha runs from about 51 to 255. The
    // mask keeps the three colour bytes and the shift puts the new alpha in the cleared fourth
    // one.
    const float pulse = 0.6f + 0.4f * std::sin(4 * static_cast<float>(context.clock.now));
    const ImU32 colour = (rewards_dot_colour & 0x00FFFFFFu) | (static_cast<ImU32>(255 * pulse) << IM_COL32_A_SHIFT);
    const ImVec2 centre = ui::kit::to_screen(rewards_tall.right - 4, button_top + 4);
    const float radius = ui::kit::scale_y(rewards_dot_radius);
    ImDrawList* list = ImGui::GetWindowDrawList();
    list->AddCircleFilled(centre, radius, colour, 16);
    list->AddCircle(centre, radius, rewards_dot_rim, 16, 1);
}

}  // namespace

constexpr float friends_badge_radius = 7;
constexpr ImU32 friends_badge_colour = ui::rgb(0xDC3C32);

std::string badge_text(uint32_t count) {
    return count >= 10 ? std::string("9+") : std::to_string(count);
}

bool friends_button(ScreenContext& context, int id, float x0, float y0, float x1, float y1) {
    const Session& session = context.session;
    const bool clicked = ui::kit::text_button(id, {x0, y0, x1, y1}, "Friends", session.link.in_lobby(),
                                              "Your friends, requests, whom you block, and your inbox");
    const uint32_t count = session.contacts.social_badge_count();
    if (count > 0) {
        const float pulse = 0.65f + 0.35f * std::sin(4 * static_cast<float>(context.clock.now));
        const ImU32 colour =
            (friends_badge_colour & 0x00FFFFFFu) | (static_cast<ImU32>(255 * pulse) << IM_COL32_A_SHIFT);
        ImGui::GetWindowDrawList()->AddCircleFilled(ui::kit::to_screen(x1 - 4, y0 + 4),
                                                    ui::kit::scale_y(friends_badge_radius), colour, 16);
        // The text box is 14 units square around the same centre as the circle, 4 in from the
        // button's top right corner, so moving one means moving the other. From 10 on the count
        // reads "9+", which keeps it to two characters.
        ui::kit::text({x1 - 11, y0 - 3, x1 + 3, y0 + 11}, badge_text(count), ui::white(), ui::Align::centre, true,
                      9.5f);
    }
    if (clicked) context.state.social.friends_open = true;
    return clicked;
}

void show_rewards(ScreenContext& context, int tab) {
    SocialState& state = context.state.social;
    state.rewards_open = true;
    // A negative tab keeps the one shown last, as the bar's own button wants; a number above 2
    // counts as 2.
    if (tab >= 0) state.rewards_tab = std::min(tab, 2);
    context.session.rewards.request_rewards();
}

PageBarChoice page_bar(ScreenContext& context, int selected_tab) {
    Session& session = context.session;
    const ui::Page& page = layout_page(context, "pagecommon");
    page.draw({ticker_element});
    page.draw_flow_text(ticker_element, ticker_text(session));

    PageBarChoice choice = choice_of_tab(page.draw_tab_ctrl(tab_control, selected_tab));

    draw_clans_box();
    if (ui::kit::sprite_button(clans_button_id, "clan_wait_room_1", clans_button, true,
                               "Clans: found one, or see yours", 4))
        choice = PageBarChoice::clans;

    if (page.draw_button(help_button, true, nullptr, "How to play"))
        open_options(context, static_cast<int>(OptionsGroup::controls), 0);

    const bool joined = session.link.in_lobby();
    // Any role but a plain player's counts as staff. The role is looked at only while joined.
    const bool staff = joined && session.joined.profile.role != ServerRole::player;
    const Box rewards_place = staff ? rewards_short : rewards_tall;
    if (!joined) {
        rewards_dot(context, rewards_place.top);
        return choice;
    }
    if (ui::kit::text_button(rewards_id, rewards_place, "Rewards", true,
                             "The day's sign-in, hours of play and quests, and the events"))
        show_rewards(context, -1);
    rewards_dot(context, rewards_place.top);
    const Box friends_place = staff ? friends_short : friends_tall;
    friends_button(context, friends_id, friends_place.left, friends_place.top, friends_place.right,
                   friends_place.bottom);
    if (staff &&
        ui::kit::text_button(staff_id, staff_place, "Staff", true, "Reports, accounts and match recordings (F9)")) {
        // The button closes an open panel as well as opening it, and leaves the tab where it was.
        // Clearing the flag makes the shown tab ask for its list again.
        context.state.staff.staff_open = !context.state.staff.staff_open;
        context.state.staff.staff_list_asked = false;
    }
    return choice;
}

void apply_page_bar(ScreenContext& context, PageBarChoice choice) {
    ScreenState& state = context.state;
    const Screen screen = context.navigation.screen();
    // The screen to return to is noted only when coming from outside these two. From the lobby to
    // the shop and on to the recordings it remains the lobby; noting it each time would send the
    // player back and forth between the two.
    const bool from_elsewhere = screen != Screen::shop && screen != Screen::recordings;
    switch (choice) {
        case PageBarChoice::character_shop:
        case PageBarChoice::weapon_shop:
        case PageBarChoice::item_shop:
        case PageBarChoice::inventory: {
            constexpr ShopPage pages[] = {ShopPage::characters, ShopPage::weapons, ShopPage::items,
                                          ShopPage::inventory};
            // The index is the distance from character_shop, so inventory gives 3. The four shop
            // choices must follow one another in PageBarChoice in the order of this array.
            state.shop.page = pages[static_cast<int>(choice) - static_cast<int>(PageBarChoice::character_shop)];
            // Picks belong to the page they were made on, so both are dropped before another page
            // is shown.
            state.shop.picked = -1;
            state.shop.picked_part = -1;
            if (from_elsewhere) state.return_screen = screen;
            context.navigation.go(Screen::shop);
            break;
        }
        case PageBarChoice::recordings:
            if (from_elsewhere) state.return_screen = screen;
            state.recordings.list_asked = false;
            context.navigation.go(Screen::recordings);
            break;
        case PageBarChoice::clans:
            state.social.clan_open = true;
            state.social.picked_member.clear();
            state.social.notice_editing = false;
            state.social.clans_asked_at = -100;
            context.session.clans.request_clan();
            break;
        case PageBarChoice::options: open_options_window(context); break;
        case PageBarChoice::leave_game: state.lobby.leave_open = true; break;
        case PageBarChoice::nothing: break;
    }
    // Comes after the switch, so a leave_game choice brings up the question in the same frame, and
    // outside it, so the question stays up in later frames.
    draw_leave_question(context);
}

std::string status_line(int ping_ms, bool joined, bool show_fps, float fps, const char* renderer) {
    std::string line;
    char text[96];
    if (joined) {
        std::snprintf(text, sizeof text, "Ping %d ms", std::max(ping_ms, 0));
        line = text;
    }
    if (show_fps) {
        // The gap is written only behind a ping: "Ping 35 ms   60 FPS" when joined, and a line
        // that starts with the frame rate when not.
        std::snprintf(text, sizeof text, "%s%.0f FPS  %s", line.empty() ? "" : "   ", fps, renderer);
        line += text;
    }
    return line;
}

void status_bar(ScreenContext& context, std::string_view hint, float hint_right) {
    // The caller sets where the hint's box ends, and the hint is centred in what that leaves. The
    // readings keep their fixed place from 767 on, so a larger `hint_right` would overlap them.
    const Box place = {hint_place.left, hint_place.top, hint_right, hint_place.bottom};
    ui::kit::text(place, hint, hint_colour, ui::Align::centre, true, status_size);
    const Session& session = context.session;
    const std::string line = status_line(session.link.ping_ms(), session.link.in_lobby(), context.settings.show_fps,
                                         context.clock.fps, eng::renderer_name(context.device.kind()));
    ui::kit::text(line_place, line, line_colour, ui::Align::right, false, status_size);
}

}  // namespace brn
