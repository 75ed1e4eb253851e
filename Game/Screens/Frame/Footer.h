// The client-look screens' ground and bottom bar.
#pragma once

#include <string>

namespace brn {

class Session;
struct ScreenContext;

// The lobby's own backdrop over the whole window, darkened by `darken` (0..1).
void lobby_backdrop(ScreenContext& context, float darken);

// The name of the server the player is on, else the game's, then the title when there is one.
std::string footer_title(const Session& session, const char* title);

// The server or the game's name and the title, the ticker, and the ping and frame rate.
void footer_bar(ScreenContext& context, const char* title);

}  // namespace brn
