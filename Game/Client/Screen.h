// The client's twelve screens.
#pragma once

namespace brn {

enum class Screen { boot, servers, codename, channels, lobby, room, shop, loading, match, result, replay, recordings };

const char* screen_name(Screen screen);

// From the loading picture to the result, and watching a recording.
constexpr bool is_match_screen(Screen screen) {
    return screen >= Screen::loading && screen <= Screen::replay;
}

// The menus of a joined server, over which the social windows may open.
constexpr bool is_menu_screen(Screen screen) {
    return (screen >= Screen::channels && screen <= Screen::shop) || screen == Screen::recordings;
}

}  // namespace brn
