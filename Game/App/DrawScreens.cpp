#include "Game/App/DrawScreens.h"

#include <imgui.h>

#include "Game/Screens/Boot/Boot.h"
#include "Game/Screens/Context/Actions.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/IdCard/IdCard.h"
#include "Game/Screens/Lobby/Lobby.h"
#include "Game/Screens/Match/Match.h"
#include "Game/Screens/Options/OptionsWindow.h"
#include "Game/Screens/Recordings/Recordings.h"
#include "Game/Screens/Room/Room.h"
#include "Game/Screens/Servers/Servers.h"
#include "Game/Screens/Shop/Shop.h"
#include "Game/Screens/Social/Social.h"
#include "Game/Screens/Staff/Staff.h"
#include "Game/Session/Session.h"

namespace brn {
namespace {

void draw_current_screen(ScreenContext& context) {
    switch (context.navigation.screen()) {
        case Screen::boot: boot_screen(context); break;
        case Screen::servers: servers_screen(context); break;
        case Screen::codename: codename_screen(context); break;
        case Screen::channels: channels_screen(context); break;
        case Screen::lobby: lobby_screen(context); break;
        case Screen::room: room_screen(context); break;
        case Screen::shop: shop_screen(context); break;
        case Screen::loading: loading_screen(context); break;
        case Screen::match: match_screen(context); break;
        case Screen::result: result_screen(context); break;
        case Screen::replay: replay_screen(context); break;
        case Screen::recordings: recordings_screen(context); break;
        default: break;
    }
}

// The ID card opens over the menus of a joined server and the recordings.
bool shows_id_card(Screen screen) {
    return (screen >= Screen::channels && screen <= Screen::shop) || screen == Screen::recordings;
}

void handle_staff_key(ScreenContext& context) {
    const Session& session = context.session;
    const bool is_staff = session.link.in_lobby() && session.joined.profile.role != ServerRole::player;
    if (!is_staff || ImGui::GetIO().WantTextInput || !context.window.input.was_pressed(eng::key::f9)) return;
    StaffState& staff = context.state.staff;
    staff.staff_open = !staff.staff_open;
    staff.staff_list_asked = false;
    if (staff.staff_open) context.window.set_captured(false);
}

// Menu windows and popups, each over those before it: the staff's, the social ones and the ID card, the invitations,
// and last the request to follow a friend to his server.
void draw_overlays(ScreenContext& context) {
    const Screen screen = context.navigation.screen();
    IdCardState& id_card = context.state.id_card;
    if (!shows_id_card(screen)) id_card.open = false;
    draw_staff_overlays(context);
    // The ID card comes last among the menu windows, and only when none of the others is in front.
    const bool social_drawn = social_windows(context);
    if (id_card.open && !social_drawn) id_card_overlay(context);
    social_popups(context);
    if (screen != Screen::boot && screen != Screen::codename) switch_server_dialog(context);
}

}  // namespace

// The options' windows lie over the screen and under everything else.
void draw_screens(ScreenContext& context) {
    draw_current_screen(context);
    draw_options_overlays(context);
    handle_staff_key(context);
    draw_overlays(context);
}

}  // namespace brn
