// The windows through which the player reaches other soldiers: friends and the inbox, the lobby's friend panel and
// the soldier menu, room invitations, clans and their emblems, rewards and opening boxes. The App draws them over the
// menu screens; each reads the Session and asks it, and keeps what it remembers in ScreenState::social.
#pragma once

#include <cstdint>
#include <string>

#include "Common/Rules/Names.h"

namespace brn {

namespace ui {
class Page;
}

struct ScreenContext;
struct SocialState;
enum class FriendsTab;

// A code-name box holds this many characters, counted as the player sees them, however many bytes each takes.
constexpr int code_name_characters = static_cast<int>(max_code_name);

// ---- Friends and the inbox

// Opens the friends window; a tab of -1 keeps the last one, an empty name the whisper line's.
void open_friends(ScreenContext& context, int tab, const std::string& whisper_name);
void friends_window(ScreenContext& context);

// Into one list-box element of the lobby's layout page.
void friend_panel(ScreenContext& context, const ui::Page& page, int element);

// A soldier's menu; it opens in the next frame. An id of 0 means none is known here.
void open_soldier_menu(ScreenContext& context, uint32_t soldier_id, const std::string& name, const std::string& clan);
void soldier_menu(ScreenContext& context);

// ---- Room invitations

// Invited from the dialog or the friends window in the last 10 seconds.
bool invited_recently(const SocialState& state, const std::string& name, double now);
void room_invite_dialog(ScreenContext& context);
void room_invitation_popup(ScreenContext& context);

// ---- Clans

void clan_window(ScreenContext& context);
// The oldest invitation from a clan, until it is answered.
void clan_invitation_popup(ScreenContext& context);

// The emblem maker, while SocialState::emblem_open is set; it is drawn instead of the clan window.
void emblem_modal(ScreenContext& context);

// ---- Rewards

// The rewards window opens with show_rewards (Frame/PageBar.h).
void rewards_window(ScreenContext& context);
// While the Session holds the result of an opening.
void box_opening_window(ScreenContext& context);

// ---- For the App

// The one social window in front this frame (emblem, clan, rewards, friends, else the room-invite dialog); false
// when none was drawn, so that the ID card may show instead.
bool social_windows(ScreenContext& context);
// The box opening and the invitation popups, after every window.
void social_popups(ScreenContext& context);

}  // namespace brn
