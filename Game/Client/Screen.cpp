/*
 * Turns a screen into its name by using the enum value as an index, so the table must keep the
 * enum's order; a value past its end gives "?".
 */
#include "Game/Client/Screen.h"

#include <iterator>

namespace brn {

const char* screen_name(Screen screen) {
    constexpr const char* names[] = {"boot", "servers", "codename", "channels", "lobby",  "room",
                                     "shop", "loading", "match",    "result",   "replay", "recordings"};
    const auto index = static_cast<std::size_t>(screen);
    return index < std::size(names) ? names[index] : "?";
}

}  // namespace brn
