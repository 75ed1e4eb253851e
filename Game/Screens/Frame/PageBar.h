// The frame of the lobby screens: the page bar along the top, the status line along the bottom, and the question
// whether to leave the game. A screen that uses it does, each frame:
//
//   kit::begin_screen(...);  choice = page_bar(context, own_tab);  ...its content...;
//   status_bar(context, hint);  kit::end_screen();  apply_page_bar(context, choice);
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brn {

struct ScreenContext;

enum class PageBarChoice {
    nothing,
    character_shop,
    weapon_shop,
    item_shop,
    inventory,
    recordings,
    clans,
    options,
    leave_game,
};

// The tab ids of the page bar's tab control. A screen passes its own, or none.
constexpr int no_page_tab = -1;
constexpr int character_shop_tab = 0;
constexpr int weapon_shop_tab = 1;
constexpr int item_shop_tab = 2;
constexpr int inventory_tab = 3;
constexpr int recordings_tab = 5;
constexpr int options_tab = 6;

PageBarChoice choice_of_tab(int tab_id);

// Draws the bar and answers what was clicked this frame.
PageBarChoice page_bar(ScreenContext& context, int selected_tab);

// Outside the screen's window: carries the choice out, and draws the leave question while it is up.
void apply_page_bar(ScreenContext& context, PageBarChoice choice);

// The hint centred at the left, in the 258 units of the lobby frame unless a screen with a longer status widens that
// to `hint_right`; the ping and the frame rate at the right.
void status_bar(ScreenContext& context, std::string_view hint, float hint_right = 258);
std::string status_line(int ping_ms, bool joined, bool show_fps, float fps, const char* renderer);

// A count in a badge: 1 to 9, then "9+".
std::string badge_text(uint32_t count);

// The "Friends" button, with a pulsing badge that counts the requests and the unread messages. True when clicked,
// which opens the friends window.
bool friends_button(ScreenContext& context, int id, float x0, float y0, float x1, float y1);

// The rewards window, on a tab (0 today, 1 quests, 2 events) or on the last one for -1; every opening asks the
// account service for the record anew.
void show_rewards(ScreenContext& context, int tab);

// The options window, on the page where the player left it.
void open_options_window(ScreenContext& context);

}  // namespace brn
