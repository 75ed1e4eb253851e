// The layout pages that the lobby screens are drawn from, read once and kept for the run, and the lobby's ticker.
#pragma once

#include <string>

namespace brn {

namespace ui {
class Page;
}

class Session;
struct ScreenContext;

// Loaded once the start-up loader is done; until then, and after a failed load, an empty page that draws nothing.
// The reference stays good for the whole run.
ui::Page& layout_page(ScreenContext& context, const char* name);

struct LobbyPages {
    ui::Page& servers;   // "PageServer"
    ui::Page& channels;  // "Page1"
    ui::Page& lobby;     // "Page2"
    ui::Page& room;      // "Page3"
};
LobbyPages lobby_pages(ScreenContext& context);

// The banners of the events that run now, five blanks apart; empty before the rewards have arrived.
std::string event_banners_line(const Session& session);

// The banners, then the shop's marquee.
std::string ticker_text(const Session& session);

}  // namespace brn
