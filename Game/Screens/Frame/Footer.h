// The client-look screens' ground and bottom bar.
#pragma once

namespace brn {

struct ScreenContext;

// The lobby's own backdrop over the whole window, darkened by `darken` (0..1).
void lobby_backdrop(ScreenContext& context, float darken);

// The server or the game's name and the title, the ticker, and the ping and frame rate.
void footer_bar(ScreenContext& context, const char* title);

}  // namespace brn
