// Which of the social windows the menus show this frame. One window at a time takes the player's attention; the box
// opening and the invitations lie over it and take the keys until they are answered.
#include "Game/Screens/Context/Actions.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Social/Social.h"
#include "Game/Session/Session.h"

namespace brn {

bool social_windows(ScreenContext& context) {
    const Screen screen = context.navigation.screen();
    SocialState& state = context.state.social;
    if (screen != Screen::room) state.invite_open = false;
    if (!is_menu_screen(screen)) return false;

    if (state.emblem_open) {
        emblem_modal(context);
    } else if (state.clan_open) {
        clan_window(context);
    } else if (state.rewards_open) {
        rewards_window(context);
    } else if (state.friends_open) {
        friends_window(context);
    } else if (state.invite_open) {
        room_invite_dialog(context);
    } else {
        return false;
    }
    return true;
}

void social_popups(ScreenContext& context) {
    if (!is_menu_screen(context.navigation.screen())) return;
    const bool box_showing = context.session.rewards.box_result.has_value();
    box_opening_window(context);
    if (box_showing || context.state.options.open) return;
    if (!context.session.clans.clan_invites.empty()) {
        clan_invitation_popup(context);  // before any room's
        return;
    }
    room_invitation_popup(context);
}

}  // namespace brn
