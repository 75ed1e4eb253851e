#include "Game/App/DrawScreens.h"

#include <imgui.h>

#include "Game/Screens/Boot/Boot.h"
#include "Game/Screens/Context/Actions.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Options/OptionsWindow.h"
#include "Game/Screens/Recordings/Recordings.h"
#include "Game/Screens/Servers/Servers.h"
#include "Game/Session/Session.h"

namespace brn {
namespace {

void draw_current_screen(ScreenContext& context) {
    switch (context.navigation.screen()) {
        case Screen::boot: boot_screen(context); break;
        case Screen::servers: servers_screen(context); break;
        case Screen::codename: codename_screen(context); break;
        case Screen::replay: replay_screen(context); break;
        case Screen::recordings: recordings_screen(context); break;
        default: break;
    }
}

void draw_overlays(ScreenContext& context) {
    const Screen screen = context.navigation.screen();
    if (screen != Screen::boot && screen != Screen::codename) switch_server_dialog(context);
    draw_options_overlays(context);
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

}  // namespace

void draw_screens(ScreenContext& context) {
    draw_current_screen(context);
    draw_overlays(context);
    handle_staff_key(context);
}

}  // namespace brn
